// The reference server's HTTP front end, over a real loopback connection: a client
// sends any bytes, then closes its side. The connection always ends, and what comes
// back is a run of whole HTTP/1.1 answers: one for each request the pages saw, in
// order, and at most one refusal, last, with a documented status and the JSON refusal.
// Each request the pages see is within the limits, with its path free of the query.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <chrono>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "FuzzCheck.h"
#include "HttpFrontEnd.h"
#include "ResultCodes.h"

namespace {

using namespace quindle::server;
namespace beast = boost::beast;
namespace http = beast::http;

constexpr HttpLimits kLimits{
    .maxBodyBytes = 512, .maxHeaderBytes = 1024, .maxConnections = 64, .idleTimeoutMs = 3000, .requestTimeoutMs = 3000};
// Far past both timeouts: a connection still open then never ends.
constexpr int kEndWithinMs = 8000;

// What the pages saw: each request answers "seen N", N counting from 1.
struct Seen {
    std::mutex mutex;
    std::vector<HttpExchange> exchanges;
};

struct Served {
    Seen seen;
    HttpFrontEnd front{kLimits, [this](const HttpExchange& exchange) {
                           std::lock_guard<std::mutex> lock(seen.mutex);
                           seen.exchanges.push_back(exchange);
                           return HttpAnswer{200, "text/plain", "seen " + std::to_string(seen.exchanges.size()), {}};
                       }};
    std::thread thread;

    Served() {
        std::string error;
        FUZZ_CHECK(front.bind("127.0.0.1", 0, &error), "the front end takes a loopback port");
        thread = std::thread([this] { front.serve(2); });
    }
    ~Served() {
        front.stop();
        thread.join();
    }
};

Served& served() {
    static Served server;
    return server;
}

// A signal (libFuzzer's timer) may interrupt the connect, which then goes on by itself.
bool connectTo(int fd, const sockaddr_in& address) {
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return true;
    if (errno != EINTR && errno != EINPROGRESS) {
        std::perror("connect");
        return false;
    }
    pollfd connecting{fd, POLLOUT, 0};
    while (::poll(&connecting, 1, kEndWithinMs) < 0)
        if (errno != EINTR) return false;
    int fault = 0;
    socklen_t length = sizeof fault;
    ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &fault, &length);
    if (fault != 0) std::fprintf(stderr, "connect: %s\n", std::strerror(fault));
    return fault == 0;
}

// Sends the bytes, closes the sending side and reads until the server closes. A
// refusal may come while bytes are still unread: the server's close then resets the
// connection, and the answer may be cut. *reset tells.
std::string exchangeBytes(const uint8_t* data, size_t size, bool* reset) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    FUZZ_CHECK(fd >= 0, "a socket opens");
    // Each closed connection waits a minute in TIME_WAIT, holding its pair of addresses:
    // from one address, hundreds of connections a second would run out of ports. So
    // each comes from the next of 65536 loopback addresses, with its port chosen when it
    // connects, among those free towards the server.
    static uint32_t next = 0;
    int late = 1;
    ::setsockopt(fd, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &late, sizeof late);
    sockaddr_in from{};
    from.sin_family = AF_INET;
    from.sin_addr.s_addr = htonl(0x7f010000u | (next++ & 0xffffu));
    FUZZ_CHECK(::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) == 0, "the client takes its address");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(served().front.port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    FUZZ_CHECK(connectTo(fd, address), "the client connects");
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);

    *reset = false;
    for (size_t sent = 0; sent < size;) {
        ssize_t n = ::send(fd, data + sent, size - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // the server refused and closed already
        sent += size_t(n);
    }
    ::shutdown(fd, SHUT_WR);

    std::string received;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kEndWithinMs);
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd waiting{fd, POLLIN, 0};
        int ready = ::poll(&waiting, 1, int(std::max<long>(0, left.count())));
        if (ready < 0 && errno == EINTR) continue;
        FUZZ_CHECK(ready > 0, "the server ends every connection in time");
        char chunk[4096];
        ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == ECONNRESET) {
            *reset = true;
            break;
        }
        FUZZ_CHECK(n >= 0, "the connection reads");
        if (n == 0) break;
        received.append(chunk, size_t(n));
    }
    ::close(fd);
    return received;
}

struct Answers {
    std::vector<http::response<http::string_body>> whole;
    bool cut = false;  // bytes left that make no whole answer
};

Answers parseAnswers(const std::string& bytes) {
    Answers answers;
    beast::string_view left(bytes);
    while (!left.empty()) {
        http::response_parser<http::string_body> parser;
        parser.eager(true);
        beast::error_code ec;
        size_t used = parser.put(boost::asio::buffer(left.data(), left.size()), ec);
        while (!ec && used > 0 && !parser.is_done() && used < left.size()) {
            left.remove_prefix(used);
            used = parser.put(boost::asio::buffer(left.data(), left.size()), ec);
        }
        if (ec || !parser.is_done()) {
            answers.cut = true;
            return answers;
        }
        left.remove_prefix(used);
        answers.whole.push_back(parser.release());
    }
    return answers;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::set<unsigned> refusals = {400, 413, 415, 417, 431, 503};
    Served& server = served();
    {
        std::lock_guard<std::mutex> lock(server.seen.mutex);
        server.seen.exchanges.clear();
    }
    bool reset = false;
    std::string received = exchangeBytes(data, size, &reset);
    Answers answers = parseAnswers(received);
    FUZZ_CHECK(!answers.cut || reset, "every answer arrives whole unless the connection was reset");

    std::vector<HttpExchange> seen;
    {
        std::lock_guard<std::mutex> lock(server.seen.mutex);
        seen = server.seen.exchanges;
    }
    for (const HttpExchange& exchange : seen) {
        FUZZ_CHECK(exchange.body.size() <= size_t(kLimits.maxBodyBytes), "the pages see no body past the limit");
        FUZZ_CHECK(exchange.path.find('?') == std::string::npos, "the pages see the path without its query");
        FUZZ_CHECK(!exchange.method.empty(), "the pages see a method");
    }

    size_t served200 = 0;
    for (size_t i = 0; i < answers.whole.size(); ++i) {
        const auto& answer = answers.whole[i];
        unsigned status = answer.result_int();
        FUZZ_CHECK(answer.version() == 10 || answer.version() == 11, "answers are HTTP/1.0 or 1.1");
        if (status == 100) continue;  // the go-ahead of an Expect: 100-continue
        if (status == 200) {
            ++served200;
            FUZZ_CHECK(answer.body() == "seen " + std::to_string(served200), "the pages' answers come in their order");
            continue;
        }
        FUZZ_CHECK(refusals.count(status) == 1, "a refusal has a documented status");
        FUZZ_CHECK(i + 1 == answers.whole.size(), "a refusal is the connection's last answer");
        FUZZ_CHECK(!answer.keep_alive(), "a refusal closes the connection");
        FUZZ_CHECK(answer.body() == "{\"result\":" + std::to_string(result::NotServed) + "}",
                   "a refusal answers the JSON refusal");
    }
    if (!reset) FUZZ_CHECK(served200 == seen.size(), "every request the pages saw is answered");
    else FUZZ_CHECK(served200 <= seen.size(), "no answer comes from nowhere");
    return 0;
}
