#pragma once

// The stage that bought a hint hears here whether the coins were taken.
class HintViewCoinUpdateDelegate {
public:
    virtual ~HintViewCoinUpdateDelegate() = default;
    virtual void onHintViewCoinUpdateSuccess() = 0;
    // -100: not enough coins; anything else: the spend failed and may be retried.
    virtual void onHintViewCoinUpdateFail(int code) = 0;
};
