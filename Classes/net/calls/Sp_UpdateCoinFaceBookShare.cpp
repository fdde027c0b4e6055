/*
 * Passes the outcome of the reward call on to the delegate; when no delegate is set, the outcome
 * goes unheard.
 */
#include "net/calls/Sp_UpdateCoinFaceBookShare.h"

#include "net/KZServerPages.h"

Sp_UpdateCoinFaceBookShare::Sp_UpdateCoinFaceBookShare() : KZCoinCall(KZServerPages::UpdateCoinFaceBookShare) {}

void Sp_UpdateCoinFaceBookShare::succeeded() {
    if (delegate) delegate->onSp_UpdateCoinFaceBookShareSuccess();
}

void Sp_UpdateCoinFaceBookShare::failed(int code) {
    if (delegate) delegate->onSp_UpdateCoinFaceBookShareFail(code);
}
