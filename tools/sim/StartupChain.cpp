/*
 * Runs the start-up calls strictly in sequence through one listener, which turns each success into
 * outcome(1) and each failure into outcome(code). start() rewinds to step 0 and next() launches
 * the call for the current step. Its answer comes back through outcome(), which either advances
 * and calls next() again or ends the chain through done_. step_ selects both the case in next()
 * and the name in kPages, so the two must keep the same order.
 */
#include "StartupChain.h"

#include "env/KZEnvironment.h"
#include "net/NetManager.h"
#include "net/calls/Sp_Apps.h"
#include "net/calls/Sp_AppsADS.h"
#include "net/calls/Sp_AppsADSDialog.h"
#include "net/calls/Sp_AppsNum.h"
#include "net/calls/Sp_Info.h"
#include "net/calls/Sp_MemberInfo.h"
#include "net/calls/Sp_Start.h"

struct StartupChain::Listener : Sp_AppsNumDelegate, Sp_AppsDelegate, Sp_MemberInfoDelegate, Sp_InfoDelegate,
                                Sp_StartDelegate, Sp_AppsADSDelegate, Sp_AppsADSDialogDelegate {
    explicit Listener(StartupChain& chain) : chain(chain) {}
    void onSp_AppsNumSuccess() override { chain.outcome(1); }
    void onSp_AppsNumFail(int code) override { chain.outcome(code); }
    void onSp_AppsSuccess() override { chain.outcome(1); }
    void onSp_AppsFail(int code) override { chain.outcome(code); }
    void onSp_MemberInfoSuccess() override { chain.outcome(1); }
    void onSp_MemberInfoFail(int code) override { chain.outcome(code); }
    void onSp_InfoSuccess() override { chain.outcome(1); }
    void onSp_InfoFail(int code) override { chain.outcome(code); }
    void onSp_StartSuccess() override { chain.outcome(1); }
    void onSp_StartFail(int code) override { chain.outcome(code); }
    void onSp_AppsADSSuccess() override { chain.outcome(1); }
    void onSp_AppsADSFail(int code) override { chain.outcome(code); }
    void onSp_AppsADSDialogSuccess() override { chain.outcome(1); }
    void onSp_AppsADSDialogFail(int code) override { chain.outcome(code); }
    StartupChain& chain;
};

namespace {

// Its length also decides when the chain is complete, so a call added to next() needs its page
// here too.
const char* const kPages[] = {"Apps/AppsNum.jsp", "Apps/Apps.jsp",       "MemberInfo.jsp",
                              "Info.jsp",         "Start/Start.jsp",     "AppsADS/AppsADS.jsp",
                              "AppsADS/AppsADSDialog.jsp"};

// Returning shared_ptr<void> lets calls of different types share one vector; each is still
// destroyed as its real type.
template <typename Call, typename Listener, typename... Args>
std::shared_ptr<void> execute(Listener* listener, const Args&... args) {
    auto call = std::make_shared<Call>();
    // Set before execute(), so even an answer given during that call reaches the listener.
    call->setDelegate(listener);
    call->execute(args...);
    return call;
}

}  // namespace

StartupChain::StartupChain() : listener_(std::make_unique<Listener>(*this)) {}

// Defined here because destroying listener_ needs the complete Listener type.
StartupChain::~StartupChain() = default;

void StartupChain::start(std::function<void(const std::string& failure)> done) {
    done_ = std::move(done);
    step_ = 0;
    finished_ = false;
    next();
}

void StartupChain::next() {
    KZEnvironment* env = KZEnvironment::getInstance();
    Listener* l = listener_.get();
    switch (step_) {
        case 0: calls_.push_back(execute<Sp_AppsNum>(l)); break;
        case 1: calls_.push_back(execute<Sp_Apps>(l, env->getPackageName())); break;
        case 2: calls_.push_back(execute<Sp_MemberInfo>(l, env->getMemberID())); break;
        case 3: calls_.push_back(execute<Sp_Info>(l)); break;
        case 4: calls_.push_back(execute<Sp_Start>(l, env->getPackageName())); break;
        case 5: calls_.push_back(execute<Sp_AppsADS>(l, env->getPackageName())); break;
        case 6: calls_.push_back(execute<Sp_AppsADSDialog>(l, env->getPackageName())); break;
    }
}

void StartupChain::outcome(int code) {
    // An answer after the end is dropped, so done_ runs at most once for each start.
    if (finished_) return;
    if (code != 1) {
        // Set before the callback, so finished() is already true inside it.
        finished_ = true;
        done_(std::string(kPages[step_]) + " failed with code " + std::to_string(code) + " (the server is " +
              NetManager::getBaseUrl() + ")");
        return;
    }
    // After the last call step_ goes from 6 to 7, the length of kPages, and the chain ends.
    if (++step_ < std::size(kPages)) {
        next();
        return;
    }
    finished_ = true;
    done_("");
}
