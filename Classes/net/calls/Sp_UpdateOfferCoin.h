#pragma once

#include "net/calls/KZCoinCall.h"
#include "net/calls/Sp_UpdateOfferCoinDelegate.h"

// The game's "UpdateCoin.jsp": adds a signed amount to the member's balance, which
// comes back as the new one.
class Sp_UpdateOfferCoin
    : public KZCoinCall<Sp_UpdateOfferCoinDelegate, &Sp_UpdateOfferCoinDelegate::onSp_UpdateOfferCoinSuccess,
                        &Sp_UpdateOfferCoinDelegate::onSp_UpdateOfferCoinFail> {
public:
    Sp_UpdateOfferCoin() : KZCoinCall(KZServerPages::UpdateCoin) {}
};
