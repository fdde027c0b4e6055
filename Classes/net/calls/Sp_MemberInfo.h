#pragma once

#include <memory>
#include <string>

#include "net/NetManager.h"
#include "net/calls/Sp_MemberInfoDelegate.h"

// The game's "MemberInfo.jsp": the member's balance and share status.
class Sp_MemberInfo : public NetManagerDelegate {
public:
    void setDelegate(Sp_MemberInfoDelegate* listener) { delegate = listener; }
    void execute(const std::string& memberID);

    void onSuccess(const std::string& answer) override;
    void onFail() override;

private:
    std::unique_ptr<NetManager> net;
    Sp_MemberInfoDelegate* delegate = nullptr;
};
