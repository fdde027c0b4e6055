#pragma once

#include <memory>
#include <string>

#include "net/calls/Sp_UpdateOfferCoin.h"

// Credits what the offer wall reports. One instance, kept by the environment for the
// run; each credit reuses its server call.
class OfferWallCoinUpdate : public Sp_UpdateOfferCoinDelegate {
public:
    void coinUpdate(int amount, const std::string& message);

    void onSp_UpdateOfferCoinSuccess() override;
    // Offer-wall failures are silent.
    void onSp_UpdateOfferCoinFail(int) override {}

private:
    std::unique_ptr<Sp_UpdateOfferCoin> call;
    int lastAmount = 0;
    std::string lastMessage;
};
