/*
 * Builds a game server from the options, binds it, and runs its serving loop on a thread owned by
 * the object. Each step of the start depends on the one before, and the first failure returns null
 * with the reason left in *error.
 */
#include "EmbeddedServer.h"

#include <chrono>

#include "SampleConfig.h"

namespace quindle::server {

std::unique_ptr<EmbeddedServer> EmbeddedServer::start(const Options& options, std::string* error) {
    auto config = parseServerConfig(options.configJson.empty() ? sampleConfigJson() : options.configJson, error);
    if (!config) return nullptr;
    // Set from the options even when empty, replacing whatever the configuration held.
    config->pictureFolder = options.pictureFolder;
    auto store = CoinStore::open(options.database, error, options.threads);
    if (!store) return nullptr;
    auto server = std::make_unique<GameServer>(std::move(*config), std::move(store));
    if (!options.webFolder.empty()) server->serveWebPage(options.webFolder);
    GameServer::Settings settings;
    settings.port = options.port;
    settings.threads = options.threads;
    if (!server->bind(settings, error)) return nullptr;
    std::unique_ptr<EmbeddedServer> embedded(new EmbeddedServer(std::move(server)));
    // A stop before the serving loop runs would be lost and the join would wait for ever,
    // so the server is only handed out once it serves.
    while (!embedded->server_->isServing()) {
        if (embedded->ended_) {
            *error = "the server stopped as soon as it started";
            // Dropping embedded here runs the destructor, which joins the ended thread.
            return nullptr;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return embedded;
}

// Needs a server already bound, since the base URL takes its port.
EmbeddedServer::EmbeddedServer(std::unique_ptr<GameServer> server)
    : server_(std::move(server)), baseUrl_("http://127.0.0.1:" + std::to_string(server_->port()) + "/") {
    thread_ = std::thread([this] {
        server_->serve();
        ended_ = true;
    });
}

EmbeddedServer::~EmbeddedServer() {
    // The join returns only once serve() has, so the stop comes first.
    server_->stop();
    thread_.join();
}

}  // namespace quindle::server
