/*
 * Sends a call's fields out and sorts what comes back: a "result" of 1 goes through readAnswer to
 * succeeded, any other to failed.
 */
#include "net/KZServerCall.h"

#include "common/KZBase64.h"
#include "net/KZServerAnswer.h"

void KZServerCall::post(const std::string& page, std::initializer_list<const char*> fields) {
    // Replacing the NetManager destroys the earlier one, which cancels its requests. sentOnce is
    // handed over only here, so neverResend has to come before the post that creates the
    // NetManager.
    if (!net || repeat == Repeat::DropsEarlierAnswer) {
        net = std::make_unique<NetManager>();
        net->setDelegate(this);
        net->setSentOnce(sentOnce);
    }
    net->execute(page.c_str(), fields);
}

std::string KZServerCall::encoded(const std::string& value) {
    return KZBase64::getInstance()->Base64Encode(value.c_str());
}

void KZServerCall::onSuccess(const std::string& answer) {
    Json::Value root;
    int result = KZServerAnswer::parse(answer, &root);
    if (result != KZServerAnswer::Done) {
        failed(result);
        return;
    }
    // Storing comes before reporting, so the listener finds the new values in the holders. A throw
    // here skips succeeded and reaches onFail through the NetManager.
    readAnswer(root);
    succeeded();
}

void KZServerCall::onFail() { failed(KZServerAnswer::NoAnswer); }
