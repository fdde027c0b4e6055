#pragma once

// Hears how Sp_Start ended: the failure code is the server's "result", or -999 when
// there was no usable answer.
class Sp_StartDelegate {
public:
    virtual ~Sp_StartDelegate() = default;
    virtual void onSp_StartSuccess() = 0;
    virtual void onSp_StartFail(int code) = 0;
};
