/*
 * Limits calls by a fixed window per member, which opens at the member's first call and is
 * replaced by the first call after it has run out. Entries of idle members stay until the table is
 * full and a sweep removes them.
 */
#include "CoinCallLimiter.h"

namespace quindle::server {
namespace {

constexpr std::chrono::minutes kWindow{1};

}  // namespace

CoinCallLimiter::CoinCallLimiter(int callsPerMinute, Clock clock)
    : callsPerMinute_(callsPerMinute), clock_(std::move(clock)) {}

bool CoinCallLimiter::admit(const std::string& memberId) {
    if (callsPerMinute_ <= 0) return true;
    auto now = clock_();
    uint64_t key = std::hash<std::string>{}(memberId);
    std::lock_guard lock(mutex_);
    auto it = windows_.find(key);
    if (it == windows_.end()) {
        if (windows_.size() >= kMaxMembers) {
            // Swept at most once a window, so that a full table costs no time per call.
            if (now - lastSweep_ >= kWindow) {
                std::erase_if(windows_, [&](const auto& entry) { return now - entry.second.start >= kWindow; });
                lastSweep_ = now;
            }
            if (windows_.size() >= kMaxMembers) return true;
        }
        it = windows_.emplace(key, Window{now, 0}).first;
    }
    Window& window = it->second;
    if (now - window.start >= kWindow) window = Window{now, 0};
    // A refused call neither counts nor prolongs the window: with a limit of 2, calls at 0, 10 and
    // 20 seconds give true, true, false, and one at 60 starts afresh.
    if (window.calls >= callsPerMinute_) return false;
    ++window.calls;
    return true;
}

}  // namespace quindle::server
