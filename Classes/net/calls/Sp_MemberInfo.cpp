#include "net/calls/Sp_MemberInfo.h"

#include "common/KZBase64.h"
#include "env/KZEnvironment.h"
#include "net/KZServerAnswer.h"
#include "net/KZServerPages.h"
#include "net/holders/MemberInfo.h"
#include "engine/Director.h"

void Sp_MemberInfo::execute(const std::string& memberID) {
    net = std::make_unique<NetManager>();
    net->setDelegate(this);
    std::string encoded = KZBase64::getInstance()->Base64Encode(memberID.c_str());
    const std::string& version = KZEnvironment::getInstance()->getVersion();
    net->execute(KZServerPages::gamePage(KZServerPages::MemberInfo).c_str(),
                 {"MemberID", encoded.c_str(), "Version", version.c_str(), nullptr});
}

void Sp_MemberInfo::onSuccess(const std::string& answer) {
    Json::Value root;
    int result = KZServerAnswer::parse(answer, &root);
    if (result != KZServerAnswer::Done) {
        if (delegate) delegate->onSp_MemberInfoFail(result);
        return;
    }
    MemberInfo::Coin = KZServerAnswer::intField(root, "Coin", 0);
    MemberInfo::CurStage = pine::Director::getInstance()->settings().getInteger("UDKey_CurStage", 1);
    MemberInfo::FaceBookShare = KZServerAnswer::intField(root, "FaceBookShare", 0);
    if (delegate) delegate->onSp_MemberInfoSuccess();
}

void Sp_MemberInfo::onFail() {
    if (delegate) delegate->onSp_MemberInfoFail(KZServerAnswer::NoAnswer);
}
