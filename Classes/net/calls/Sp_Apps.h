#pragma once

#include <string>

#include "net/KZServerCall.h"
#include "net/calls/Sp_AppsDelegate.h"

// "Apps/Apps.jsp": the maker's other apps for the title screen.
class Sp_Apps : public KZServerCallTo<Sp_AppsDelegate, &Sp_AppsDelegate::onSp_AppsSuccess, &Sp_AppsDelegate::onSp_AppsFail> {
public:
    Sp_Apps() : KZServerCallTo(Repeat::DropsEarlierAnswer) {}
    void execute(const std::string& packageName);

protected:
    void readAnswer(const Json::Value& answer) override;
};
