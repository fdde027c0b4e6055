#pragma once

// Hears how Sp_AppsADSDialog ended: the failure code is the server's "result", or -999 when
// there was no usable answer.
class Sp_AppsADSDialogDelegate {
public:
    virtual ~Sp_AppsADSDialogDelegate() = default;
    virtual void onSp_AppsADSDialogSuccess() = 0;
    virtual void onSp_AppsADSDialogFail(int code) = 0;
};
