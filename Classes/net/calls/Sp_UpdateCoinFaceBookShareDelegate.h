#pragma once

// Hears how Sp_UpdateCoinFaceBookShare ended: the failure code is the server's "result", or -999 when
// there was no usable answer.
class Sp_UpdateCoinFaceBookShareDelegate {
public:
    virtual ~Sp_UpdateCoinFaceBookShareDelegate() = default;
    virtual void onSp_UpdateCoinFaceBookShareSuccess() = 0;
    virtual void onSp_UpdateCoinFaceBookShareFail(int code) = 0;
};
