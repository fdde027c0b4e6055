#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "EngineFixture.h"

// The game's server protocol on the headless engine: a host that answers the member
// identifier, version and package name and keeps every dialog, and the run's state
// (the answer holders with it) reset before and after each test.
class NetFixture : public EngineFixture {
protected:
    static constexpr const char* kMember = "member-1";
    static constexpr const char* kVersion = "7";
    static constexpr const char* kPackage = "org.quindle.game";

    struct Dialog {
        std::string title, message, positive, negative;
        int tag = -1;
        bool operator==(const Dialog&) const = default;
        friend void PrintTo(const Dialog& d, std::ostream* out) {
            *out << "dialog \"" << d.title << "\" \"" << d.message << "\" \"" << d.positive << "\" \"" << d.negative
                 << "\" " << d.tag;
        }
    };

    void SetUp() override;
    void TearDown() override;

    // Runs frames until no request is in flight and nothing waits for the main thread,
    // stepping only once every transfer has ended; false after `seconds` of real time.
    bool settle(double seconds = 15);
    void setTimeouts(int milliseconds);

    std::vector<Dialog> dialogs;

private:
    std::string savedBaseUrl_;
};
