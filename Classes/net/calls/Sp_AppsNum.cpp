#include "net/calls/Sp_AppsNum.h"

#include "net/holders/AppsInfo.h"
#include "net/KZServerAnswer.h"
#include "net/KZServerPages.h"

void Sp_AppsNum::execute() {
    net = std::make_unique<NetManager>();
    net->setDelegate(this);
    net->execute(KZServerPages::AppsNum, {nullptr});
}

void Sp_AppsNum::onSuccess(const std::string& answer) {
    Json::Value root;
    int result = KZServerAnswer::parse(answer, &root);
    if (result != KZServerAnswer::Done) {
        if (delegate) delegate->onSp_AppsNumFail(result);
        return;
    }
    AppsInfo::AppsNum = KZServerAnswer::intField(root, "AppsNum", 0);
    if (delegate) delegate->onSp_AppsNumSuccess();
}

void Sp_AppsNum::onFail() {
    if (delegate) delegate->onSp_AppsNumFail(KZServerAnswer::NoAnswer);
}
