#pragma once

// Hears how Sp_AppsNum ended: the failure code is the server's "result", or -999 when
// there was no usable answer.
class Sp_AppsNumDelegate {
public:
    virtual ~Sp_AppsNumDelegate() = default;
    virtual void onSp_AppsNumSuccess() = 0;
    virtual void onSp_AppsNumFail(int code) = 0;
};
