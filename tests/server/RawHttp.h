#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// An answer as it came over the wire.
struct RawAnswer {
    int status = 0;
    std::string contentType;
    std::string body;
    bool closes = false;  // "Connection: close"
};

// A loopback connection that sends bytes as they are: for the requests no ordinary
// client would send. Every wait is bounded by its time-out.
class RawConnection {
public:
    explicit RawConnection(int port);
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool connected() const { return fd_ >= 0; }
    // False once the server no longer takes bytes.
    bool send(std::string_view bytes);
    // Whether an answer (or the end) is waiting to be read, without waiting.
    bool readable();
    // The next `count` answers, fewer when the connection ends or the time runs out.
    std::vector<RawAnswer> answers(size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(5));
    std::optional<RawAnswer> answer(std::chrono::milliseconds timeout = std::chrono::seconds(5));
    // Whether the server ends the connection within `timeout`; what it sends is dropped.
    bool closedWithin(std::chrono::milliseconds timeout);

private:
    bool fill(std::chrono::steady_clock::time_point deadline);

    int fd_ = -1;
    std::string pending_;
};

// A POST of `body` with its length; `extraHeaders` are whole lines, each ending "\r\n".
std::string rawPost(const std::string& path, const std::string& body, const std::string& extraHeaders = "");
