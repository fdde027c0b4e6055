#include "SimNetwork.h"

#include <chrono>
#include <optional>

#include "EmbeddedServer.h"
#include "env/KZEnvironment.h"
#include "net/NetManager.h"
#include "net/calls/Sp_Apps.h"
#include "net/calls/Sp_AppsADS.h"
#include "net/calls/Sp_AppsADSDialog.h"
#include "net/calls/Sp_AppsNum.h"
#include "net/calls/Sp_Info.h"
#include "net/calls/Sp_MemberInfo.h"
#include "net/calls/Sp_Start.h"
#include "engine/Director.h"

namespace {

constexpr double kFetchSeconds = 15;

// Keeps the outcome of one start-up call.
struct Outcome : Sp_AppsNumDelegate, Sp_AppsDelegate, Sp_MemberInfoDelegate, Sp_InfoDelegate, Sp_StartDelegate,
                 Sp_AppsADSDelegate, Sp_AppsADSDialogDelegate {
    void onSp_AppsNumSuccess() override { code = 1; }
    void onSp_AppsNumFail(int failure) override { code = failure; }
    void onSp_AppsSuccess() override { code = 1; }
    void onSp_AppsFail(int failure) override { code = failure; }
    void onSp_MemberInfoSuccess() override { code = 1; }
    void onSp_MemberInfoFail(int failure) override { code = failure; }
    void onSp_InfoSuccess() override { code = 1; }
    void onSp_InfoFail(int failure) override { code = failure; }
    void onSp_StartSuccess() override { code = 1; }
    void onSp_StartFail(int failure) override { code = failure; }
    void onSp_AppsADSSuccess() override { code = 1; }
    void onSp_AppsADSFail(int failure) override { code = failure; }
    void onSp_AppsADSDialogSuccess() override { code = 1; }
    void onSp_AppsADSDialogFail(int failure) override { code = failure; }
    std::optional<int> code;
};

void deliverPending() { pine::Director::getInstance()->getMainThreadQueue()->runPending(); }

bool finished(const Outcome& outcome, const char* page, std::string* error) {
    if (outcome.code == 1) return true;
    *error = std::string(page) + " failed with code " + (outcome.code ? std::to_string(*outcome.code) : "none") +
             " (the server is " + NetManager::getBaseUrl() + ")";
    return false;
}

// Runs one call to its end; true when the server answered "result" 1.
template <typename Call, typename... Args>
bool runCall(const char* page, std::string* error, const Args&... args) {
    Outcome outcome;
    Call call;
    call.setDelegate(&outcome);
    call.execute(args...);
    return SimNetwork::settle(kFetchSeconds, deliverPending, error) && finished(outcome, page, error);
}

}  // namespace

SimNetwork::SimNetwork() = default;
SimNetwork::~SimNetwork() = default;

bool SimNetwork::start(const SimOptions& options, const std::string& assets, Trace& trace, std::string* error) {
    pine::HttpClient& http = pine::Director::getInstance()->http();
    http.onSend = [&trace](const pine::HttpRequest& request) {
        std::string line = (request.method == pine::HttpMethod::Post ? "POST " : "GET ") + request.url;
        if (!request.body.empty()) line += " " + request.body;
        trace.line("http", line);
    };
    http.onDeliver = [&trace](const pine::HttpRequest& request, const pine::HttpResponse& response) {
        trace.line("http-done", request.url + " " + std::to_string(response.status));
    };
    if (!options.serverUrl.empty()) {
        NetManager::setBaseUrl(options.serverUrl);
        return true;
    }
    if (options.offline) return true;
    quindle::server::EmbeddedServer::Options embedded;
    embedded.pictureFolder = assets;
    server_ = quindle::server::EmbeddedServer::start(embedded, error);
    if (!server_) {
        *error = "the embedded server cannot start: " + *error;
        return false;
    }
    NetManager::setBaseUrl(server_->baseUrl());
    return true;
}

SimNetwork::Next SimNetwork::nextStep() {
    pine::Director* director = pine::Director::getInstance();
    pine::HttpClient& http = director->http();
    pine::MainThreadQueue* queue = director->getMainThreadQueue();
    if (director->hasEnded()) return Next::Done;
    // A worker that promised the main thread a function works on as transfers do.
    if (http.transferCount() > 0 || queue->promisedCount() > 0) return Next::Wait;
    if (http.pendingCount() == 0 && queue->empty()) return Next::Done;
    return Next::Frame;
}

void SimNetwork::waitForWorkers(std::chrono::steady_clock::time_point deadline) {
    pine::Director* director = pine::Director::getInstance();
    director->http().waitForTransfers(deadline);
    director->getMainThreadQueue()->waitForPromises(deadline);
}

bool SimNetwork::settle(double seconds, const std::function<void()>& step, std::string* error, bool untilDelivery) {
    auto deadline = std::chrono::steady_clock::now() +
                    std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
    pine::HttpClient& http = pine::Director::getInstance()->http();
    uint64_t before = http.deliveredCount();
    for (;;) {
        Next next = nextStep();
        if (next == Next::Done) return true;
        if (std::chrono::steady_clock::now() > deadline) {
            *error = "still busy after " + std::to_string(seconds) + " s of real time";
            return false;
        }
        if (next == Next::Wait) {
            waitForWorkers(deadline);
            continue;
        }
        step();
        if (untilDelivery && http.deliveredCount() != before) return true;
    }
}

bool SimNetwork::runStartupCalls(std::string* error) {
    KZEnvironment* env = KZEnvironment::getInstance();
    std::string package = env->getPackageName();
    return runCall<Sp_AppsNum>("Apps/AppsNum.jsp", error) && runCall<Sp_Apps>("Apps/Apps.jsp", error, package) &&
           runCall<Sp_MemberInfo>("MemberInfo.jsp", error, env->getMemberID()) &&
           runCall<Sp_Info>("Info.jsp", error) && runCall<Sp_Start>("Start/Start.jsp", error, package) &&
           runCall<Sp_AppsADS>("AppsADS/AppsADS.jsp", error, package) &&
           runCall<Sp_AppsADSDialog>("AppsADS/AppsADSDialog.jsp", error, package);
}
