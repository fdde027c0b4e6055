/*
 * Declares a call whose success carries no data: the listener finds the list in its holder.
 */
#pragma once

#include <string>

#include "net/KZServerCall.h"
#include "net/calls/Sp_AppsADSDelegate.h"

// "AppsADS/AppsADS.jsp": the promoted apps of the image notice.
class Sp_AppsADS : public KZServerCallTo<Sp_AppsADSDelegate, &Sp_AppsADSDelegate::onSp_AppsADSSuccess, &Sp_AppsADSDelegate::onSp_AppsADSFail> {
public:
    // Asking again drops an answer still on its way, so it cannot overwrite a newer list.
    Sp_AppsADS() : KZServerCallTo(Repeat::DropsEarlierAnswer) {}
    void execute(const std::string& packageName);

protected:
    void readAnswer(const Json::Value& answer) override;
};
