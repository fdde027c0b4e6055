#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace pine {

// Functions posted from any thread, run on the main thread at the start of the next frame.
class MainThreadQueue {
public:
    void post(std::function<void()> fn);
    // Runs what was posted before the call; functions they post wait for the next frame.
    void runPending();
    bool empty() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace pine
