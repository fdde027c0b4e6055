#pragma once

#include <memory>
#include <string>

#include "net/NetManager.h"
#include "net/calls/Sp_StartDelegate.h"

// "Start/Start.jsp": the start notices and the update prompt.
class Sp_Start : public NetManagerDelegate {
public:
    void setDelegate(Sp_StartDelegate* listener) { delegate = listener; }
    void execute(const std::string& packageName);

    void onSuccess(const std::string& answer) override;
    void onFail() override;

private:
    std::unique_ptr<NetManager> net;
    Sp_StartDelegate* delegate = nullptr;
};
