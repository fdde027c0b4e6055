#pragma once

#include <memory>

#include "coins/HintViewCoinUpdateDelegate.h"
#include "net/calls/Sp_UpdateOfferCoin.h"

// Spends the price of one hint for the current member. Made by a stage for one spend
// and deleted by it once the outcome has been handled.
class HintViewCoinUpdate : public Sp_UpdateOfferCoinDelegate {
public:
    static constexpr int kHintPrice = 10;

    void setDelegate(HintViewCoinUpdateDelegate* listener) { delegate = listener; }
    void use();

    void onSp_UpdateOfferCoinSuccess() override;
    void onSp_UpdateOfferCoinFail(int code) override;

private:
    std::unique_ptr<Sp_UpdateOfferCoin> call;
    HintViewCoinUpdateDelegate* delegate = nullptr;
};
