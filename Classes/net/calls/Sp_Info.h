#pragma once

#include <string>

#include "net/KZServerCall.h"
#include "net/calls/Sp_InfoDelegate.h"

// The game's "Info.jsp": its switches and its current version.
class Sp_Info : public KZServerCallTo<Sp_InfoDelegate, &Sp_InfoDelegate::onSp_InfoSuccess, &Sp_InfoDelegate::onSp_InfoFail> {
public:
    Sp_Info() : KZServerCallTo(Repeat::DropsEarlierAnswer) {}
    void execute();

protected:
    void readAnswer(const Json::Value& answer) override;
};
