#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>

namespace quindle::server {

// Counts each member's coin calls in windows of one minute, within this process. Its
// memory is bounded: past kMaxMembers members in a window, the ones not yet counted
// go uncounted until the window ends. Safe from many threads.
class CoinCallLimiter {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr size_t kMaxMembers = 100000;

    // `callsPerMinute` 0 admits every call.
    explicit CoinCallLimiter(int callsPerMinute, Clock clock = std::chrono::steady_clock::now);

    // Counts the call; false when the member has made its calls for this window.
    bool admit(const std::string& memberId);

private:
    struct Window {
        std::chrono::steady_clock::time_point start;
        int calls = 0;
    };

    int callsPerMinute_;
    Clock clock_;
    std::mutex mutex_;
    // By a hash of the member: a member's identifier may be long, its count is small.
    std::unordered_map<uint64_t, Window> windows_;
    std::chrono::steady_clock::time_point lastSweep_{};
};

}  // namespace quindle::server
