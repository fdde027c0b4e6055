#pragma once

#include <cstdint>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "SimOptions.h"

namespace quindle::server {
class EmbeddedServer;
}

// The simulator's game server: the embedded reference server unless the command line
// names another one (or none, offline); every request and completion traced; and the
// settling that keeps scripts against a real server repeatable.
class SimNetwork {
public:
    SimNetwork();
    ~SimNetwork();

    // Points the game at its server; false and *error when the embedded server cannot
    // start. The embedded server serves the pictures of `assets`.
    bool start(const SimOptions& options, const std::string& assets, std::string* error);

    // What settling does next: nothing is left (Done); a transfer or a worker that is to
    // post to the main thread still runs (Wait); or a frame would deliver all there is
    // (Frame), so that the number of frames does not depend on timing.
    enum class Next { Done, Wait, Frame };
    static Next nextStep();
    // While nextStep() is Wait: sleeps until every transfer has ended and every worker
    // has kept or dropped its promise, each waking the moment it does, or until `deadline`.
    static void waitForWorkers(std::chrono::steady_clock::time_point deadline);

    // Until nextStep() is Done, runs `step` whenever it is Frame; with `untilDelivery`
    // also stops after the first step that delivered an HTTP completion. False and
    // *error after `seconds` of real time.
    static bool settle(double seconds, const std::function<void()>& step, std::string* error,
                       bool untilDelivery = false);

    // The seven start-up calls one after another, as the intro runs them, delivering
    // without advancing game time; false and *error when a call fails.
    static bool runStartupCalls(std::string* error);

private:
    std::unique_ptr<quindle::server::EmbeddedServer> server_;
};
