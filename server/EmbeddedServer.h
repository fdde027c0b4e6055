#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "GameServer.h"

namespace quindle::server {

// A reference server inside this process, on a loopback port, serving from a thread
// of its own: what the game and the simulator talk to when no other server is named.
class EmbeddedServer {
public:
    struct Options {
        std::string configJson;  // empty: the sample configuration
        std::string database = ":memory:";
        int port = 0;  // 0 picks a free one
        int threads = 8;
        std::string pictureFolder;  // see ServerConfig::pictureFolder; empty: every picture drawn
        std::string webFolder;  // a built browser page, served under /play/
    };

    // Serving when it returns; nothing and *error when it cannot start.
    static std::unique_ptr<EmbeddedServer> start(const Options& options, std::string* error);
    // Stops serving and joins its thread.
    ~EmbeddedServer();

    // "http://127.0.0.1:PORT/"
    const std::string& baseUrl() const { return baseUrl_; }
    int port() const { return server_->port(); }

private:
    explicit EmbeddedServer(std::unique_ptr<GameServer> server);

    std::unique_ptr<GameServer> server_;
    std::string baseUrl_;
    std::atomic<bool> ended_{false};
    std::thread thread_;
};

}  // namespace quindle::server
