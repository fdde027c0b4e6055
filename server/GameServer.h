#pragma once

#include <memory>
#include <string>

#include "CoinStore.h"
#include "GamePages.h"
#include "PictureShelf.h"
#include "ServerConfig.h"

namespace httplib {
class Server;
}

namespace quindle::server {

// The reference game server over HTTP: POST to each page of the game, GET of the
// pictures the configuration names.
class GameServer {
public:
    struct Settings {
        std::string host = "127.0.0.1";
        int port = 8080;  // 0 picks a free one
        int threads = 16;
    };

    GameServer(ServerConfig config, std::unique_ptr<CoinStore> store);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Takes the port; false and *error when it cannot.
    bool bind(const Settings& settings, std::string* error);
    int port() const { return port_; }
    // Serves until stop(), from any thread; false when serving failed.
    bool serve();
    bool isServing() const;
    void stop();

private:
    void route();

    ServerConfig config_;
    std::unique_ptr<CoinStore> store_;
    PictureShelf pictures_;
    GamePages pages_;
    std::unique_ptr<httplib::Server> http_;
    std::string host_;
    int port_ = 0;
    int listenSocket_ = -1;
};

}  // namespace quindle::server
