/*
 * Sends a coin change to the server and reports the outcome to the delegate. Spending and earning
 * take the same path, since the sign is part of the amount's text. The shared balance changes only
 * on a good answer, and before the delegate hears of it.
 */
#include "Sp_UpdateOfferCoin.h"

#include "KZBase64.h"
#include "KZServerAnswer.h"
#include "KZServerPages.h"
#include "MemberInfo.h"

void Sp_UpdateOfferCoin::execute(const std::string& memberID, const std::string& amount) {
    if (!net) {
        net = std::make_unique<NetManager>();
        net->setDelegate(this);
    }
    auto* base64 = KZBase64::getInstance();
    std::string member = base64->Base64Encode(memberID.c_str());
    std::string coin = base64->Base64Encode(amount.c_str());
    // The fields are name and value pairs closed by nullptr; the pointers refer to the two local
    // strings above.
    net->execute(KZServerPages::gamePage(KZServerPages::UpdateCoin).c_str(),
                 {"MemberID", member.c_str(), "Coin", coin.c_str(), nullptr});
}

void Sp_UpdateOfferCoin::onSuccess(const std::string& answer) {
    Json::Value root;
    int result = KZServerAnswer::parse(answer, &root);
    if (result != KZServerAnswer::Done) {
        if (delegate) delegate->onSp_UpdateOfferCoinFail(result);
        return;
    }
    MemberInfo::Coin = KZServerAnswer::intField(root, "Coin", 0);
    if (delegate) delegate->onSp_UpdateOfferCoinSuccess();
}

void Sp_UpdateOfferCoin::onFail() {
    if (delegate) delegate->onSp_UpdateOfferCoinFail(KZServerAnswer::NoAnswer);
}
