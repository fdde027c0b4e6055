/*
 * Runs two loopback servers for tests, one that replies as scripted and one that never replies.
 * ScriptedServer listens on its own thread and sends each GET or POST through serve(), which logs
 * the request and then looks up a handler by path. One mutex guards the log and the handlers,
 * since the test uses them while requests arrive.
 */
#include "ScriptedServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

ScriptedServer::ScriptedServer() : server_(std::make_unique<httplib::Server>()) {
    auto route = [this](const httplib::Request& request, httplib::Response& response) { serve(request, response); };
    server_->Post(".*", route);
    server_->Get(".*", route);
    // Binding before the thread starts means port_ is settled before another thread or a caller
    // reads it.
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("no loopback port for the scripted server");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // Stopping before the loop runs would be lost; bounded, since the loop starts at once.
    for (int i = 0; i < 5000 && !server_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

ScriptedServer::~ScriptedServer() {
    server_->stop();
    // The join must come before the members are destroyed, because serve() uses the mutex, the
    // handlers and the log.
    thread_.join();
}

std::string ScriptedServer::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

void ScriptedServer::answer(const std::string& path, int status, const std::string& body) {
    handle(path, [status, body](const httplib::Request&, httplib::Response& response) {
        response.status = status;
        response.set_content(body, "application/json");
    });
}

// Replaces an earlier handler for the same path. The key needs its leading slash, as in
// request.path.
void ScriptedServer::handle(const std::string& path, Handler handler) {
    std::lock_guard lock(mutex_);
    handlers_[path] = std::move(handler);
}

std::vector<ScriptedServer::Received> ScriptedServer::received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

void ScriptedServer::serve(const httplib::Request& request, httplib::Response& response) {
    Handler handler;
    {
        // The handler is copied under the lock but runs after it is released, so it may block or
        // call answer() and received() without deadlock.
        std::lock_guard lock(mutex_);
        received_.push_back({request.method, request.path, request.body, request.get_header_value("Content-Type"),
                             request.remote_port});
        auto it = handlers_.find(request.path);
        if (it != handlers_.end()) handler = it->second;
    }
    if (handler) handler(request, response);
}

SilentServer::SilentServer() {
    socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, which getsockname() then reads back.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(socket_, 64) != 0 || ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error("no loopback port for the silent server");
    }
    port_ = ntohs(address.sin_port);
}

SilentServer::~SilentServer() { ::close(socket_); }

std::string SilentServer::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
