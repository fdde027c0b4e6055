#pragma once

#include <memory>
#include <string>

#include "net/NetManager.h"
#include "net/calls/Sp_AppsNumDelegate.h"

// "Apps/AppsNum.jsp": how many of the maker's apps the title screen lists.
class Sp_AppsNum : public NetManagerDelegate {
public:
    void setDelegate(Sp_AppsNumDelegate* listener) { delegate = listener; }
    void execute();

    void onSuccess(const std::string& answer) override;
    void onFail() override;

private:
    std::unique_ptr<NetManager> net;
    Sp_AppsNumDelegate* delegate = nullptr;
};
