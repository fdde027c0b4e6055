#include "net/calls/Sp_MemberInfo.h"

#include "common/KZSettingsKeys.h"
#include "env/KZEnvironment.h"
#include "net/KZServerAnswer.h"
#include "net/KZServerPages.h"
#include "net/holders/MemberInfo.h"
#include "engine/Director.h"

void Sp_MemberInfo::execute(const std::string& memberID) {
    // Only the member identifier goes Base64-encoded; the version goes as it is.
    const std::string& version = KZEnvironment::getInstance()->getVersion();
    post(KZServerPages::gamePage(KZServerPages::MemberInfo),
         {"MemberID", encoded(memberID).c_str(), "Version", version.c_str(), nullptr});
}

void Sp_MemberInfo::readAnswer(const Json::Value& answer) {
    MemberInfo::Coin = KZServerAnswer::intField(answer, "Coin", 0);
    // Progress is the device's, not the server's.
    MemberInfo::CurStage = pine::Director::getInstance()->settings().getInteger(KZSettingsKeys::CurStage, 1);
    MemberInfo::FaceBookShare = KZServerAnswer::intField(answer, "FaceBookShare", 0);
}
