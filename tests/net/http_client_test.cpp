/*
 * Tests the HTTP client over real local sockets, with transfers running in the background and
 * completions handed over on the main thread. A request passes through two stages: its transfer
 * ends, then its completion waits in the MainThreadQueue until runPending() delivers it.
 * transferCount() covers the first stage and pendingCount() both, so transfersEnd() waits without
 * delivering while deliverAll() also runs the queue. The tests cover limits, time-outs, connection
 * reuse, re-sending, cancelling and destruction with requests still open. The last one repeats the
 * destruction check for the client owned by the Director.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include "AnswerDroppingProxy.h"
#include "ScriptedServer.h"
#include "engine/Director.h"
#include "engine/HttpClient.h"
#include "engine/MainThreadQueue.h"

namespace {

using namespace std::chrono_literals;

class HttpClientTest : public ::testing::Test {
protected:
    // Runs the main-thread queue until every request sent has been delivered; false
    // when that takes more than `seconds` of real time.
    bool deliverAll(double seconds = 15) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            // The queue runs before the count is checked, because a finished request stays pending
            // until its completion has run here.
            queue.runPending();
            if (client->pendingCount() == 0) return true;
            std::this_thread::sleep_for(1ms);
        }
        return false;
    }

    bool transfersEnd(std::chrono::milliseconds within = 15s) {
        return client->waitForTransfers(std::chrono::steady_clock::now() + within);
    }

    pine::HttpRequest post(const std::string& path, const std::string& body) {
        pine::HttpRequest request;
        request.method = pine::HttpMethod::Post;
        // The base URL ends in a slash, so paths are given without a leading one: "echo" arrives
        // at the server as "/echo".
        request.url = server.baseUrl() + path;
        request.headers = {"Content-Type: text/plain"};
        request.body = body;
        return request;
    }

    // Holds a handler's answer back until opened; it outlives the server, whose
    // handlers may still be waking from it when a test ends.
    struct Gate {
        void wait(std::chrono::seconds atMost) {
            std::unique_lock lock(mutex);
            // The predicate makes a wait that starts after release() return at once and ignores
            // spurious wake-ups. The time limit keeps a handler from hanging when a test fails
            // before opening the gate.
            opened.wait_for(lock, atMost, [this] { return open; });
        }
        void release() {
            {
                std::lock_guard lock(mutex);
                open = true;
            }
            opened.notify_all();
        }
        std::mutex mutex;
        std::condition_variable opened;
        bool open = false;
    } gate;
    // Members are destroyed in reverse order, so this order matters: the client goes first, then
    // the queue it was given, then the server, and the gate last.
    ScriptedServer server;
    pine::MainThreadQueue queue;
    std::unique_ptr<pine::HttpClient> client = std::make_unique<pine::HttpClient>(queue);
};

TEST_F(HttpClientTest, CompletionsArriveOnlyWhenTheMainThreadRunsItsQueue) {
    server.answer("/echo", 201, "made");
    std::vector<pine::HttpResponse> responses;
    auto mainThread = std::this_thread::get_id();
    client->send(post("echo", "hello"), [&](const pine::HttpResponse& r) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        responses.push_back(r);
    });
    ASSERT_TRUE(transfersEnd());
    EXPECT_TRUE(responses.empty()) << "nothing before the queue runs";
    // The transfer is over, yet the request counts as pending until its completion has run.
    EXPECT_EQ(client->pendingCount(), 1u);
    queue.runPending();
    ASSERT_EQ(responses.size(), 1u);
    EXPECT_EQ(responses[0].status, 201);
    EXPECT_TRUE(responses[0].succeeded());
    EXPECT_EQ(responses[0].body, "made");
    EXPECT_EQ(client->pendingCount(), 0u);
    ASSERT_EQ(server.received().size(), 1u);
    EXPECT_EQ(server.received()[0].body, "hello");
}

TEST_F(HttpClientTest, WaitingForTransfersEndsWithTheLastOneOrAtTheDeadline) {
    server.handle("/held", [&](const httplib::Request&, httplib::Response& response) {
        gate.wait(10s);
        response.status = 200;
    });
    server.answer("/quick", 200, "");
    // This request ends but is not delivered, as transfersEnd() does not run the queue. It is the
    // first of the two still pending further down.
    client->send(post("quick", ""), nullptr);
    ASSERT_TRUE(transfersEnd());
    client->send(post("held", ""), nullptr);
    EXPECT_FALSE(transfersEnd(50ms)) << "the answer is still held back";
    EXPECT_EQ(client->transferCount(), 1u);
    // The gate opens from another thread, so the wait below is already under way or about to start
    // when the answer is released. The thread must be joined before the test returns.
    std::thread releaser([&] {
        std::this_thread::sleep_for(20ms);
        gate.release();
    });
    EXPECT_TRUE(transfersEnd());
    releaser.join();
    EXPECT_EQ(client->transferCount(), 0u);
    EXPECT_EQ(client->pendingCount(), 2u) << "ended, and waiting for the main thread";
    queue.runPending();
    EXPECT_EQ(client->pendingCount(), 0u);
}

TEST_F(HttpClientTest, GetFetchesWithoutABody) {
    server.answer("/pictures/a.png", 200, "PNG");
    // No method is set, so this also pins GET as the default.
    pine::HttpRequest request;
    request.url = server.baseUrl() + "pictures/a.png";
    std::string body;
    client->send(request, [&](const pine::HttpResponse& r) { body = r.body; });
    ASSERT_TRUE(deliverAll());
    EXPECT_EQ(body, "PNG");
    EXPECT_EQ(server.received().at(0).method, "GET");
}

TEST_F(HttpClientTest, AnAnswerLongerThanTheRequestsLimitFailsAsIfNoneCame) {
    server.answer("/big", 200, std::string(5000, 'x'));
    std::vector<pine::HttpResponse> responses;
    // The limit is inclusive: the 5000-byte answer fails at 4999 and passes at 5000. A failed one
    // gives status 0 and an empty body, so no partial text reaches the caller.
    for (size_t limit : {size_t{4999}, size_t{5000}, size_t{0}}) {
        pine::HttpRequest request;
        request.url = server.baseUrl() + "big";
        request.maxBodyBytes = limit;
        client->send(request, [&](const pine::HttpResponse& r) { responses.push_back(r); });
        ASSERT_TRUE(deliverAll());
    }
    ASSERT_EQ(responses.size(), 3u);
    EXPECT_EQ(responses[0].status, 0);
    EXPECT_EQ(responses[0].body, "");
    EXPECT_NE(responses[0].error.find("larger than 4999 bytes"), std::string::npos) << responses[0].error;
    EXPECT_EQ(responses[1].body.size(), 5000u);
    EXPECT_EQ(responses[2].body.size(), 5000u) << "0: the client's own limit";
}

TEST_F(HttpClientTest, RequestsGoOutAtOnceNotOneAfterAnother) {
    // Each answer waits until all three requests have arrived: a client that sent
    // them one after another would see the first one give up.
    std::mutex mutex;
    std::condition_variable all;
    int arrived = 0;
    server.handle("/together", [&](const httplib::Request&, httplib::Response& response) {
        std::unique_lock lock(mutex);
        ++arrived;
        all.notify_all();
        // wait_for returns the predicate's value, so 503 means that fewer than three requests had
        // arrived after five seconds. Waiting releases the lock, which lets the other handlers
        // count themselves.
        response.status = all.wait_for(lock, 5s, [&] { return arrived >= 3; }) ? 200 : 503;
    });
    std::vector<long> statuses;
    for (int i = 0; i < 3; ++i) {
        // Completions run one at a time on the main thread, so the vector needs no lock.
        client->send(post("together", ""), [&](const pine::HttpResponse& r) { statuses.push_back(r.status); });
    }
    ASSERT_TRUE(deliverAll());
    EXPECT_EQ(statuses, (std::vector<long>{200, 200, 200}));
}

TEST_F(HttpClientTest, ConnectionsAreReused) {
    server.answer("/again", 200, "");
    for (int i = 0; i < 4; ++i) {
        client->send(post("again", ""), nullptr);
        // Each request is delivered before the next is sent, so an idle connection is there to be
        // reused. The server sees the client's port, and a new connection would normally add
        // another port to the set.
        ASSERT_TRUE(deliverAll());
    }
    std::set<int> ports;
    for (const auto& r : server.received()) ports.insert(r.remotePort);
    EXPECT_EQ(ports.size(), 1u) << "four requests in a row over one connection";
}

TEST_F(HttpClientTest, ARequestSentOnceIsNeverSentAgainWhenItsAnswerIsLost) {
    server.answer("/read", 200, "");
    server.answer("/change", 200, "done");
    for (bool sentOnce : {false, true}) {
        SCOPED_TRACE(sentOnce ? "sent once" : "ordinary");
        // A new proxy for each round starts the arrival counts at zero.
        AnswerDroppingProxy proxy(server.port(), {"/change"});
        auto viaProxy = [&](const std::string& path) {
            pine::HttpRequest request = post(path, "x");
            request.url = proxy.baseUrl() + path;
            return request;
        };
        // This request leaves an open connection behind. The next one must travel over it, because
        // curl repeats a request only when a reused connection drops before any answer came.
        client->send(viaProxy("read"), nullptr);
        ASSERT_TRUE(deliverAll());
        pine::HttpRequest change = viaProxy("change");
        // With the flag set, the request must arrive once even if its connection is lost, which
        // matters for requests that change something on the server. Without it the second arrival
        // is dropped too, so both rounds end with status 0.
        change.sentOnce = sentOnce;
        pine::HttpResponse response;
        client->send(change, [&](const pine::HttpResponse& r) { response = r; });
        ASSERT_TRUE(deliverAll());
        EXPECT_EQ(response.status, 0) << "the answer was lost";
        if (sentOnce) {
            EXPECT_EQ(proxy.arrivals("/change"), 1);
        } else {
            EXPECT_EQ(proxy.arrivals("/change"), 2) << "curl re-sends a request its reused connection dropped";
        }
        client->send(viaProxy("read"), nullptr);
        ASSERT_TRUE(deliverAll());
        EXPECT_EQ(proxy.arrivals("/read"), 2) << "ordinary requests still go out";
    }
}

TEST_F(HttpClientTest, ACancelledRequestDeliversNowhereButIsStillObserved) {
    server.answer("/late", 200, "x");
    int heard = 0;
    int observed = 0;
    // The observer hears of every delivery, cancelled or not. cancel() only detaches the
    // completion; the request still runs its course and leaves the pending count.
    client->onDeliver = [&](const pine::HttpRequest&, const pine::HttpResponse&) { ++observed; };
    pine::HttpHandle handle = client->send(post("late", ""), [&](const pine::HttpResponse&) { ++heard; });
    EXPECT_TRUE(handle.listening());
    handle.cancel();
    EXPECT_FALSE(handle.listening());
    ASSERT_TRUE(deliverAll());
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(observed, 1);
}

TEST_F(HttpClientTest, NoServerEndsWithoutAStatus) {
    pine::HttpRequest request;
    request.url = "http://127.0.0.1:1/nothing";
    pine::HttpResponse response;
    // Starting from -1 proves that the 0 checked below was written by the completion and is not a
    // default.
    response.status = -1;
    client->send(request, [&](const pine::HttpResponse& r) { response = r; });
    ASSERT_TRUE(deliverAll());
    EXPECT_EQ(response.status, 0);
    EXPECT_FALSE(response.succeeded());
    EXPECT_FALSE(response.error.empty());
}

TEST_F(HttpClientTest, ASilentServerEndsInATimeOut) {
    SilentServer silent;
    // Both limits are far below the 15 seconds deliverAll() allows, so the client's own time-out
    // ends the request. The optional tells a completion with status 0 from none at all.
    client->setTimeouts({200ms, 300ms});
    pine::HttpRequest request;
    request.url = silent.baseUrl() + "never";
    std::optional<pine::HttpResponse> response;
    client->send(request, [&](const pine::HttpResponse& r) { response = r; });
    ASSERT_TRUE(deliverAll());
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, 0);
}

TEST_F(HttpClientTest, DestroyingTheClientDropsWhatIsInFlight) {
    server.handle("/slow", [&](const httplib::Request&, httplib::Response&) { gate.wait(5s); });
    server.answer("/fast", 200, "");
    int heard = 0;
    client->send(post("fast", ""), [&](const pine::HttpResponse&) { ++heard; });
    client->send(post("slow", ""), [&](const pine::HttpResponse&) { ++heard; });
    // Waits, for a bounded time, until the server has both requests, without running the queue.
    // The client is then destroyed while one answer is held back and the other may already be
    // queued; the runPending() afterwards would expose a completion that survived.
    for (int i = 0; i < 5000 && server.received().size() < 2; ++i) std::this_thread::sleep_for(1ms);
    client.reset();
    gate.release();
    queue.runPending();
    EXPECT_EQ(heard, 0) << "a completion queued before the client died is dropped too";
}

}  // namespace

namespace {

TEST(DirectorHttpTest, DestroyingTheDirectorEndsItsClientWithNothingDeliveredAfter) {
    // Starts from a new director, so nothing left by an earlier test is in its client or queue.
    pine::Director::destroyInstance();
    ScriptedServer server;
    server.answer("/x", 200, "");
    int heard = 0;
    pine::HttpRequest request;
    request.url = server.baseUrl() + "x";
    pine::HttpClient& http = pine::Director::getInstance()->http();
    EXPECT_EQ(&http, &pine::Director::getInstance()->http()) << "one client, owned by the director";
    http.send(request, [&](const pine::HttpResponse&) { ++heard; });
    // No frame is stepped while waiting, so the finished request's completion stays undelivered
    // when the director goes.
    for (int i = 0; i < 10000 && http.transferCount() > 0; ++i) std::this_thread::sleep_for(1ms);
    // The http reference is dead from here on. The frame stepped next belongs to a newly created
    // director, which must not deliver the old completion.
    pine::Director::destroyInstance();
    pine::Director::getInstance()->stepFrame();
    pine::Director::destroyInstance();
    EXPECT_EQ(heard, 0);
}

}  // namespace
