/*
 * Posts a member and an amount, both Base64-encoded, and stores the balance from a "result" 1
 * answer before reporting success.
 */
#include "net/calls/KZCoinCall.h"

#include "common/KZBase64.h"
#include "net/KZServerAnswer.h"
#include "net/KZServerPages.h"
#include "net/holders/MemberInfo.h"

void KZCoinCall::post(const std::string& memberID, const std::string& amount) {
    // The NetManager of the first post is kept, so a second post does not cancel the first one's
    // answer.
    if (!net) {
        net = std::make_unique<NetManager>();
        net->setDelegate(this);
    }
    auto* base64 = KZBase64::getInstance();
    // Named strings keep the encoded texts alive while execute copies them into the body.
    std::string member = base64->Base64Encode(memberID.c_str());
    std::string coin = base64->Base64Encode(amount.c_str());
    net->execute(KZServerPages::gamePage(page).c_str(), {"MemberID", member.c_str(), "Coin", coin.c_str(), nullptr});
}

void KZCoinCall::onSuccess(const std::string& answer) {
    Json::Value root;
    int result = KZServerAnswer::parse(answer, &root);
    if (result != KZServerAnswer::Done) {
        failed(result);
        return;
    }
    MemberInfo::Coin = KZServerAnswer::intField(root, "Coin", 0);
    succeeded();
}

void KZCoinCall::onFail() { failed(KZServerAnswer::NoAnswer); }
