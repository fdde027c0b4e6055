#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

// A loopback proxy in front of an HTTP server, keeping its client connections alive,
// that passes every request on but loses the answers to some pages: once the server has
// answered one of them, it closes the client's connection instead of relaying the answer.
// That is a reused connection dropping a request, the case in which an HTTP client may
// quietly send the request again.
class AnswerDroppingProxy {
public:
    // `droppedPaths`: request paths ("/Game/Quindle/UpdateCoin.jsp") whose answers are lost.
    AnswerDroppingProxy(int upstreamPort, std::set<std::string> droppedPaths);
    ~AnswerDroppingProxy();
    AnswerDroppingProxy(const AnswerDroppingProxy&) = delete;
    AnswerDroppingProxy& operator=(const AnswerDroppingProxy&) = delete;

    // "http://127.0.0.1:PORT/"
    std::string baseUrl() const;
    // How often a request for `path` arrived.
    int arrivals(const std::string& path) const;
    // Client connections accepted so far.
    int connections() const { return connections_; }

private:
    void acceptLoop();
    void relay(int client);

    int upstreamPort_;
    std::set<std::string> dropped_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> connections_{0};
    std::thread acceptor_;
    mutable std::mutex mutex_;
    std::map<std::string, int> arrivals_;
    std::vector<std::thread> relays_;
};
