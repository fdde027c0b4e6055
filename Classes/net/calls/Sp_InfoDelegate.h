#pragma once

// Hears how Sp_Info ended: the failure code is the server's "result", or -999 when
// there was no usable answer.
class Sp_InfoDelegate {
public:
    virtual ~Sp_InfoDelegate() = default;
    virtual void onSp_InfoSuccess() = 0;
    virtual void onSp_InfoFail(int code) = 0;
};
