/*
 * Routes each HTTP exchange: a POST goes to the game pages, a GET to the browser page's files or
 * the pictures, and anything else is refused. The handler runs on several serving threads at once,
 * so what it reads, such as the web folder and the bound host and port, is set before serve() and
 * left alone afterwards. The expected order is serveWebPage() if wanted, then bind(), then
 * serve(), with stop() ending the loop.
 */
#include "GameServer.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <sstream>

#include "ResultCodes.h"

namespace quindle::server {
namespace {

constexpr const char* kJson = "application/json; charset=utf-8";
// Where the browser page lives, beside the game's pages.
constexpr std::string_view kWebPrefix = "/play";

// One writer for each serving thread: making one costs more than most answers.
std::string compactJson(const Json::Value& value) {
    thread_local const std::unique_ptr<Json::StreamWriter> writer = [] {
        Json::StreamWriterBuilder builder;
        builder["indentation"] = "";
        builder["emitUTF8"] = true;
        return std::unique_ptr<Json::StreamWriter>(builder.newStreamWriter());
    }();
    std::ostringstream text;
    writer->write(value, &text);
    return text.str();
}

HttpAnswer notServed(int status) {
    Json::Value answer(Json::objectValue);
    answer["result"] = result::NotServed;
    return {status, kJson, compactJson(answer), {}};
}

// A Host header that can only name a host and a port: anything else stays out of the URLs.
bool plainHost(const std::string& host) {
    // The brackets and colon let an IPv6 address with a port through; a slash, space or quote
    // fails the test.
    return !host.empty() && host.size() <= 255 && std::all_of(host.begin(), host.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '.' || c == '-' || c == ':' || c == '[' || c == ']';
    });
}

}  // namespace

// The pages keep references to config_ and *store_, so both are declared, and thus built, before
// them. http_ is declared after all of these and so destroyed before them, as its handler uses
// them.
GameServer::GameServer(ServerConfig config, std::unique_ptr<CoinStore> store)
    : config_(std::move(config)),
      store_(std::move(store)),
      pictures_(config_.pictures, config_.pictureFolder),
      pages_(config_, *store_),
      http_(config_.http, [this](const HttpExchange& exchange) { return answer(exchange); }) {}

GameServer::~GameServer() { stop(); }

std::string GameServer::pictureBase(const HttpExchange& exchange) const {
    // The configured URL wins; then the client's own Host, which names this server as the client
    // reaches it; then the bound address.
    if (!config_.publicBaseUrl.empty()) return config_.publicBaseUrl;
    std::string host = plainHost(exchange.host) ? exchange.host : host_ + ":" + std::to_string(port_);
    return "http://" + host + "/";
}

HttpAnswer GameServer::answer(const HttpExchange& exchange) {
    // Drops the leading slash: "/Apps/Apps.jsp" is looked up as "Apps/Apps.jsp".
    std::string name = exchange.path.empty() ? "" : exchange.path.substr(1);
    if (exchange.method == "POST") {
        auto answer = pages_.answer(name, exchange.body, pictureBase(exchange));
        if (!answer) return notServed(404);
        return {200, kJson, compactJson(*answer), {}};
    }
    if (exchange.method == "GET") {
        // The character after the prefix decides: "/play" and "/play/a.js" belong to the web page,
        // "/player" is looked up as a picture.
        if (webPage_ && exchange.path.starts_with(kWebPrefix) &&
            (exchange.path.size() == kWebPrefix.size() || exchange.path[kWebPrefix.size()] == '/'))
            return answerWebPage(exchange);
        auto png = pictures_.png(name);
        if (!png) return notServed(404);
        return {200, "image/png", std::move(*png), {}};
    }
    return notServed(405);
}

void GameServer::serveWebPage(std::filesystem::path folder) { webPage_.emplace(std::move(folder)); }

HttpAnswer GameServer::answerWebPage(const HttpExchange& exchange) const {
    if (exchange.path.size() == kWebPrefix.size()) {
        // Relative names in the page resolve against the folder, so it ends in "/".
        HttpAnswer moved{301, "", "", {}};
        moved.headers.emplace_back("Location", std::string(kWebPrefix) + "/");
        return moved;
    }
    std::string name = exchange.path.substr(kWebPrefix.size() + 1);
    auto file = webPage_->find(name, exchange.acceptEncoding.find("gzip") != std::string::npos);
    if (!file) return notServed(404);
    HttpAnswer answer{200, file->contentType, "", {}};
    // Names carry no version: browsers keep the files, but ask whether they changed.
    answer.headers = {{"Cache-Control", "no-cache"}, {"ETag", file->etag}, {"Vary", "Accept-Encoding"}};
    // The tag sent back matches, so the client's copy is current: it gets the headers and no body.
    if (exchange.ifNoneMatch == file->etag) {
        answer.status = 304;
        answer.contentType.clear();
        return answer;
    }
    if (!file->encoding.empty()) answer.headers.emplace_back("Content-Encoding", file->encoding);
    answer.body = std::move(file->body);
    return answer;
}

bool GameServer::bind(const Settings& settings, std::string* error) {
    threads_ = std::max(1, settings.threads);
    host_ = settings.host;
    if (!http_.bind(settings.host, settings.port, error)) return false;
    // Asked for only now: with port 0 the system has just chosen one.
    port_ = http_.port();
    return true;
}

void GameServer::serve() { http_.serve(threads_); }

bool GameServer::isServing() const { return http_.isServing(); }

void GameServer::stop() { http_.stop(); }

size_t GameServer::connections() const { return http_.connections(); }

}  // namespace quindle::server
