/*
 * Accepts connections on one thread and serves each on another, which reads requests one by one,
 * forwards them through httplib and either writes back the answer or hangs up. Bytes pass from the
 * client socket through a per-connection buffer into a parsed request, and the reply is built anew
 * from status, content type and body. Relay threads and callers share the arrival map under a
 * mutex, while the stop flag and connection count are atomic. Destruction raises the flag, joins
 * the acceptor, then the relays, and closes the listener last.
 */
#include "AnswerDroppingProxy.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <stdexcept>

namespace {

struct Request {
    std::string method, path, contentType, body;
};

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Reads one request (head and a body of Content-Length bytes) from `fd`; nothing once the
// connection ends or the proxy stops. `pending` keeps bytes read past the request.
std::optional<Request> readRequest(int fd, std::string& pending, const std::atomic<bool>& stopping) {
    // Adds one chunk to `pending`. Waiting in slices of 100 ms lets a silent connection notice the
    // stop flag; false means stop, error or end of stream.
    auto fill = [&]() {
        pollfd p{fd, POLLIN, 0};
        while (!stopping) {
            int ready = poll(&p, 1, 100);
            if (ready < 0) return false;
            if (ready == 0) continue;
            char chunk[4096];
            ssize_t n = ::read(fd, chunk, sizeof chunk);
            if (n <= 0) return false;
            pending.append(chunk, static_cast<size_t>(n));
            return true;
        }
        return false;
    };
    size_t headEnd;
    while ((headEnd = pending.find("\r\n\r\n")) == std::string::npos) {
        // The size is tested before each further read, so a head still lacking its blank line is
        // given up once over 65536 bytes have piled up.
        if (pending.size() > 65536 || !fill()) return std::nullopt;
    }
    std::string head = pending.substr(0, headEnd);
    pending.erase(0, headEnd + 4);
    Request request;
    size_t space = head.find(' ');
    // If no first space exists, npos + 1 wraps to 0 and this search is harmless; the next line
    // rejects the request.
    size_t space2 = head.find(' ', space + 1);
    if (space == std::string::npos || space2 == std::string::npos) return std::nullopt;
    request.method = head.substr(0, space);
    // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so this takes 2 characters from 4: "/a".
    request.path = head.substr(space + 1, space2 - space - 1);
    size_t length = 0;
    size_t lineStart = head.find("\r\n");
    while (lineStart != std::string::npos) {
        // The last header has no line end of its own, because the head was cut before the blank
        // line; npos then means "up to the end".
        size_t lineEnd = head.find("\r\n", lineStart + 2);
        std::string line = head.substr(lineStart + 2, lineEnd == std::string::npos ? std::string::npos
                                                                                    : lineEnd - lineStart - 2);
        size_t colon = line.find(':');
        if (colon != std::string::npos) {
            std::string name = lower(line.substr(0, colon));
            std::string value = line.substr(line.find_first_not_of(' ', colon + 1));
            if (name == "content-length") length = std::stoul(value);
            if (name == "content-type") request.contentType = value;
        }
        lineStart = lineEnd;
    }
    while (pending.size() < length) {
        if (!fill()) return std::nullopt;
    }
    request.body = pending.substr(0, length);
    pending.erase(0, length);
    return request;
}

// Loops because send may take only part of the bytes. MSG_NOSIGNAL turns a closed peer into an
// error return instead of a SIGPIPE that would end the process.
bool writeAll(int fd, const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

AnswerDroppingProxy::AnswerDroppingProxy(int upstreamPort, std::set<std::string> droppedPaths)
    : upstreamPort_(upstreamPort), dropped_(std::move(droppedPaths)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, so the kernel picks a free one at bind and getsockname reports which.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 64) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error("no loopback port for the proxy");
    }
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { acceptLoop(); });
}

AnswerDroppingProxy::~AnswerDroppingProxy() {
    stopping_ = true;
    acceptor_.join();
    // Only the acceptor appends to `relays_`, so it must have ended before this loop walks the
    // vector.
    for (std::thread& relay : relays_) relay.join();
    ::close(listener_);
}

std::string AnswerDroppingProxy::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

int AnswerDroppingProxy::arrivals(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = arrivals_.find(path);
    return it == arrivals_.end() ? 0 : it->second;
}

void AnswerDroppingProxy::acceptLoop() {
    pollfd p{listener_, POLLIN, 0};
    while (!stopping_) {
        if (poll(&p, 1, 100) <= 0) continue;
        int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0) continue;
        ++connections_;
        relays_.emplace_back([this, client] { relay(client); });
    }
}

void AnswerDroppingProxy::relay(int client) {
    httplib::Client upstream("127.0.0.1", upstreamPort_);
    upstream.set_keep_alive(true);
    std::string pending;
    while (auto request = readRequest(client, pending, stopping_)) {
        {
            std::lock_guard lock(mutex_);
            // Counted before forwarding, so requests whose answer is lost or never comes count
            // too. The inner block frees the lock before the slow upstream call.
            ++arrivals_[request->path];
        }
        auto answer = request->method == "GET"
                          ? upstream.Get(request->path.c_str())
                          : upstream.Post(request->path.c_str(), request->body, request->contentType.c_str());
        // The match is exact and includes any query string: "/a?x=1" is not dropped by "/a". A
        // failed upstream call also ends the connection, without an error reply.
        if (!answer || dropped_.count(request->path)) break;
        std::string reply = "HTTP/1.1 " + std::to_string(answer->status) + " Relayed\r\nContent-Type: " +
                            answer->get_header_value("Content-Type") +
                            "\r\nContent-Length: " + std::to_string(answer->body.size()) + "\r\n\r\n" + answer->body;
        if (!writeAll(client, reply)) break;
    }
    ::close(client);
}
