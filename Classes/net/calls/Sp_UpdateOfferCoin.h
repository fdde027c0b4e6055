#pragma once

#include <string>

#include "net/calls/KZCoinCall.h"
#include "net/calls/Sp_UpdateOfferCoinDelegate.h"

// The game's "UpdateCoin.jsp": adds a signed amount (a decimal text) to the member's
// balance, which comes back as the new one.
class Sp_UpdateOfferCoin : public KZCoinCall {
public:
    Sp_UpdateOfferCoin();
    void setDelegate(Sp_UpdateOfferCoinDelegate* listener) { delegate = listener; }
    void execute(const std::string& memberID, const std::string& amount) { post(memberID, amount); }

protected:
    void succeeded() override;
    void failed(int code) override;

private:
    Sp_UpdateOfferCoinDelegate* delegate = nullptr;
};
