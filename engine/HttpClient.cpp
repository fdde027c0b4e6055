/*
 * Runs HTTP transfers on one worker thread around a curl multi handle and hands the results to the
 * main thread. send records a request under a fresh id and passes it to the worker, which drives
 * it alongside the others and posts a completion with that id to the main queue. The threads meet
 * in a mutex-guarded inbox, an atomic count and that queue, while the easy handles and their state
 * belong to the worker alone. A completion holds the delivery table weakly, so it does nothing
 * once the client is gone.
 */
#include "engine/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "engine/HttpDeliveries.h"
#include "engine/MainThreadQueue.h"

namespace pine {
namespace {

// A larger answer is refused rather than held in memory.
constexpr size_t kMaxBodyBytes = size_t{64} << 20;

void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
    uint64_t id = 0;
    HttpRequest request;
    HttpClient::Timeouts timeouts;
};

// What the worker keeps for one transfer while curl runs it.
struct Active {
    uint64_t id = 0;
    size_t maxBodyBytes = kMaxBodyBytes;
    std::string body;
    curl_slist* headers = nullptr;
    char error[CURL_ERROR_SIZE] = {};
    bool tooLarge = false;
};

// Called by curl for each piece of the body. With a limit of 100 and 90 bytes held, a piece of 10
// still fits and one of 20 ends the transfer; tooLarge lets finish tell this from other failures.
size_t collectBody(char* data, size_t size, size_t count, void* user) {
    auto* active = static_cast<Active*>(user);
    size_t bytes = size * count;
    if (active->body.size() + bytes > active->maxBodyBytes) {
        active->tooLarge = true;
        return 0;  // makes curl end the transfer with an error
    }
    active->body.append(data, bytes);
    return bytes;
}

long clampedMs(std::chrono::milliseconds ms) {
    // curl reads 0 as "no limit", which must never happen here.
    return static_cast<long>(std::max<std::chrono::milliseconds::rep>(1, ms.count()));
}

}  // namespace

struct HttpClient::Worker {
    Worker(MainThreadQueue& mainQueue, std::weak_ptr<Deliveries> to) : queue(mainQueue), deliveries(std::move(to)) {
        initCurlOnce();
        multi = curl_multi_init();
        if (!multi) throw std::runtime_error("curl_multi_init failed");
        // Started last, since run uses multi and the other members at once.
        thread = std::thread([this] { run(); });
    }

    ~Worker() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        curl_multi_wakeup(multi);
        thread.join();
        curl_multi_cleanup(multi);
    }

    void add(Transfer transfer) {
        // Counted before the worker can see it, or a quick transfer could lower the count first
        // and a waiter could find zero too early.
        ++transfers;
        {
            std::lock_guard lock(mutex);
            incoming.push_back(std::move(transfer));
        }
        curl_multi_wakeup(multi);
    }

    void run() {
        for (;;) {
            std::vector<Transfer> fresh;
            {
                std::lock_guard lock(mutex);
                if (stopping) break;
                // Only the swap happens under the lock, so add does not wait for network work.
                fresh.swap(incoming);
            }
            for (Transfer& t : fresh) begin(t);
            int running = 0;
            curl_multi_perform(multi, &running);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
                if (message->msg != CURLMSG_DONE) continue;
                CURL* easy = message->easy_handle;
                // Read before finish, because removing the handle from multi invalidates the
                // message.
                CURLcode code = message->data.result;
                finish(easy, code);
            }
            // Sleeps until a socket, a curl timer or a wakeup needs attention, one second at most.
            // A wakeup sent before the poll starts makes it return at once, so nothing added since
            // the swap is left waiting.
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        // Transfers cut off by stopping are freed without a completion.
        for (auto& [easy, state] : active) release(easy, *state);
        active.clear();
    }

    void begin(const Transfer& t) {
        CURL* easy = curl_easy_init();
        if (!easy) {
            HttpResponse failed;
            failed.error = "curl_easy_init failed";
            post(t.id, std::move(failed));
            return;
        }
        // On the heap, because curl keeps pointers to it and to its error buffer while the map
        // takes over ownership.
        auto state = std::make_unique<Active>();
        state->id = t.id;
        // A request can lower the limit but not raise it: 1000 stays 1000, and 100 MiB becomes 64
        // MiB.
        if (t.request.maxBodyBytes > 0) state->maxBodyBytes = std::min(t.request.maxBodyBytes, kMaxBodyBytes);
        for (const std::string& line : t.request.headers)
            state->headers = curl_slist_append(state->headers, line.c_str());
        curl_easy_setopt(easy, CURLOPT_URL, t.request.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // Keeps curl from using signals for timeouts, which would affect the whole multithreaded
        // process.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, clampedMs(t.timeouts.connect));
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, clampedMs(t.timeouts.total));
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, state->headers);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collectBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, state.get());
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, state->error);
        if (t.request.sentOnce) {
            // curl re-sends a request on its own only when a reused connection drops it.
            curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
            curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
        }
        if (t.request.method == HttpMethod::Post) {
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            // Set before the body is copied: curl then takes exactly this many bytes instead of
            // stopping at the first zero byte. The copy is needed because the transfer is gone
            // after this pass of run.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(t.request.body.size()));
            curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, t.request.body.c_str());
        } else {
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        }
        // Stored before the handle is added, so that finish can find it if adding fails.
        active.emplace(easy, std::move(state));
        if (curl_multi_add_handle(multi, easy) != CURLM_OK) finish(easy, CURLE_FAILED_INIT);
    }

    void finish(CURL* easy, CURLcode code) {
        auto it = active.find(easy);
        if (it == active.end()) return;
        Active& state = *it->second;
        HttpResponse response;
        // A 404 lands here too: a complete answer of whatever status leaves error empty. On
        // failure, status stays 0 and a partial body is dropped.
        if (code == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            response.status = status;
            response.body = std::move(state.body);
        } else if (state.tooLarge) {
            response.error = "the answer is larger than " + std::to_string(state.maxBodyBytes) + " bytes";
        } else {
            response.error = state.error[0] ? state.error : curl_easy_strerror(code);
        }
        // Copied out because erasing the entry destroys state.
        uint64_t id = state.id;
        release(easy, state);
        active.erase(it);
        post(id, std::move(response));
    }

    void release(CURL* easy, Active& state) {
        // The handle leaves multi before it is cleaned up, and the header list is freed last
        // because the handle refers to it until then.
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        curl_slist_free_all(state.headers);
        state.headers = nullptr;
    }

    // Hands a completion to the main thread; only then is the transfer over.
    void post(uint64_t id, HttpResponse response) {
        queue.post([to = deliveries, id, response = std::move(response)] {
            if (auto d = to.lock()) d->deliver(id, response);
        });
        // Lowered after queueing, so once waitForTransfers returns true the completions are
        // already in the main queue.
        --transfers;
        // Taken and let go, so a waiter between its check and its sleep cannot miss this.
        { std::lock_guard lock(endedMutex); }
        ended.notify_all();
    }

    bool waitForTransfers(std::chrono::steady_clock::time_point deadline) {
        std::unique_lock lock(endedMutex);
        return ended.wait_until(lock, deadline, [this] { return transfers.load() == 0; });
    }

    MainThreadQueue& queue;
    std::weak_ptr<Deliveries> deliveries;
    CURLM* multi = nullptr;
    std::mutex mutex;
    std::vector<Transfer> incoming;
    bool stopping = false;
    // Covers a transfer from add to post, including its time in incoming.
    std::atomic<size_t> transfers{0};
    std::mutex endedMutex;
    std::condition_variable ended;  // a transfer has ended
    std::map<CURL*, std::unique_ptr<Active>> active;  // worker thread only
    std::thread thread;
};

HttpClient::HttpClient(MainThreadQueue& queue)
    : deliveries_(std::make_shared<Deliveries>(this)), worker_(std::make_unique<Worker>(queue, deliveries_)) {}

HttpClient::~HttpClient() {
    // Joins the thread, so no further completion can be posted after this.
    worker_.reset();
    // Completions already queued find nothing to deliver to from here on.
    deliveries_.reset();
}

HttpHandle HttpClient::send(HttpRequest request, HttpCallback onDone) {
    auto slot = std::make_shared<HttpHandle::Slot>();
    slot->callback = std::move(onDone);
    uint64_t id = deliveries_->nextId++;
    if (onSend) onSend(request);
    // Stores its own copy of the request, since the next statement moves the original to the
    // worker.
    deliveries_->entries.emplace(id, Deliveries::Entry{request, slot});
    worker_->add({id, std::move(request), timeouts_});
    return HttpHandle(slot);
}

size_t HttpClient::pendingCount() const { return deliveries_->entries.size(); }

size_t HttpClient::transferCount() const { return worker_->transfers.load(); }

uint64_t HttpClient::deliveredCount() const { return deliveries_->delivered; }

bool HttpClient::waitForTransfers(std::chrono::steady_clock::time_point deadline) const {
    return worker_->waitForTransfers(deadline);
}

}  // namespace pine
