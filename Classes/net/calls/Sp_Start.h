/*
 * Posts the package name to the server's start page and copies the fields of its answer into
 * StartInfo, where the start popups read them later.
 */
#pragma once

#include <string>

#include "net/KZServerCall.h"
#include "net/calls/Sp_StartDelegate.h"

// "Start/Start.jsp": the start notices and the update prompt.
class Sp_Start : public KZServerCallTo<Sp_StartDelegate, &Sp_StartDelegate::onSp_StartSuccess, &Sp_StartDelegate::onSp_StartFail> {
public:
    Sp_Start() : KZServerCallTo(Repeat::DropsEarlierAnswer) {}
    void execute(const std::string& packageName);

protected:
    void readAnswer(const Json::Value& answer) override;
};
