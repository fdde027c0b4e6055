#pragma once

#include <string>

#include "net/KZServerCall.h"
#include "net/calls/Sp_AppsNumDelegate.h"

// "Apps/AppsNum.jsp": how many of the maker's apps the title screen lists.
class Sp_AppsNum : public KZServerCallTo<Sp_AppsNumDelegate, &Sp_AppsNumDelegate::onSp_AppsNumSuccess, &Sp_AppsNumDelegate::onSp_AppsNumFail> {
public:
    Sp_AppsNum() : KZServerCallTo(Repeat::DropsEarlierAnswer) {}
    void execute();

protected:
    void readAnswer(const Json::Value& answer) override;
};
