#include "GameServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>

namespace quindle::server {
namespace {

constexpr const char* kJson = "application/json; charset=utf-8";
// Form bodies of the game stay far below this.
constexpr size_t kMaxBodyBytes = 64 * 1024;
constexpr int kListenBacklog = 1024;
// Requests one connection may carry before it is closed; the game keeps its connections.
constexpr size_t kKeepAliveRequests = 100;

std::string compactJson(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    return Json::writeString(builder, value);
}

}  // namespace

GameServer::GameServer(ServerConfig config, std::unique_ptr<CoinStore> store)
    : config_(std::move(config)),
      store_(std::move(store)),
      pictures_(config_.pictures),
      pages_(config_, *store_),
      http_(std::make_unique<httplib::Server>()) {
    route();
}

GameServer::~GameServer() { stop(); }

void GameServer::route() {
    http_->set_payload_max_length(kMaxBodyBytes);
    http_->set_keep_alive_max_count(kKeepAliveRequests);
    // Answers are small and sent in pieces: without this, Nagle waits for each ACK.
    http_->set_tcp_nodelay(true);
    // Quick restarts may take the port back, but a second server may not share it.
    http_->set_socket_options([this](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        listenSocket_ = sock;
    });
    http_->Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
        // Picture names resolve against the address the client used to reach us.
        std::string host =
            request.has_header("Host") ? request.get_header_value("Host") : host_ + ":" + std::to_string(port_);
        auto answer = pages_.answer(request.path.substr(1), request.body, "http://" + host + "/");
        if (!answer) {
            response.status = 404;
            response.set_content("no such page\n", "text/plain");
            return;
        }
        response.set_content(compactJson(*answer), kJson);
    });
    http_->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        auto png = pictures_.png(request.path.substr(1));
        if (!png) {
            response.status = 404;
            response.set_content("no such picture\n", "text/plain");
            return;
        }
        response.set_content(*png, "image/png");
    });
}

bool GameServer::bind(const Settings& settings, std::string* error) {
    int threads = std::max(1, settings.threads);
    http_->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    host_ = settings.host;
    if (settings.port == 0) {
        port_ = http_->bind_to_any_port(settings.host);
    } else if (http_->bind_to_port(settings.host, settings.port)) {
        port_ = settings.port;
    }
    if (port_ > 0) {
        // The library listens with a backlog of 5: a burst of new connections overflows
        // it and some of them fail. Listening again only widens the queue.
        ::listen(listenSocket_, kListenBacklog);
        return true;
    }
    *error = "cannot listen on " + settings.host + ":" + std::to_string(settings.port);
    port_ = 0;
    return false;
}

bool GameServer::serve() { return http_->listen_after_bind(); }

bool GameServer::isServing() const { return http_->is_running(); }

void GameServer::stop() { http_->stop(); }

}  // namespace quindle::server
