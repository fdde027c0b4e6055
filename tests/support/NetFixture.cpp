/*
 * Prepares a test of the server protocol by registering host methods with fixed answers and
 * recording each dialog the game asks for. State that outlives a test, the run state and the
 * server address, is reset or put back in TearDown. settle() then drives the engine by alternating
 * real-time waits for the network with single frames.
 */
#include "NetFixture.h"

#include <chrono>

#include "env/KZRunState.h"
#include "net/NetManager.h"

void NetFixture::SetUp() {
    EngineFixture::SetUp();
    KZRunState::get().reset();
    savedBaseUrl_ = NetManager::getBaseUrl();
    auto text = [](std::string value) {
        // Captured by value, because the handler is called long after this function has returned.
        return [value](const std::vector<pine::JavaValue>&) { return pine::JavaValue(value); };
    };
    const char* textSignature = "()Ljava/lang/String;";
    host->registerMethod("JniGetMemberID", textSignature, text(kMember));
    host->registerMethod("JniGetVersion", textSignature, text(kVersion));
    host->registerMethod("JniGetPackageName", textSignature, text(kPackage));
    host->registerMethod(
        "JniShowAlertDialog", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
        [this](const std::vector<pine::JavaValue>& args) {
            // A call with another argument count is still recorded, as an empty dialog with tag
            // -1, so the number of dialogs stays right.
            Dialog d;
            if (args.size() == 5) {
                d = {std::get<std::string>(args[0]), std::get<std::string>(args[1]), std::get<std::string>(args[2]),
                     std::get<std::string>(args[3]), std::get<int>(args[4])};
            }
            dialogs.push_back(d);
            return pine::JavaValue(std::monostate{});
        });
}

void NetFixture::TearDown() {
    EngineFixture::TearDown();
    KZRunState::get().reset();
    NetManager::setBaseUrl(savedBaseUrl_);
}

bool NetFixture::settle(double seconds) {
    pine::HttpClient& http = director()->http();
    auto deadline = std::chrono::steady_clock::now() +
                    std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
    while (std::chrono::steady_clock::now() < deadline) {
        if (http.transferCount() > 0 || director()->getMainThreadQueue()->promisedCount() > 0) {
            // Both waits share the one deadline, and the counts are checked again before a frame
            // may run.
            http.waitForTransfers(deadline);
            director()->getMainThreadQueue()->waitForPromises(deadline);
            continue;
        }
        // Reached only with no transfer or promise outstanding; anything still pending needs a
        // frame to be delivered.
        if (http.pendingCount() == 0 && director()->getMainThreadQueue()->empty()) return true;
        director()->stepFrame();
    }
    return false;
}

void NetFixture::setTimeouts(int milliseconds) {
    director()->http().setTimeouts({std::chrono::milliseconds(milliseconds), std::chrono::milliseconds(milliseconds)});
}
