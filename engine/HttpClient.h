#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pine {

class MainThreadQueue;

enum class HttpMethod { Get, Post };

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    // Whole header lines, "Name: value".
    std::vector<std::string> headers;
    // Sent byte for byte with a POST (an empty one with length 0).
    std::string body;
    // On a connection of its own, closed after it, and never sent a second time by the
    // client: for a request that changes something, whose lost answer must end in a
    // failure rather than in a quiet re-send that applies it twice.
    bool sentOnce = false;
    // A longer answer fails as if none came; 0: the client's own limit (64 MiB).
    size_t maxBodyBytes = 0;
};

struct HttpResponse {
    // The server's status; 0 when no complete response came (refused, timed out, cut off).
    long status = 0;
    std::string body;
    // Why no response came; empty otherwise.
    std::string error;
    bool succeeded() const { return status >= 200 && status < 300; }
};

using HttpCallback = std::function<void(const HttpResponse& response)>;

// One request sent by the client, as its owner sees it. Main thread only.
class HttpHandle {
public:
    HttpHandle() = default;
    // The completion, when it comes, goes nowhere.
    void cancel();
    // Sent, and neither delivered nor cancelled yet.
    bool listening() const;

private:
    friend class HttpClient;
    struct Slot {
        HttpCallback callback;
    };
    explicit HttpHandle(std::shared_ptr<Slot> slot) : slot_(std::move(slot)) {}
    std::shared_ptr<Slot> slot_;
};

// Asynchronous HTTP on libcurl. Requests go out at once on the client's worker thread,
// over reused connections unless marked sentOnce; each completion is delivered on the main thread when that
// thread next runs its queue (the next frame). Destroying the client stops the worker:
// transfers still running are dropped and nothing more is delivered.
class HttpClient {
public:
    struct Timeouts {
        std::chrono::milliseconds connect{10000};
        std::chrono::milliseconds total{10000};
    };

    explicit HttpClient(MainThreadQueue& queue);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Main thread. The callback runs on the main thread unless the handle cancels it first.
    HttpHandle send(HttpRequest request, HttpCallback onDone);

    // For requests sent from now on.
    void setTimeouts(Timeouts timeouts) { timeouts_ = timeouts; }
    Timeouts timeouts() const { return timeouts_; }

    // Main thread: requests sent whose completion has not been delivered yet (cancelled
    // ones included, since they still run).
    size_t pendingCount() const;
    // Any thread: requests the worker is still sending or waiting for.
    size_t transferCount() const;
    // Main thread: completions delivered so far (cancelled ones included).
    uint64_t deliveredCount() const;
    // Any thread: blocks until no request is being sent or waited for, waking the
    // moment the last one ends; false when some still run at `deadline`.
    bool waitForTransfers(std::chrono::steady_clock::time_point deadline) const;

    // Observers, main thread: each request as it is sent, each completion as it is delivered.
    std::function<void(const HttpRequest&)> onSend;
    std::function<void(const HttpRequest&, const HttpResponse&)> onDeliver;

private:
    struct Worker;
    struct Deliveries;

    Timeouts timeouts_;
    std::shared_ptr<Deliveries> deliveries_;
    // Shared with the transfers in flight where the platform runs them (the browser),
    // which must see it go.
    std::shared_ptr<Worker> worker_;
};

}  // namespace pine
