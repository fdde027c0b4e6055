#pragma once

#include <memory>
#include <string>

#include "net/NetManager.h"
#include "net/calls/Sp_AppsADSDialogDelegate.h"

// "AppsADS/AppsADSDialog.jsp": the promoted apps of the two-button popup.
class Sp_AppsADSDialog : public NetManagerDelegate {
public:
    void setDelegate(Sp_AppsADSDialogDelegate* listener) { delegate = listener; }
    void execute(const std::string& packageName);

    void onSuccess(const std::string& answer) override;
    void onFail() override;

private:
    std::unique_ptr<NetManager> net;
    Sp_AppsADSDialogDelegate* delegate = nullptr;
};
