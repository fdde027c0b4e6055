/*
 * Sends a share reward to the server and turns the outcome into a delegate call. execute encodes
 * both values in Base64 and hands them to one reused NetManager. A good answer updates the shared
 * balance, while a refused or missing one reports a code and leaves the balance alone.
 */
#include "Sp_UpdateCoinFaceBookShare.h"

#include "KZBase64.h"
#include "KZServerAnswer.h"
#include "KZServerPages.h"
#include "MemberInfo.h"

void Sp_UpdateCoinFaceBookShare::execute(const std::string& memberID, const std::string& amount) {
    if (!net) {
        net = std::make_unique<NetManager>();
        net->setDelegate(this);
    }
    auto* base64 = KZBase64::getInstance();
    std::string member = base64->Base64Encode(memberID.c_str());
    std::string coin = base64->Base64Encode(amount.c_str());
    net->execute(KZServerPages::gamePage(KZServerPages::UpdateCoinFaceBookShare).c_str(),
                 {"MemberID", member.c_str(), "Coin", coin.c_str(), nullptr});
}

void Sp_UpdateCoinFaceBookShare::onSuccess(const std::string& answer) {
    Json::Value root;
    int result = KZServerAnswer::parse(answer, &root);
    if (result != KZServerAnswer::Done) {
        if (delegate) delegate->onSp_UpdateCoinFaceBookShareFail(result);
        return;
    }
    // Stored before the delegate is told, because the share coordinator reads this balance in its
    // success handler.
    MemberInfo::Coin = KZServerAnswer::intField(root, "Coin", 0);
    if (delegate) delegate->onSp_UpdateCoinFaceBookShareSuccess();
}

void Sp_UpdateCoinFaceBookShare::onFail() {
    if (delegate) delegate->onSp_UpdateCoinFaceBookShareFail(KZServerAnswer::NoAnswer);
}
