#include "net/calls/Sp_Info.h"

#include "net/KZServerAnswer.h"
#include "net/KZServerPages.h"
#include "net/holders/MemberInfo.h"

void Sp_Info::execute() {
    net = std::make_unique<NetManager>();
    net->setDelegate(this);
    net->execute(KZServerPages::gamePage(KZServerPages::Info).c_str(), {nullptr});
}

void Sp_Info::onSuccess(const std::string& answer) {
    Json::Value root;
    int result = KZServerAnswer::parse(answer, &root);
    if (result != KZServerAnswer::Done) {
        if (delegate) delegate->onSp_InfoFail(result);
        return;
    }
    MemberInfo::Ad_Full_Show_Num = KZServerAnswer::intField(root, "Ad_Full_Show_Num", 0);
    MemberInfo::IsUpdateDirect = KZServerAnswer::intField(root, "IsUpdateDirect", 0);
    MemberInfo::App_Version = KZServerAnswer::intField(root, "App_Version", 0);
    MemberInfo::IsShowTnk = KZServerAnswer::intField(root, "IsShowTnk", 0);
    if (delegate) delegate->onSp_InfoSuccess();
}

void Sp_Info::onFail() {
    if (delegate) delegate->onSp_InfoFail(KZServerAnswer::NoAnswer);
}
