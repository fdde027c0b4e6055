#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

// A loopback HTTP server for tests: it answers each path what the test scripted
// (200 with an empty body otherwise) and keeps every request it received.
class ScriptedServer {
public:
    struct Received {
        std::string method;
        std::string path;
        std::string body;
        std::string contentType;
        int remotePort = 0;
    };
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    ScriptedServer();
    ~ScriptedServer();

    // "http://127.0.0.1:PORT/"
    std::string baseUrl() const;
    int port() const { return port_; }
    void answer(const std::string& path, int status, const std::string& body);
    // Runs on the server's thread for each request to `path`.
    void handle(const std::string& path, Handler handler);
    std::vector<Received> received() const;

private:
    void serve(const httplib::Request& request, httplib::Response& response);

    std::unique_ptr<httplib::Server> server_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::map<std::string, Handler> handlers_;
    std::vector<Received> received_;
};

// Takes connections into its backlog and never answers: requests to it can only time out.
class SilentServer {
public:
    SilentServer();
    ~SilentServer();
    std::string baseUrl() const;

private:
    int socket_ = -1;
    int port_ = 0;
};
