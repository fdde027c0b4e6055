#pragma once

#include <memory>
#include <string>

#include "net/NetManager.h"

// What the two coin pages share: the member identifier and a signed amount posted
// Base64-encoded, the new balance stored on "result" 1, one NetManager kept across calls.
class KZCoinCall : public NetManagerDelegate {
public:
    void onSuccess(const std::string& answer) override;
    void onFail() override;

protected:
    explicit KZCoinCall(const char* page) : page(page) {}
    void post(const std::string& memberID, const std::string& amount);

    virtual void succeeded() = 0;
    virtual void failed(int code) = 0;

private:
    const char* page;
    std::unique_ptr<NetManager> net;
};
