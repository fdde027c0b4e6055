#pragma once

// Hears how Sp_AppsADS ended: the failure code is the server's "result", or -999 when
// there was no usable answer.
class Sp_AppsADSDelegate {
public:
    virtual ~Sp_AppsADSDelegate() = default;
    virtual void onSp_AppsADSSuccess() = 0;
    virtual void onSp_AppsADSFail(int code) = 0;
};
