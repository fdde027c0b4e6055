#pragma once

#include <memory>
#include <string>

#include "NetManager.h"
#include "Sp_UpdateOfferCoinDelegate.h"

// The game's "UpdateCoin.jsp": adds a signed amount (a decimal text) to the member's
// balance, which comes back as the new one.
class Sp_UpdateOfferCoin : public NetManagerDelegate {
public:
    void setDelegate(Sp_UpdateOfferCoinDelegate* listener) { delegate = listener; }
    void execute(const std::string& memberID, const std::string& amount);

    void onSuccess(const std::string& answer) override;
    void onFail() override;

private:
    // One NetManager for every execute, created by the first.
    std::unique_ptr<NetManager> net;
    Sp_UpdateOfferCoinDelegate* delegate = nullptr;
};
