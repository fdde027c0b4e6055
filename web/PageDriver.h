#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Script.h"

class WebApp;

// The driven page's script lines, carried out against the live page with the
// simulator's timing: one fixed step of 1/60 s a frame, only while lines run. A line
// that waits for the network hands control back to the browser, whose event loop
// completes the fetches, and is taken up again by the next drive().
class PageDriver {
public:
    enum class Status { Done, Waiting, Failed };

    explicit PageDriver(WebApp& app) : app_(app) {}

    // Queues the lines of a script; false and *error ("line N: ...") when one cannot be read.
    bool load(const std::string& text, std::string* error);
    // Carries out queued lines until all are done, one waits for the network, or one
    // fails (its message in *error; the lines after it are dropped).
    Status drive(std::string* error);

private:
    // True when the line is done; false with *waiting when it must wait, or with *error.
    bool execute(const ScriptLine& line, bool* waiting, std::string* error);
    bool settle(const SettleCommand& settle, bool* waiting, std::string* error);
    bool resolve(const ScriptPoint& point, pine::Vec2* out, std::string* error) const;
    void frames(long count);

    WebApp& app_;
    std::vector<ScriptLine> lines_;
    size_t next_ = 0;
    std::optional<std::chrono::steady_clock::time_point> settleDeadline_;
    uint64_t settleDeliveries_ = 0;
};
