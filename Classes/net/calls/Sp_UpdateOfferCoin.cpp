/*
 * Forwards success or the failure code of the coin call to the delegate, if one is set.
 */
#include "net/calls/Sp_UpdateOfferCoin.h"

#include "net/KZServerPages.h"

Sp_UpdateOfferCoin::Sp_UpdateOfferCoin() : KZCoinCall(KZServerPages::UpdateCoin) {}

void Sp_UpdateOfferCoin::succeeded() {
    if (delegate) delegate->onSp_UpdateOfferCoinSuccess();
}

void Sp_UpdateOfferCoin::failed(int code) {
    if (delegate) delegate->onSp_UpdateOfferCoinFail(code);
}
