#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ServerConfig.h"

namespace quindle::server {

// A request as the pages see it: the head checked, the body whole.
struct HttpExchange {
    std::string method;
    std::string path;  // the target without its query
    std::string host;  // the Host header, as sent
    std::string acceptEncoding;
    std::string ifNoneMatch;
    std::string body;
};

struct HttpAnswer {
    int status = 200;
    std::string contentType;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;  // beyond the content type
};

// HTTP/1.1 on Boost.Beast over Asio, event driven: a few threads serve every
// connection, so idle, slow or pipelining clients hold no thread. Requests on one
// connection are answered one by one in their order. Within `HttpLimits`, a body
// arrives with a length or chunked; a larger, compressed or length-less one, a head too
// large or malformed, or a connection past the limit is refused with a JSON answer and
// the connection closed. A connection that stays idle, or whose request does not arrive
// whole in time, is closed.
class HttpFrontEnd {
public:
    // Runs on the serving threads, several at once.
    using Handler = std::function<HttpAnswer(const HttpExchange&)>;

    HttpFrontEnd(HttpLimits limits, Handler handler);
    ~HttpFrontEnd();
    HttpFrontEnd(const HttpFrontEnd&) = delete;
    HttpFrontEnd& operator=(const HttpFrontEnd&) = delete;

    // Takes the port (0 picks a free one); false and *error when it cannot.
    bool bind(const std::string& host, int port, std::string* error);
    int port() const;
    // Serves on `threads` threads, this one among them, until stop().
    void serve(int threads);
    bool isServing() const;
    // From any thread, also before serve(): serve() then returns at once.
    void stop();
    // Connections open now.
    size_t connections() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace quindle::server
