/*
 * Spends a hint's price by sending the negated amount, -10, through the same call that credits
 * coins.
 */
#include "coins/HintViewCoinUpdate.h"

#include "common/KZUtils.h"
#include "env/KZEnvironment.h"
#include "env/KZRunState.h"
#include "net/holders/MemberInfo.h"

void HintViewCoinUpdate::use() {
    if (!call) {
        call = std::make_unique<Sp_UpdateOfferCoin>();
        call->setDelegate(this);
    }
    call->execute(KZEnvironment::getInstance()->getMemberID(), KZUtils::to_string(-kHintPrice));
}

void HintViewCoinUpdate::onSp_UpdateOfferCoinSuccess() {
    // Comes before the delegate call, since the stage may delete this object once it has handled
    // the outcome.
    KZRunState::get().coinChanged({MemberInfo::Coin, false});
    if (delegate) delegate->onHintViewCoinUpdateSuccess();
}

void HintViewCoinUpdate::onSp_UpdateOfferCoinFail(int code) {
    if (delegate) delegate->onHintViewCoinUpdateFail(code);
}
