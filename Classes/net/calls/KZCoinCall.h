#pragma once

#include <string>

#include "net/KZServerAnswer.h"
#include "net/KZServerCall.h"
#include "net/KZServerPages.h"
#include "net/holders/MemberInfo.h"

// What the two coin pages share: the member identifier and a signed amount (a decimal
// text) posted Base64-encoded, in that order, to a page under the game path; on
// "result" 1 the new balance replaces MemberInfo::Coin. One NetManager serves every
// execute, so two credits in a row both get their answer.
template <typename Listener, void (Listener::*Success)(), void (Listener::*Fail)(int)>
class KZCoinCall : public KZServerCallTo<Listener, Success, Fail> {
public:
    void execute(const std::string& memberID, const std::string& amount) {
        this->post(KZServerPages::gamePage(page),
                   {"MemberID", this->encoded(memberID).c_str(), "Coin", this->encoded(amount).c_str(), nullptr});
    }

protected:
    explicit KZCoinCall(const char* page)
        : KZServerCallTo<Listener, Success, Fail>(KZServerCall::Repeat::KeepsEarlierAnswers), page(page) {
        this->neverResend();
    }

    void readAnswer(const Json::Value& answer) override {
        MemberInfo::Coin = KZServerAnswer::intField(answer, "Coin", 0);
    }

private:
    const char* page;
};
