/*
 * Declares a call that sends a member identifier and has MemberInfo updated before its listener
 * hears of success.
 */
#pragma once

#include <string>

#include "net/KZServerCall.h"
#include "net/calls/Sp_MemberInfoDelegate.h"

// The game's "MemberInfo.jsp": the member's balance and share status.
class Sp_MemberInfo : public KZServerCallTo<Sp_MemberInfoDelegate, &Sp_MemberInfoDelegate::onSp_MemberInfoSuccess, &Sp_MemberInfoDelegate::onSp_MemberInfoFail> {
public:
    // Posting again drops an answer still on its way.
    Sp_MemberInfo() : KZServerCallTo(Repeat::DropsEarlierAnswer) {}
    void execute(const std::string& memberID);

protected:
    void readAnswer(const Json::Value& answer) override;
};
