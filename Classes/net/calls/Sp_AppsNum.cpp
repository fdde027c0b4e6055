/*
 * Posts a form without fields and stores the count from the answer, or 0 when it is missing.
 */
#include "net/calls/Sp_AppsNum.h"

#include "net/KZServerAnswer.h"
#include "net/KZServerPages.h"
#include "net/holders/AppsInfo.h"

void Sp_AppsNum::execute() { post(KZServerPages::AppsNum, {nullptr}); }

void Sp_AppsNum::readAnswer(const Json::Value& answer) {
    AppsInfo::AppsNum = KZServerAnswer::intField(answer, "AppsNum", 0);
}
