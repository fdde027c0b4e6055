/*
 * Posts a form without fields and copies four numbers from the answer into MemberInfo.
 */
#include "net/calls/Sp_Info.h"

#include "net/KZServerAnswer.h"
#include "net/KZServerPages.h"
#include "net/holders/MemberInfo.h"

void Sp_Info::execute() { post(KZServerPages::gamePage(KZServerPages::Info), {nullptr}); }

void Sp_Info::readAnswer(const Json::Value& answer) {
    // Stored one by one: a text in App_Version throws when the first two are already replaced, and
    // IsShowTnk keeps its old value.
    MemberInfo::Ad_Full_Show_Num = KZServerAnswer::intField(answer, "Ad_Full_Show_Num", 0);
    MemberInfo::IsUpdateDirect = KZServerAnswer::intField(answer, "IsUpdateDirect", 0);
    MemberInfo::App_Version = KZServerAnswer::intField(answer, "App_Version", 0);
    MemberInfo::IsShowTnk = KZServerAnswer::intField(answer, "IsShowTnk", 0);
}
