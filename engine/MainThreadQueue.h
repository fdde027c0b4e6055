#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

namespace pine {

// Functions posted from any thread, run on the main thread at the start of the next frame.
class MainThreadQueue {
public:
    // A worker's word that it will post one function: until it does (or the promise is
    // dropped unkept) the queue counts it as waiting, and the engine does not end under it.
    class Promise {
    public:
        Promise(Promise&& other) noexcept : queue_(other.queue_) { other.queue_ = nullptr; }
        Promise& operator=(Promise&&) = delete;
        ~Promise();
        // Any thread; once only.
        void post(std::function<void()> fn);

    private:
        friend class MainThreadQueue;
        explicit Promise(MainThreadQueue* queue) : queue_(queue) {}
        MainThreadQueue* queue_;
    };

    void post(std::function<void()> fn);
    // Runs what was posted before the call; functions they post wait for the next frame.
    void runPending();
    bool empty() const;
    // Called on the posting thread after each post, so that a loop waiting for events
    // wakes for it. Set it before any other thread posts.
    void setWakeUp(std::function<void()> wake) { wake_ = std::move(wake); }

    // Main thread, before the worker starts.
    Promise promise();
    // Promises neither kept nor dropped yet.
    size_t promisedCount() const;
    // Blocks until every promise is kept or dropped: the engine's end waits for its workers.
    void waitForPromises();
    // The same, giving up at `deadline`; false then.
    bool waitForPromises(std::chrono::steady_clock::time_point deadline);

private:
    void settle(Promise& promise, std::function<void()>* fn);

    std::function<void()> wake_;
    mutable std::mutex mutex_;
    std::condition_variable promisesDone_;
    std::vector<std::function<void()>> pending_;
    size_t promised_ = 0;
};

}  // namespace pine
