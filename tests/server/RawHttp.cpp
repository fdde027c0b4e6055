/*
 * Speaks HTTP/1.1 over a plain loopback TCP socket, so that a caller chooses the exact bytes sent
 * and sees each answer separately. Received bytes gather in pending_, and answer() cuts one
 * complete answer off its front, leaving any that follow for the next call. closedWithin() reads
 * past that buffer and drops what it gets, so take the wanted answers first.
 */
#include "RawHttp.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

namespace {

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Clamped at 0 because poll takes a negative timeout as "wait for ever".
int millisLeft(std::chrono::steady_clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<long long>(0, left.count()));
}

}  // namespace

// fd_ takes the socket only once it is connected; the other methods test fd_ before using it.
RawConnection::RawConnection(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        fd_ = fd;
    } else if (fd >= 0) {
        ::close(fd);
    }
}

RawConnection::~RawConnection() {
    if (fd_ >= 0) ::close(fd_);
}

bool RawConnection::send(std::string_view bytes) {
    size_t sent = 0;
    while (fd_ >= 0 && sent < bytes.size()) {
        // The kernel may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write
        // to a closed peer into an error instead of a SIGPIPE that would end the process.
        ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return fd_ >= 0;
}

// Also true when the peer has closed, since end of stream counts as readable; bytes already in
// pending_ don't count.
bool RawConnection::readable() {
    pollfd p{fd_, POLLIN, 0};
    return fd_ >= 0 && poll(&p, 1, 0) > 0;
}

// Does one read at most; a timeout, a close and an error all give false.
bool RawConnection::fill(std::chrono::steady_clock::time_point deadline) {
    pollfd p{fd_, POLLIN, 0};
    if (fd_ < 0 || poll(&p, 1, millisLeft(deadline)) <= 0) return false;
    char chunk[16384];
    ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
    if (n <= 0) return false;
    pending_.append(chunk, static_cast<size_t>(n));
    return true;
}

std::optional<RawAnswer> RawConnection::answer(std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    size_t headEnd;
    while ((headEnd = pending_.find("\r\n\r\n")) == std::string::npos) {
        if (!fill(deadline)) return std::nullopt;
    }
    RawAnswer answer;
    std::string head = pending_.substr(0, headEnd);
    // In "HTTP/1.1 200 OK" the first space is at 8, so atoi starts at "200 OK" and stops after
    // 200.
    answer.status = std::atoi(head.c_str() + head.find(' ') + 1);
    size_t length = 0;
    size_t at = head.find("\r\n");
    while (at != std::string::npos) {
        size_t end = head.find("\r\n", at + 2);
        std::string line = head.substr(at + 2, end == std::string::npos ? std::string::npos : end - at - 2);
        size_t colon = line.find(':');
        if (colon != std::string::npos) {
            std::string name = lower(line.substr(0, colon));
            // For an empty value find_first_not_of gives npos; min brings it down to the line's
            // length, where substr returns "" instead of throwing.
            std::string value = line.substr(std::min(line.size(), line.find_first_not_of(' ', colon + 1)));
            if (name == "content-length") length = std::stoul(value);
            if (name == "content-type") answer.contentType = value;
            if (name == "connection") answer.closes = lower(value) == "close";
        }
        at = end;
    }
    // The 4 is the blank line's "\r\n\r\n": with headEnd 100 and length 5, it waits for 109 bytes.
    // On a timeout pending_ is left whole, so a later call can parse the same answer again.
    while (pending_.size() < headEnd + 4 + length) {
        if (!fill(deadline)) return std::nullopt;
    }
    answer.body = pending_.substr(headEnd + 4, length);
    pending_.erase(0, headEnd + 4 + length);
    return answer;
}

// One deadline covers all the answers; on a timeout or close, those complete so far are returned.
std::vector<RawAnswer> RawConnection::answers(size_t count, std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    std::vector<RawAnswer> all;
    while (all.size() < count) {
        auto next = answer(std::chrono::milliseconds(millisLeft(deadline)));
        if (!next) break;
        all.push_back(std::move(*next));
    }
    return all;
}

// A reset counts as closed too, as does a connection that was never made.
bool RawConnection::closedWithin(std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (fd_ >= 0) {
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, millisLeft(deadline)) <= 0) return false;
        char chunk[16384];
        ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
        if (n <= 0) return true;
    }
    return true;
}

// Each extra header must end in "\r\n", because the blank line that ends the head follows
// directly.
std::string rawPost(const std::string& path, const std::string& body, const std::string& extraHeaders) {
    return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n" +
           "Content-Length: " + std::to_string(body.size()) + "\r\n" + extraHeaders + "\r\n" + body;
}
