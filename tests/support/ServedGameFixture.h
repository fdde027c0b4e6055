#pragma once

#include <string>
#include <vector>

#include "GameFixture.h"
#include "ScriptedServer.h"

// The game against a scripted loopback server: the front-end scenes as a player meets
// them, with their host dialogs and server requests at hand.
class ServedGameFixture : public GameFixture {
protected:
    struct Dialog {
        std::string title, message, positive, negative;
        int tag = 0;
    };

    void SetUp() override;
    void TearDown() override;

    // Runs frames until nothing is in flight and nothing waits for the main thread, as
    // the simulator's settle does; false after `seconds` of real time.
    bool settle(double seconds = 15);
    // The same, stopping after the first frame that delivered an HTTP completion.
    bool deliverOne(double seconds = 15);
    std::string url(const std::string& path) const { return server.baseUrl() + path; }
    // The app version the host answers.
    void setInstalledVersion(const std::string& version);

    // Every dialog the host was asked to show, in order.
    std::vector<Dialog> dialogs() const;
    // The arguments (one text each) of every call to `method`, in order.
    std::vector<std::string> textsPassedTo(const std::string& method) const;
    // The paths the server received, in order.
    std::vector<std::string> requestedPaths() const;
    // The paths of the requests the game sent, in order (whether they arrived yet or not).
    std::vector<std::string> sentPaths;

    ScriptedServer server;

private:
    bool run(double seconds, bool untilDelivery);

    std::string savedBaseUrl_;
};
