/*
 * Chooses the server the game talks to and drives its network work until nothing is left. start()
 * sets NetManager's base URL and keeps the embedded server, if one is needed, alive in a member.
 * settle() asks nextStep() again and again, sleeping on Wait and running the caller's step on
 * Frame. runStartupCalls() uses the same loop with a step that only empties the main-thread queue.
 */
#include "SimNetwork.h"

#include <chrono>
#include <optional>

#include "EmbeddedServer.h"
#include "net/NetManager.h"
#include "StartupChain.h"
#include "engine/Director.h"

namespace {

// Real time allowed per start-up call; runStartupCalls() gives the whole chain 7 × 15 = 105 s.
constexpr double kFetchSeconds = 15;

void deliverPending() { pine::Director::getInstance()->getMainThreadQueue()->runPending(); }

}  // namespace

// Defined here because the header only declares EmbeddedServer, and the unique_ptr needs the full
// type to delete it.
SimNetwork::SimNetwork() = default;
SimNetwork::~SimNetwork() = default;

bool SimNetwork::start(const SimOptions& options, const std::string& assets, std::string* error) {
    // Tested first, so a named server wins over `offline`. Offline leaves the base URL as it was.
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
    // An ended game counts as settled even while transfers are still running.
    if (director->hasEnded()) return Next::Done;
    // A worker that promised the main thread a function works on as transfers do.
    if (http.transferCount() > 0 || queue->promisedCount() > 0) return Next::Wait;
    // Reached only when no worker is busy. One completion ready beside a transfer still running
    // therefore gives Wait, not Frame.
    if (http.pendingCount() == 0 && queue->empty()) return Next::Done;
    return Next::Frame;
}

// Both waits share the deadline, so the second has only the time the first left. Running out is
// not reported here; settle() notices it on its next round.
void SimNetwork::waitForWorkers(std::chrono::steady_clock::time_point deadline) {
    pine::Director* director = pine::Director::getInstance();
    director->http().waitForTransfers(deadline);
    director->getMainThreadQueue()->waitForPromises(deadline);
}

bool SimNetwork::settle(double seconds, const std::function<void()>& step, std::string* error, bool untilDelivery) {
    auto deadline = std::chrono::steady_clock::now() +
                    std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
    pine::HttpClient& http = pine::Director::getInstance()->http();
    // The counter is not reset between settles, so a delivery shows only as a change from this
    // value.
    uint64_t before = http.deliveredCount();
    for (;;) {
        Next next = nextStep();
        if (next == Next::Done) return true;
        // Tested after Done, so work that is complete counts as a success even when the limit has
        // just passed. A step already running is not interrupted.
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
    StartupChain chain;
    std::string failure;
    // The callback refers to the local `failure` and may run during settle() below, so both must
    // stay in this function.
    chain.start([&failure](const std::string& why) { failure = why; });
    // Each call has its own limit, as when they were settled one by one.
    if (!settle(kFetchSeconds * 7, deliverPending, error)) return false;
    if (!chain.finished()) failure = "the start-up calls did not finish";
    if (failure.empty()) return true;
    *error = failure;
    return false;
}
