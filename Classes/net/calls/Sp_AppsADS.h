#pragma once

#include <memory>
#include <string>

#include "net/NetManager.h"
#include "net/calls/Sp_AppsADSDelegate.h"

// "AppsADS/AppsADS.jsp": the promoted apps of the image notice.
class Sp_AppsADS : public NetManagerDelegate {
public:
    void setDelegate(Sp_AppsADSDelegate* listener) { delegate = listener; }
    void execute(const std::string& packageName);

    void onSuccess(const std::string& answer) override;
    void onFail() override;

private:
    std::unique_ptr<NetManager> net;
    Sp_AppsADSDelegate* delegate = nullptr;
};
