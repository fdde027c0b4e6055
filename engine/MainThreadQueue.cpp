/*
 * Hands functions from other threads to the one that calls runPending(), and counts promised posts
 * so that shutdown can wait until each is settled with a function or dropped without one.
 */
#include "engine/MainThreadQueue.h"

namespace pine {

MainThreadQueue::Promise::~Promise() {
    // A null queue_ means moved from or already settled, so no promise is counted down twice.
    if (queue_) queue_->settle(*this, nullptr);
}

void MainThreadQueue::Promise::post(std::function<void()> fn) {
    if (queue_) queue_->settle(*this, &fn);
}

void MainThreadQueue::post(std::function<void()> fn) {
    {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(fn));
    }
    if (wake_) wake_();
}

void MainThreadQueue::runPending() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(pending_);
    }
    // Run without the mutex, so a function may post again; that post goes into the emptied
    // pending_.
    for (auto& fn : batch) fn();
}

bool MainThreadQueue::empty() const {
    std::lock_guard lock(mutex_);
    return pending_.empty();
}

MainThreadQueue::Promise MainThreadQueue::promise() {
    std::lock_guard lock(mutex_);
    ++promised_;
    return Promise(this);
}

size_t MainThreadQueue::promisedCount() const {
    std::lock_guard lock(mutex_);
    return promised_;
}

void MainThreadQueue::waitForPromises() {
    std::unique_lock lock(mutex_);
    promisesDone_.wait(lock, [this] { return promised_ == 0; });
}

bool MainThreadQueue::waitForPromises(std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lock(mutex_);
    return promisesDone_.wait_until(lock, deadline, [this] { return promised_ == 0; });
}

void MainThreadQueue::settle(Promise& promise, std::function<void()>* fn) {
    promise.queue_ = nullptr;
    std::lock_guard lock(mutex_);
    if (fn) pending_.push_back(std::move(*fn));
    --promised_;
    // Notified under the lock: a waiting destructor of the queue cannot run before this returns.
    promisesDone_.notify_all();
    // Unlike in post(), the mutex is still held here, so wake_ must not call back into the queue.
    if (fn && wake_) wake_();
}

}  // namespace pine
