/*
 * Runs an asynchronous HTTP server over one io context that several threads can drive. The accept
 * loop hands each connection to a Session, which waits for a first byte, reads the head, checks
 * it, reads the body, calls the handler and writes the answer, then waits again or closes. Each
 * step is started by the completion of the one before, so a session has one operation pending at a
 * time. A request the server will not take gets a short JSON refusal and its connection is closed.
 * bind() must succeed before serve(), and stop() makes serve() return.
 */
#include "HttpFrontEnd.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include "ResultCodes.h"

namespace quindle::server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using boost::system::error_code;

namespace {

constexpr const char* kJson = "application/json; charset=utf-8";
// What the socket is asked for at once; the buffer never holds more than a head and this.
constexpr size_t kReadChunk = 4096;
// A refusal is written within this, or the connection is dropped.
constexpr std::chrono::seconds kRefusalWriteTime{2};
constexpr std::chrono::milliseconds kAcceptRetry{50};

std::string refusalBody() { return "{\"result\":" + std::to_string(result::NotServed) + "}"; }

// Content-Encoding other than none: this server never inflates a body.
bool compressed(const http::fields& head) {
    auto it = head.find(http::field::content_encoding);
    return it != head.end() && !beast::iequals(it->value(), "identity");
}

// What the sessions share. Members are ordered so that sessions, which the io context
// may still hold when it is destroyed, outlive nothing they use.
struct Core {
    Core(HttpLimits l, HttpFrontEnd::Handler h) : limits(l), handler(std::move(h)), acceptor(io), retry(io) {}

    void accept();

    HttpLimits limits;
    HttpFrontEnd::Handler handler;
    std::atomic<size_t> open{0};
    std::atomic<bool> serving{false};
    asio::io_context io;
    tcp::acceptor acceptor;
    asio::steady_timer retry;
};

// One client connection. The pending operation's handler keeps it alive through
// shared_from_this(), so it is destroyed when a handler ends without starting another operation.
// Its socket runs on a strand, which keeps its handlers from running at the same time on two
// threads.
class Session : public std::enable_shared_from_this<Session> {
public:
    Session(tcp::socket socket, Core& owner)
        : stream_(std::move(socket)),
          owner_(owner),
          limits_(owner.limits),
          buffer_(limits_.maxHeaderBytes + kReadChunk) {
        ++owner_.open;
    }
    ~Session() { --owner_.open; }

    // Separate from the constructor because shared_from_this() needs a shared_ptr to exist
    // already.
    void start(bool full) {
        if (full) {
            // In Beast's numbering 11 is HTTP/1.1; no request has been read that could give a
            // version.
            refuse(http::status::service_unavailable, 11);
            return;
        }
        waitForRequest();
    }

private:
    // A connection costs a timer only while it waits: its first byte starts the request's own.
    void waitForRequest() {
        // Bytes left from the last read are the start of a pipelined request; waiting for the
        // socket could then wait in vain.
        if (buffer_.size() > 0) {
            readHead();
            return;
        }
        stream_.expires_after(std::chrono::milliseconds(limits_.idleTimeoutMs));
        stream_.async_read_some(buffer_.prepare(kReadChunk),
                                [self = shared_from_this()](error_code ec, size_t bytes) {
                                    if (ec) return self->close();
                                    self->buffer_.commit(bytes);
                                    self->readHead();
                                });
    }

    void readHead() {
        // A parser takes one message, so each request gets a new one.
        parser_.emplace();
        parser_->header_limit(static_cast<std::uint32_t>(limits_.maxHeaderBytes));
        parser_->body_limit(limits_.maxBodyBytes);
        // One deadline covers head and body together: no later read renews it, so a client sending
        // a byte now and then still runs out of time.
        stream_.expires_after(std::chrono::milliseconds(limits_.requestTimeoutMs));
        http::async_read_header(stream_, buffer_, *parser_, [self = shared_from_this()](error_code ec, size_t) {
            self->onHead(ec);
        });
    }

    void onHead(error_code ec) {
        if (ec) return refuseFault(ec);
        const auto& head = parser_->get();
        if (compressed(head)) return refuse(http::status::unsupported_media_type, head.version());
        bool hasLength = head.find(http::field::content_length) != head.end();
        bool hasCoding = head.find(http::field::transfer_encoding) != head.end();
        // A body that ends only with the connection cannot be told from the next request.
        if (hasCoding && !parser_->chunked()) return refuse(http::status::bad_request, head.version());
        if (head.method() == http::verb::post && !hasLength && !hasCoding)
            return refuse(http::status::bad_request, head.version());
        auto expect = head.find(http::field::expect);
        if (expect != head.end()) {
            if (!beast::iequals(expect->value(), "100-continue"))
                return refuse(http::status::expectation_failed, head.version());
            // With nothing left to read, as for a Content-Length of 0, there is no body to invite.
            if (!parser_->is_done()) return sendContinue(head.version());
        }
        readBody();
    }

    void sendContinue(unsigned version) {
        // A member, as the message must live until the write has finished.
        continue_.emplace(http::status::continue_, version);
        http::async_write(stream_, *continue_, [self = shared_from_this()](error_code ec, size_t) {
            if (ec) return self->close();
            self->readBody();
        });
    }

    void readBody() {
        http::async_read(stream_, buffer_, *parser_,
                         [self = shared_from_this()](error_code ec, size_t) { self->onRequest(ec); });
    }

    void onRequest(error_code ec) {
        if (ec) return refuseFault(ec);
        auto request = parser_->release();
        HttpExchange exchange;
        exchange.method = std::string(request.method_string());
        std::string_view target(request.target().data(), request.target().size());
        // Cuts the query: "/Apps/Apps.jsp?a=1" becomes "/Apps/Apps.jsp", and a target without "?"
        // stays whole.
        exchange.path = std::string(target.substr(0, target.find('?')));
        auto host = request.find(http::field::host);
        if (host != request.end()) exchange.host = std::string(host->value());
        auto encoding = request.find(http::field::accept_encoding);
        if (encoding != request.end()) exchange.acceptEncoding = std::string(encoding->value());
        auto etag = request.find(http::field::if_none_match);
        if (etag != request.end()) exchange.ifNoneMatch = std::string(etag->value());
        exchange.body = std::move(request.body());
        HttpAnswer answer;
        // The handler runs on the serving thread itself, which does nothing else until it returns.
        // An exception let out of here would leave io.run() and end that thread's loop.
        try {
            answer = owner_.handler(exchange);
        } catch (const std::exception&) {
            answer = {500, kJson, refusalBody(), {}};
        }
        response_.emplace(static_cast<http::status>(answer.status), request.version());
        if (!answer.contentType.empty()) response_->set(http::field::content_type, answer.contentType);
        for (const auto& [name, value] : answer.headers) response_->set(name, value);
        response_->body() = std::move(answer.body);
        response_->keep_alive(request.keep_alive());
        // Comes after the body is in place, as it works out Content-Length from it.
        response_->prepare_payload();
        write(request.keep_alive());
    }

    // What the parser could not take: the connection's bytes are out of step from here on.
    void refuseFault(error_code ec) {
        // The peer is gone, too slow or finished, or the operation was cancelled, so there is
        // nobody to answer.
        if (ec == beast::error::timeout || ec == http::error::end_of_stream || ec == asio::error::eof ||
            ec == asio::error::connection_reset || ec == asio::error::operation_aborted) {
            return close();
        }
        if (ec == http::error::body_limit) return refuse(http::status::payload_too_large, 11);
        if (ec == http::error::header_limit || ec == http::error::buffer_overflow)
            return refuse(http::status::request_header_fields_too_large, 11);
        refuse(http::status::bad_request, 11);
    }

    // Answers and then closes, since the unread rest of the request would otherwise be taken for
    // the next one.
    void refuse(http::status status, unsigned version) {
        response_.emplace(status, version);
        response_->set(http::field::content_type, kJson);
        response_->body() = refusalBody();
        response_->keep_alive(false);
        response_->prepare_payload();
        stream_.expires_after(kRefusalWriteTime);
        write(false);
    }

    void write(bool keepAlive) {
        // The client must take its answer in time too.
        if (keepAlive) stream_.expires_after(std::chrono::milliseconds(limits_.requestTimeoutMs));
        http::async_write(stream_, *response_, [self = shared_from_this(), keepAlive](error_code ec, size_t) {
            if (ec || !keepAlive) return self->close();
            // Frees the answer's body before a wait that may be long.
            self->response_.reset();
            self->waitForRequest();
        });
    }

    void close() {
        // Errors are ignored, as the peer may have gone already. Shutting down the sending side
        // first ends the stream in order after the answer.
        error_code ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
        stream_.close();
    }

    beast::tcp_stream stream_;
    Core& owner_;
    const HttpLimits& limits_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    std::optional<http::response<http::empty_body>> continue_;
    std::optional<http::response<http::string_body>> response_;
};

void Core::accept() {
    // One accept is pending at a time; the handler starts the next, on success at once and on an
    // error after the pause. The strand given here becomes the executor of the new socket.
    acceptor.async_accept(asio::make_strand(io), [this](error_code ec, tcp::socket socket) {
        if (ec == asio::error::operation_aborted || !acceptor.is_open()) return;
        if (ec) {
            // Out of descriptors and the like: try again a little later, without spinning.
            retry.expires_after(kAcceptRetry);
            retry.async_wait([this](error_code waited) {
                if (!waited) accept();
            });
            return;
        }
        error_code ignored;
        // Answers are small and sent whole: without this, Nagle waits for each ACK.
        socket.set_option(tcp::no_delay(true), ignored);
        // Read before the session adds itself: with a limit of 2 and 2 open, the third is refused.
        // A refused session counts too while it lasts.
        bool full = open.load() >= static_cast<size_t>(limits.maxConnections);
        std::make_shared<Session>(std::move(socket), *this)->start(full);
        accept();
    });
}

}  // namespace

struct HttpFrontEnd::Impl : Core {
    using Core::Core;
};

HttpFrontEnd::HttpFrontEnd(HttpLimits limits, Handler handler)
    : impl_(std::make_unique<Impl>(limits, std::move(handler))) {}

HttpFrontEnd::~HttpFrontEnd() { stop(); }

bool HttpFrontEnd::bind(const std::string& host, int port, std::string* error) {
    error_code ec;
    // Takes a numeric address only; a name such as "localhost" gives an error, as nothing is
    // resolved.
    auto address = asio::ip::make_address(host, ec);
    tcp::endpoint endpoint(address, static_cast<unsigned short>(port));
    auto& acceptor = impl_->acceptor;
    if (!ec) acceptor.open(endpoint.protocol(), ec);
    // Quick restarts may take the port back, but a second server may not share it.
    if (!ec) acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
    if (!ec) acceptor.bind(endpoint, ec);
    if (!ec) acceptor.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
        *error = "cannot listen on " + host + ":" + std::to_string(port) + ": " + ec.message();
        error_code ignored;
        acceptor.close(ignored);
        return false;
    }
    // Only queues the accept: its handler runs once serve() drives the io context.
    impl_->accept();
    return true;
}

int HttpFrontEnd::port() const {
    error_code ec;
    // Asks the socket, so a port requested as 0 comes back as the one chosen.
    auto endpoint = impl_->acceptor.local_endpoint(ec);
    return ec ? 0 : endpoint.port();
}

void HttpFrontEnd::serve(int threads) {
    impl_->serving = true;
    std::vector<std::thread> others;
    // The caller's thread is one of the number: 4 starts 3 more. The pending accept keeps run()
    // from returning for lack of work.
    for (int i = 1; i < threads; ++i) others.emplace_back([this] { impl_->io.run(); });
    impl_->io.run();
    for (std::thread& t : others) t.join();
    impl_->serving = false;
}

bool HttpFrontEnd::isServing() const { return impl_->serving; }

// Makes each run() return soon, without closing sessions or finishing their answers; sockets still
// open close when the io context is destroyed.
void HttpFrontEnd::stop() { impl_->io.stop(); }

size_t HttpFrontEnd::connections() const { return impl_->open; }

}  // namespace quindle::server
