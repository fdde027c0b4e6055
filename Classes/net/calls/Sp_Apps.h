#pragma once

#include <memory>
#include <string>

#include "net/NetManager.h"
#include "net/calls/Sp_AppsDelegate.h"

// "Apps/Apps.jsp": the maker's other apps for the title screen.
class Sp_Apps : public NetManagerDelegate {
public:
    void setDelegate(Sp_AppsDelegate* listener) { delegate = listener; }
    void execute(const std::string& packageName);

    void onSuccess(const std::string& answer) override;
    void onFail() override;

private:
    std::unique_ptr<NetManager> net;
    Sp_AppsDelegate* delegate = nullptr;
};
