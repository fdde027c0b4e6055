#pragma once

// Hears how Sp_UpdateOfferCoin ended: the failure code is the server's "result", or -999 when
// there was no usable answer.
class Sp_UpdateOfferCoinDelegate {
public:
    virtual ~Sp_UpdateOfferCoinDelegate() = default;
    virtual void onSp_UpdateOfferCoinSuccess() = 0;
    virtual void onSp_UpdateOfferCoinFail(int code) = 0;
};
