#pragma once

#include <string>

#include "net/calls/KZCoinCall.h"
#include "net/calls/Sp_UpdateCoinFaceBookShareDelegate.h"

// The game's "UpdateCoinFaceBookShare.jsp": the one-time reward of a social share,
// answered with the new balance.
class Sp_UpdateCoinFaceBookShare : public KZCoinCall {
public:
    Sp_UpdateCoinFaceBookShare();
    void setDelegate(Sp_UpdateCoinFaceBookShareDelegate* listener) { delegate = listener; }
    void execute(const std::string& memberID, const std::string& amount) { post(memberID, amount); }

protected:
    void succeeded() override;
    void failed(int code) override;

private:
    Sp_UpdateCoinFaceBookShareDelegate* delegate = nullptr;
};
