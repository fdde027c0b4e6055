#pragma once

// Hears how Sp_MemberInfo ended: the failure code is the server's "result", or -999 when
// there was no usable answer.
class Sp_MemberInfoDelegate {
public:
    virtual ~Sp_MemberInfoDelegate() = default;
    virtual void onSp_MemberInfoSuccess() = 0;
    virtual void onSp_MemberInfoFail(int code) = 0;
};
