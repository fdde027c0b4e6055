#pragma once

#include <memory>
#include <string>

#include "NetManager.h"
#include "Sp_UpdateCoinFaceBookShareDelegate.h"

// The game's "UpdateCoinFaceBookShare.jsp": the one-time reward of a social share,
// answered with the new balance.
class Sp_UpdateCoinFaceBookShare : public NetManagerDelegate {
public:
    void setDelegate(Sp_UpdateCoinFaceBookShareDelegate* listener) { delegate = listener; }
    void execute(const std::string& memberID, const std::string& amount);

    void onSuccess(const std::string& answer) override;
    void onFail() override;

private:
    // One NetManager for every execute, created by the first.
    std::unique_ptr<NetManager> net;
    Sp_UpdateCoinFaceBookShareDelegate* delegate = nullptr;
};
