#include "SimNetwork.h"

#include <chrono>
#include <optional>
#include <thread>

#include "EmbeddedServer.h"
#include "KZEnvironment.h"
#include "NetManager.h"
#include "Sp_Info.h"
#include "Sp_MemberInfo.h"
#include "engine/Director.h"

namespace {

constexpr double kFetchSeconds = 15;

// Keeps the outcome of one start-up call.
struct Outcome : Sp_MemberInfoDelegate, Sp_InfoDelegate {
    void onSp_MemberInfoSuccess() override { code = 1; }
    void onSp_MemberInfoFail(int failure) override { code = failure; }
    void onSp_InfoSuccess() override { code = 1; }
    void onSp_InfoFail(int failure) override { code = failure; }
    std::optional<int> code;
};

void deliverPending() { pine::Director::getInstance()->getMainThreadQueue()->runPending(); }

bool finished(const Outcome& outcome, const char* page, std::string* error) {
    if (outcome.code == 1) return true;
    *error = std::string(page) + " failed with code " + (outcome.code ? std::to_string(*outcome.code) : "none") +
             " (the server is " + NetManager::getBaseUrl() + ")";
    return false;
}

}  // namespace

SimNetwork::SimNetwork() = default;
SimNetwork::~SimNetwork() = default;

bool SimNetwork::start(const SimOptions& options, Trace& trace, std::string* error) {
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
    server_ = quindle::server::EmbeddedServer::start(embedded, error);
    if (!server_) {
        *error = "the embedded server cannot start: " + *error;
        return false;
    }
    NetManager::setBaseUrl(server_->baseUrl());
    return true;
}

bool SimNetwork::settle(double seconds, const std::function<void()>& step, std::string* error) {
    pine::Director* director = pine::Director::getInstance();
    pine::HttpClient& http = director->http();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!director->hasEnded()) {
        bool transferring = http.transferCount() > 0;
        if (!transferring && http.pendingCount() == 0 && director->getMainThreadQueue()->empty()) return true;
        if (std::chrono::steady_clock::now() > deadline) {
            *error = "still busy after " + std::to_string(seconds) + " s of real time";
            return false;
        }
        if (transferring) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } else {
            step();
        }
    }
    return true;
}

bool SimNetwork::fetchMemberState(std::string* error) {
    Outcome member;
    Sp_MemberInfo memberCall;
    memberCall.setDelegate(&member);
    memberCall.execute(KZEnvironment::getInstance()->getMemberID());
    if (!settle(kFetchSeconds, deliverPending, error) || !finished(member, "MemberInfo.jsp", error)) return false;
    Outcome info;
    Sp_Info infoCall;
    infoCall.setDelegate(&info);
    infoCall.execute();
    return settle(kFetchSeconds, deliverPending, error) && finished(info, "Info.jsp", error);
}
