#pragma once

// Hears how Sp_Apps ended: the failure code is the server's "result", or -999 when
// there was no usable answer.
class Sp_AppsDelegate {
public:
    virtual ~Sp_AppsDelegate() = default;
    virtual void onSp_AppsSuccess() = 0;
    virtual void onSp_AppsFail(int code) = 0;
};
