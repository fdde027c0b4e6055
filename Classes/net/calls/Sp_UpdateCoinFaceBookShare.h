#pragma once

#include "net/calls/KZCoinCall.h"
#include "net/calls/Sp_UpdateCoinFaceBookShareDelegate.h"

// The game's "UpdateCoinFaceBookShare.jsp": the one-time reward of a social share,
// answered with the new balance.
class Sp_UpdateCoinFaceBookShare
    : public KZCoinCall<Sp_UpdateCoinFaceBookShareDelegate,
                        &Sp_UpdateCoinFaceBookShareDelegate::onSp_UpdateCoinFaceBookShareSuccess,
                        &Sp_UpdateCoinFaceBookShareDelegate::onSp_UpdateCoinFaceBookShareFail> {
public:
    Sp_UpdateCoinFaceBookShare() : KZCoinCall(KZServerPages::UpdateCoinFaceBookShare) {}
};
