#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "CoinStore.h"
#include "GamePages.h"
#include "HttpFrontEnd.h"
#include "PictureShelf.h"
#include "ServerConfig.h"
#include "WebFiles.h"

namespace quindle::server {

// The reference game server over HTTP: POST to each page of the game, GET of the
// pictures the configuration names, and, when given a folder, GET of the browser
// page's files under /play/. Every other answer is JSON with a "result".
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

    // Serves the built page from `folder` under /play/; before serve().
    void serveWebPage(std::filesystem::path folder);

    // Takes the port; false and *error when it cannot.
    bool bind(const Settings& settings, std::string* error);
    int port() const { return port_; }
    // Serves until stop(), from any thread.
    void serve();
    bool isServing() const;
    void stop();
    // Client connections open now.
    size_t connections() const;

private:
    HttpAnswer answer(const HttpExchange& exchange);
    // Where this request's client reaches the pictures.
    std::string pictureBase(const HttpExchange& exchange) const;
    HttpAnswer answerWebPage(const HttpExchange& exchange) const;

    ServerConfig config_;
    std::unique_ptr<CoinStore> store_;
    PictureShelf pictures_;
    std::optional<WebFiles> webPage_;
    GamePages pages_;
    HttpFrontEnd http_;
    std::string host_;
    int port_ = 0;
    int threads_ = 1;
};

}  // namespace quindle::server
