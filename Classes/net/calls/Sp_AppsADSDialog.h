/*
 * Declares a call that fills the popup's own list first and then tells its listener, without
 * passing the list.
 */
#pragma once

#include <string>

#include "net/KZServerCall.h"
#include "net/calls/Sp_AppsADSDialogDelegate.h"

// "AppsADS/AppsADSDialog.jsp": the promoted apps of the two-button popup.
class Sp_AppsADSDialog : public KZServerCallTo<Sp_AppsADSDialogDelegate, &Sp_AppsADSDialogDelegate::onSp_AppsADSDialogSuccess, &Sp_AppsADSDialogDelegate::onSp_AppsADSDialogFail> {
public:
    // A new request cancels the one before it if that is still unanswered.
    Sp_AppsADSDialog() : KZServerCallTo(Repeat::DropsEarlierAnswer) {}
    void execute(const std::string& packageName);

protected:
    void readAnswer(const Json::Value& answer) override;
};
