// The HTTP client in the browser: each request is one fetch of the page's own
// origin, completed by the browser's event loop and delivered on the next frame,
// as the desktop client delivers its worker's completions.
#include "engine/HttpClient.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <utility>

#include "engine/HttpDeliveries.h"
#include "engine/MainThreadQueue.h"

namespace pine {
namespace {

// A larger answer is refused rather than handed on.
constexpr size_t kMaxBodyBytes = size_t{64} << 20;

// "Name: value" as the two strings fetch wants.
std::pair<std::string, std::string> splitHeader(const std::string& line) {
    size_t colon = line.find(':');
    if (colon == std::string::npos) return {line, ""};
    size_t value = line.find_first_not_of(' ', colon + 1);
    return {line.substr(0, colon), value == std::string::npos ? "" : line.substr(value)};
}

}  // namespace

// What the browser is still fetching. A fetch that ends after the client has gone
// finds the worker expired and delivers nothing.
struct HttpClient::Worker : std::enable_shared_from_this<HttpClient::Worker> {
    struct Active {
        uint64_t id = 0;
        std::weak_ptr<Worker> worker;
        std::string url;
        std::string body;  // fetch reads it when it sends
        std::vector<std::string> headerTexts;
        std::vector<const char*> headers;  // name, value, ..., null
    };

    Worker(MainThreadQueue& mainQueue, std::weak_ptr<Deliveries> to) : queue(mainQueue), deliveries(std::move(to)) {}

    void add(uint64_t id, const HttpRequest& request, Timeouts timeouts) {
        auto* active = new Active{id, weak_from_this(), request.url, request.body, {}, {}};
        for (const std::string& line : request.headers) {
            auto [name, value] = splitHeader(line);
            active->headerTexts.push_back(std::move(name));
            active->headerTexts.push_back(std::move(value));
        }
        for (const std::string& text : active->headerTexts) active->headers.push_back(text.c_str());
        active->headers.push_back(nullptr);

        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        std::strcpy(attr.requestMethod, request.method == HttpMethod::Post ? "POST" : "GET");
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        attr.requestHeaders = active->headers.data();
        if (request.method == HttpMethod::Post) {
            attr.requestData = active->body.data();
            attr.requestDataSize = active->body.size();
        }
        // The browser has no separate connect limit: the whole exchange gets the larger one.
        attr.timeoutMSecs = static_cast<unsigned>(std::max<long long>(1, std::max(timeouts.connect, timeouts.total).count()));
        attr.userData = active;
        attr.onsuccess = finished;
        attr.onerror = finished;
        ++transfers;
        emscripten_fetch(&attr, active->url.c_str());
    }

    static void finished(emscripten_fetch_t* fetch) {
        std::unique_ptr<Active> active(static_cast<Active*>(fetch->userData));
        HttpResponse response;
        // Status 0 is a refused, cut or timed-out exchange; fetch_close reports (unsigned) -1.
        long status = fetch->status == 0xFFFF ? 0 : fetch->status;
        if (status == 0) {
            response.error = fetch->statusText[0] ? fetch->statusText : "no answer came";
        } else if (static_cast<size_t>(fetch->numBytes) > kMaxBodyBytes) {
            response.error = "the answer is larger than " + std::to_string(kMaxBodyBytes) + " bytes";
        } else {
            response.status = status;
            response.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
        }
        emscripten_fetch_close(fetch);
        if (auto worker = active->worker.lock()) worker->post(active->id, std::move(response));
    }

    // Hands a completion to the next frame; only then is the transfer over.
    void post(uint64_t id, HttpResponse response) {
        queue.post([to = deliveries, id, response = std::move(response)] {
            if (auto d = to.lock()) d->deliver(id, response);
        });
        --transfers;
    }

    MainThreadQueue& queue;
    std::weak_ptr<Deliveries> deliveries;
    size_t transfers = 0;
};

HttpClient::HttpClient(MainThreadQueue& queue)
    : deliveries_(std::make_shared<Deliveries>(this)), worker_(std::make_shared<Worker>(queue, deliveries_)) {}

HttpClient::~HttpClient() {
    worker_.reset();
    deliveries_.reset();
}

HttpHandle HttpClient::send(HttpRequest request, HttpCallback onDone) {
    auto slot = std::make_shared<HttpHandle::Slot>();
    slot->callback = std::move(onDone);
    uint64_t id = deliveries_->nextId++;
    if (onSend) onSend(request);
    deliveries_->entries.emplace(id, Deliveries::Entry{request, slot});
    worker_->add(id, request, timeouts_);
    return HttpHandle(slot);
}

size_t HttpClient::pendingCount() const { return deliveries_->entries.size(); }

size_t HttpClient::transferCount() const { return worker_->transfers; }

// Fetches end only when the browser's event loop runs, which waiting here would block:
// the caller hands control back instead (the driven page's settle does).
bool HttpClient::waitForTransfers(std::chrono::steady_clock::time_point) const { return worker_->transfers == 0; }

uint64_t HttpClient::deliveredCount() const { return deliveries_->delivered; }

}  // namespace pine
