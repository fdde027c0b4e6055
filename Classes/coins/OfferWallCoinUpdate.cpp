/*
 * Credits offer-wall amounts, then shows a dialog and publishes the balance. Amount and message
 * are kept in fields because the success callback carries neither.
 */
#include "coins/OfferWallCoinUpdate.h"

#include "common/KZUtils.h"
#include "env/KZEnvironment.h"
#include "env/KZRunState.h"
#include "net/holders/MemberInfo.h"

void OfferWallCoinUpdate::coinUpdate(int amount, const std::string& message) {
    lastAmount = amount;
    lastMessage = message;
    if (!call) {
        call = std::make_unique<Sp_UpdateOfferCoin>();
        call->setDelegate(this);
    }
    call->execute(KZEnvironment::getInstance()->getMemberID(), KZUtils::to_string(amount));
}

void OfferWallCoinUpdate::onSp_UpdateOfferCoinSuccess() {
    KZEnvironment* env = KZEnvironment::getInstance();
    // Built from the latest report: two credits in a row both show the later one.
    env->showAlertView("", lastMessage + "\n" + KZUtils::to_string(lastAmount) + "코인 획득.", "확인", "", 0, nullptr);
    // MemberInfo::Coin already holds the new balance, which the server call writes before it
    // reports success.
    KZRunState::get().coinChanged({MemberInfo::Coin, false});
}
