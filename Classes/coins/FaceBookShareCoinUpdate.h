#pragma once

#include <memory>

#include "net/calls/Sp_UpdateCoinFaceBookShare.h"

// Credits one social-share reward. A new one for each reward, which disposes of
// itself once its call has finished delivering the outcome.
class FaceBookShareCoinUpdate : public Sp_UpdateCoinFaceBookShareDelegate {
public:
    static constexpr int kShareReward = 15;

    // Makes a coordinator and starts its reward.
    static void start();
    void coinUpdate();

    void onSp_UpdateCoinFaceBookShareSuccess() override;
    void onSp_UpdateCoinFaceBookShareFail(int code) override;

private:
    void disposeAfterDelivery();

    std::unique_ptr<Sp_UpdateCoinFaceBookShare> call;
};
