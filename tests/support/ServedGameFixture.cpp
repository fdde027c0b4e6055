/*
 * Points the game at a scripted server and reads back what passed between them. SetUp swaps the
 * server address and hooks outgoing requests, and TearDown restores the address. settle() and
 * deliverOne() share run(), while dialogs() and textsPassedTo() filter the host log kept by
 * GameFixture.
 */
#include "ServedGameFixture.h"

#include <chrono>

#include "net/NetManager.h"

void ServedGameFixture::SetUp() {
    GameFixture::SetUp();
    savedBaseUrl_ = NetManager::getBaseUrl();
    NetManager::setBaseUrl(server.baseUrl());
    director()->http().onSend = [this](const pine::HttpRequest& request) {
        sentPaths.push_back(request.url.substr(server.baseUrl().size() - 1));
    };
}

void ServedGameFixture::TearDown() {
    GameFixture::TearDown();
    NetManager::setBaseUrl(savedBaseUrl_);
}

bool ServedGameFixture::settle(double seconds) { return run(seconds, false); }
// True can also mean that the game ended or was already idle, so it does not prove a delivery.
bool ServedGameFixture::deliverOne(double seconds) { return run(seconds, true); }

bool ServedGameFixture::run(double seconds, bool untilDelivery) {
    pine::HttpClient& http = director()->http();
    pine::MainThreadQueue* queue = director()->getMainThreadQueue();
    // Taken on entry, so that only completions delivered during this call count.
    uint64_t before = http.deliveredCount();
    auto deadline = std::chrono::steady_clock::now() +
                    std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
    while (std::chrono::steady_clock::now() < deadline) {
        // Checked before anything else, so an ended game is not stepped again.
        if (director()->hasEnded()) return true;
        if (http.transferCount() > 0 || queue->promisedCount() > 0) {
            http.waitForTransfers(deadline);
            queue->waitForPromises(deadline);
            continue;
        }
        if (http.pendingCount() == 0 && queue->empty()) return true;
        director()->stepFrame();
        if (untilDelivery && http.deliveredCount() != before) return true;
    }
    return false;
}

void ServedGameFixture::setInstalledVersion(const std::string& version) {
    host->registerMethod("JniGetVersion", "()Ljava/lang/String;", [this, version](const std::vector<pine::JavaValue>& args) {
        // This handler does its own logging, so version requests still show up in hostLog.
        hostLog.push_back({"JniGetVersion", args});
        return pine::JavaValue(version);
    });
}

std::vector<ServedGameFixture::Dialog> ServedGameFixture::dialogs() const {
    std::vector<Dialog> shown;
    for (const HostCall& call : hostLog) {
        if (call.method != "JniShowAlertDialog" || call.args.size() != 5) continue;
        auto text = [&](size_t i) { return std::get<std::string>(call.args[i]); };
        shown.push_back({text(0), text(1), text(2), text(3), std::get<int>(call.args[4])});
    }
    return shown;
}

std::vector<std::string> ServedGameFixture::textsPassedTo(const std::string& method) const {
    std::vector<std::string> texts;
    for (const HostCall& call : hostLog) {
        // Calls with another number of arguments are skipped; a single argument that is not text
        // makes std::get throw.
        if (call.method == method && call.args.size() == 1) texts.push_back(std::get<std::string>(call.args[0]));
    }
    return texts;
}

std::vector<std::string> ServedGameFixture::requestedPaths() const {
    std::vector<std::string> paths;
    for (const ScriptedServer::Received& r : server.received()) paths.push_back(r.path);
    return paths;
}
