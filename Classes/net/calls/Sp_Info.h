#pragma once

#include <memory>
#include <string>

#include "net/NetManager.h"
#include "net/calls/Sp_InfoDelegate.h"

// The game's "Info.jsp": its switches and its current version.
class Sp_Info : public NetManagerDelegate {
public:
    void setDelegate(Sp_InfoDelegate* listener) { delegate = listener; }
    void execute();

    void onSuccess(const std::string& answer) override;
    void onFail() override;

private:
    std::unique_ptr<NetManager> net;
    Sp_InfoDelegate* delegate = nullptr;
};
