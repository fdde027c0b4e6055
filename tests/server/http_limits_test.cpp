// The standalone server under hostile clients: every limit of its configuration holds,
// each refusal is a JSON answer, and others are still answered within the time-outs,
// with the server's memory bounded throughout.
#include <gtest/gtest.h>
#include <json/json.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "RawHttp.h"
#include "ResultCodes.h"
#include "ServerProcess.h"
#include "ServerTestSupport.h"

namespace {

using namespace std::chrono_literals;
using quindle::server::result::NotServed;

// Small enough for a test to cross each limit quickly. The idle time-out is the shorter of the
// two, so a client that sends a byte every 50 ms passes it and can be cut off by the request
// time-out alone.
constexpr const char* kLimits = R"({
  "http": {"maxBodyBytes": 4096, "maxHeaderBytes": 4096, "maxConnections": 2000,
           "idleTimeoutMs": 600, "requestTimeoutMs": 800},
  "coinLimits": {"maxCredit": 100, "callsPerMinute": 20}
})";
// Far below what the bodies and connections thrown at it would take if it held them
// (it serves in about 12 MiB); the sanitizers' own bookkeeping needs more.
#if defined(__SANITIZE_ADDRESS__)
constexpr long kMemoryBoundKiB = 512 * 1024;
#else
constexpr long kMemoryBoundKiB = 64 * 1024;
#endif
const std::string kInfo = "/Game/Quindle/Info.jsp";
const std::string kCoin = "/Game/Quindle/UpdateCoin.jsp";
const std::string kMemberInfo = "/Game/Quindle/MemberInfo.jsp";

// Room for a thousand connections and more in this process.
void raiseDescriptorLimit() {
    // Lifts the soft limit to the hard one, which needs no privilege. Child processes inherit
    // resource limits, so SetUp calls this before a test starts its server.
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
}

// Gives each test a real server process with a configuration and database of its own. Tests call
// start() first, then talk to the server through raw connections. TearDown adds two checks to
// whatever the test did: the server still answers an ordinary client within a second, and its peak
// memory stayed under the bound.
class HttpLimitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep runs side by side from sharing a database or a
        // configuration.
        folder = std::filesystem::temp_directory_path() /
                 ("quindle-limits-" + std::to_string(getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
        raiseDescriptorLimit();
    }

    void TearDown() override {
        // A server that gave no port has already failed the test in start(), so there is nothing
        // to probe.
        if (server && port > 0) {
            EXPECT_TRUE(answersPromptly()) << "still serving others";
            long peak = server->peakMemoryKiB();
            EXPECT_GT(peak, 0);
            EXPECT_LT(peak, kMemoryBoundKiB) << "the server's peak memory, KiB";
        }
        // The server is let go before its folder, which holds the database it has open.
        server.reset();
        std::filesystem::remove_all(folder);
    }

    void start(const std::string& configJson = kLimits) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the server process reads it.
        std::ofstream(folder / "config.json") << configJson;
        // Port 0 lets the system pick a free port, which waitForPort() then reports. With two
        // threads, a connection that tied up a thread would soon be noticed by the others.
        server = std::make_unique<ServerProcess>(std::vector<std::string>{
            "--port", "0", "--threads", "2", "--db", (folder / "members.db").string(), "--config",
            (folder / "config.json").string()});
        port = server->waitForPort();
        ASSERT_GT(port, 0);
    }

    // One request and its answer on a connection of its own.
    std::optional<RawAnswer> exchange(const std::string& request, std::chrono::milliseconds timeout = 5s) {
        RawConnection c(port);
        // An empty result covers both a request that could not be sent and an answer that did not
        // come in time, so callers test it before reading a status.
        if (!c.send(request)) return std::nullopt;
        return c.answer(timeout);
    }

    Json::Value post(const std::string& path, const std::string& body) {
        auto answer = exchange(rawPost(path, body));
        return answer ? parseJson(answer->body) : Json::Value();
    }

    int enter(const std::string& member) {
        // Serves two ends: the first call for a name creates the member, and later calls read the
        // balance without changing it. A missing answer is a null value, which reads as 0 and so
        // fails a comparison with 100.
        return post(kMemberInfo, "MemberID=" + b64(member) + "&Version=1")["Coin"].asInt();
    }

    // The game's first call, answered within a second.
    bool answersPromptly() {
        auto answer = exchange(rawPost(kInfo, ""), 1s);
        return answer && answer->status == 200 && parseJson(answer->body)["result"] == 1;
    }

    static void expectRefusal(const std::optional<RawAnswer>& answer, int status) {
        // ASSERT_TRUE returns from this helper before the empty answer could be dereferenced; the
        // macro needs a function that returns void.
        ASSERT_TRUE(answer) << "an answer, not a silent close";
        EXPECT_EQ(answer->status, status);
        EXPECT_EQ(answer->contentType, "application/json; charset=utf-8");
        EXPECT_EQ(parseJson(answer->body)["result"], NotServed) << answer->body;
    }

    std::filesystem::path folder;
    std::unique_ptr<ServerProcess> server;
    int port = 0;
};

// Pushes an oversized or unacceptable body in five forms and expects the refusal to come early, as
// JSON, followed by the close of the connection. The member entered first lets the last line show
// that no coin call got through.
TEST_F(HttpLimitsTest, AGigabyteBodyIsRefusedHoweverItArrives) {
    start();
    enter("m");
    const std::string megabyte(1 << 20, 'x');
    struct Case {
        const char* name;
        std::string head;
        bool chunked;
        int status;
    };
    const std::string coinHead = "POST " + kCoin + " HTTP/1.1\r\nHost: h\r\n";
    // The first length is 1 GiB. The gzip case declares 3000 bytes, under the 4096 allowed, so its
    // 415 is owed to the coding and not to the size.
    const Case cases[] = {
        {"with a length", coinHead + "Content-Length: 1073741824\r\n\r\n", false, 413},
        {"chunked", coinHead + "Transfer-Encoding: chunked\r\n\r\n", true, 413},
        {"compressed", coinHead + "Content-Encoding: gzip\r\nContent-Length: 3000\r\n\r\n", false, 415},
        {"with no length", coinHead + "\r\n", false, 400},
        {"coded but not chunked", coinHead + "Transfer-Encoding: gzip\r\n\r\n", false, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawConnection connection(port);
        ASSERT_TRUE(connection.send(c.head));
        // Up to a gigabyte, until the server answers or stops taking it.
        size_t sent = 0;
        // Chunk sizes are hexadecimal: 100000 is 1,048,576, exactly the megabyte that follows. The
        // framing is not counted in sent.
        std::string chunk = c.chunked ? "100000\r\n" + megabyte + "\r\n" : megabyte;
        while (sent < (size_t{1} << 30) && !connection.readable() && connection.send(chunk)) sent += megabyte.size();
        // The bound is loose because socket buffers on both sides can take in data before the
        // answer is seen here.
        EXPECT_LT(sent, size_t{64} << 20) << "refused long before the gigabyte";
        expectRefusal(connection.answer(), c.status);
        EXPECT_TRUE(connection.closedWithin(2s));
    }
    EXPECT_EQ(enter("m"), 100) << "nothing was applied";
}

TEST_F(HttpLimitsTest, MalformedRequestsGetAJsonAnswerWithTheirStatus) {
    start();
    struct Case {
        const char* name;
        std::string request;
        int status;
    };
    // Each request breaks one rule: the filler of 5000 characters alone passes the 4096 bytes
    // allowed for a head, and "zz" is no hexadecimal chunk size.
    const Case cases[] = {
        {"not HTTP", "HELLO THERE\r\n\r\n", 400},
        {"a head past its limit", rawPost(kInfo, "", "X-Filler: " + std::string(5000, 'a') + "\r\n"), 431},
        {"a broken chunk", "POST " + kInfo + " HTTP/1.1\r\nHost: h\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", 400},
        {"no such page", rawPost("/Game/Quindle/Nothing.jsp", ""), 404},
        {"no such picture", "GET /pictures/none.png HTTP/1.1\r\nHost: h\r\n\r\n", 404},
        {"another method", "PUT " + kInfo + " HTTP/1.1\r\nHost: h\r\nContent-Length: 0\r\n\r\n", 405},
        {"an expectation it cannot meet", rawPost(kInfo, "", "Expect: the-moon\r\n"), 417},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // exchange() opens a new connection for each case, so a refusal that closes its connection
        // cannot disturb the next one.
        expectRefusal(exchange(c.request), c.status);
    }
}

TEST_F(HttpLimitsTest, PipelinedRequestsAreAllAnsweredInTheirOrder) {
    start();
    ASSERT_EQ(enter("m"), 100);
    RawConnection connection(port);
    std::string burst;
    // Ten credits of 1 stay within the 20 calls a minute. Starting from 100, answer i must show
    // 101 + i, so the balances themselves prove the order; the closing read must then show 110.
    for (int i = 0; i < 10; ++i) burst += rawPost(kCoin, coinBody("m", "1"));
    burst += rawPost(kMemberInfo, "MemberID=" + b64("m") + "&Version=1");
    ASSERT_TRUE(connection.send(burst));
    auto answers = connection.answers(11);
    ASSERT_EQ(answers.size(), 11u);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(parseJson(answers[i].body)["Coin"], 101 + i) << i;
    EXPECT_EQ(parseJson(answers[10].body)["Coin"], 110);

    // A long burst on one connection, read only once it has all been sent.
    std::string reads;
    // Uses the Info page because it is no coin call, so 500 requests do not meet the coin rate
    // limit. The answers pile up unread while the burst is still being sent.
    for (int i = 0; i < 500; ++i) reads += rawPost(kInfo, "");
    ASSERT_TRUE(connection.send(reads));
    answers = connection.answers(500);
    ASSERT_EQ(answers.size(), 500u);
    for (const RawAnswer& a : answers) EXPECT_EQ(a.status, 200);
}

TEST_F(HttpLimitsTest, KeepsConnectionsAliveAndMeetsAnExpectedContinue) {
    start();
    RawConnection connection(port);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(connection.send(rawPost(kInfo, "")));
        auto answer = connection.answer();
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 200);
        // The same connection is used for all three rounds, so the server must neither close it
        // nor announce that it will.
        EXPECT_FALSE(answer->closes);
    }
    std::string body = "MemberID=" + b64("m") + "&Version=1";
    std::string request = rawPost(kMemberInfo, body, "Expect: 100-continue\r\n");
    // The body ends the request, so cutting off its length leaves the head with its blank line.
    // The body is held back until the interim 100 arrives; the real answer then follows on the
    // same connection.
    ASSERT_TRUE(connection.send(request.substr(0, request.size() - body.size())));
    auto goOn = connection.answer();
    ASSERT_TRUE(goOn);
    EXPECT_EQ(goOn->status, 100);
    ASSERT_TRUE(connection.send(body));
    auto entered = connection.answer();
    ASSERT_TRUE(entered);
    EXPECT_EQ(parseJson(entered->body)["Coin"], 100);
}

TEST_F(HttpLimitsTest, AThousandIdleConnectionsHoldUpNoOneAndAreClosed) {
    start();
    std::vector<std::unique_ptr<RawConnection>> idle;
    // A thousand is half of maxConnections, so the probes below still find room and any delay
    // would come from the idle connections themselves.
    for (int i = 0; i < 1000; ++i) {
        idle.push_back(std::make_unique<RawConnection>(port));
        ASSERT_TRUE(idle.back()->connected()) << i;
    }
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(answersPromptly()) << i;
    // The idle time-out is 0.6 s.
    for (auto& c : idle) EXPECT_TRUE(c->closedWithin(3s));
}

TEST_F(HttpLimitsTest, SlowHeadsAreCutOffAndHoldUpNoOne) {
    start();
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < 64; ++i) {
        slow.push_back(std::make_unique<RawConnection>(port));
        // The head stops inside a header line, without the blank line that would complete it, so
        // the server has no request to answer yet.
        slow.back()->send("POST " + kInfo + " HTTP/1.1\r\nHost: h\r\nX-Slow: ");
    }
    // One byte each every 50 ms: each time under the idle time-out, never a whole head.
    auto begin = std::chrono::steady_clock::now();
    int answered = 0;
    bool allCut = false;
    while (std::chrono::steady_clock::now() - begin < 3s && !allCut) {
        allCut = true;
        // send() stands on the left so that it runs for every connection in each pass. With allCut
        // first, one live connection would short-circuit the rest, which would then fall silent
        // and meet the idle time-out instead. allCut stays true only when each send of the pass
        // failed.
        for (auto& c : slow) allCut = !c->send("a") && allCut;
        // The probes are mixed in with the slow bytes, one a pass and eight at most, so they run
        // while the 64 unfinished heads are being fed.
        if (answered < 8 && answersPromptly()) ++answered;
        std::this_thread::sleep_for(50ms);
    }
    EXPECT_EQ(answered, 8);
    EXPECT_TRUE(allCut) << "the request time-out is 0.8 s";
    for (auto& c : slow) EXPECT_TRUE(c->closedWithin(2s));
}

TEST_F(HttpLimitsTest, ConnectionsPastTheLimitAreRefusedWithAnAnswer) {
    // This text replaces kLimits as a whole, so the other limits are the server's defaults here.
    start(R"({"http": {"maxConnections": 8}})");
    std::vector<std::unique_ptr<RawConnection>> held;
    for (int i = 0; i < 8; ++i) held.push_back(std::make_unique<RawConnection>(port));
    // A connect can succeed in the system's queue before the server accepts it. The pause lets the
    // server count all eight before the ninth arrives.
    std::this_thread::sleep_for(100ms);
    RawConnection extra(port);
    // Nothing was sent on this connection: the refusal comes for connecting at all.
    expectRefusal(extra.answer(), 503);
    held.clear();
    // Gives the server time to notice the closed connections; otherwise the probe in TearDown
    // could itself be refused for want of a place.
    std::this_thread::sleep_for(100ms);
}

TEST_F(HttpLimitsTest, ACreditPastTheLargestIsRefusedAndChangesNothing) {
    start();
    enter("m");
    EXPECT_EQ(post(kCoin, coinBody("m", "101"))["result"], quindle::server::result::CreditTooLarge);
    // Two thousand million still fits a 32-bit int, so it is refused as too large a credit and not
    // as an unreadable number.
    EXPECT_EQ(post(kCoin, coinBody("m", "2000000000"))["result"], quindle::server::result::CreditTooLarge);
    EXPECT_EQ(enter("m"), 100);
    // Exactly the largest credit is allowed: 100 + 100 = 200. The spend of 150 is larger than
    // maxCredit yet goes through, leaving 50.
    EXPECT_EQ(post(kCoin, coinBody("m", "100"))["Coin"], 200);
    EXPECT_EQ(post(kCoin, coinBody("m", "-150"))["Coin"], 50) << "spends are not limited by it";
}

TEST_F(HttpLimitsTest, CoinCallsPastTheRateAreRefusedAndChangeNothing) {
    start();
    enter("m");
    enter("other");
    for (int i = 0; i < 20; ++i) ASSERT_EQ(post(kCoin, coinBody("m", "1"))["result"], 1) << i;
    EXPECT_EQ(post(kCoin, coinBody("m", "1"))["result"], quindle::server::result::TooManyCoinCalls);
    // The share page draws on the same allowance as the coin page, so it is refused as well. The
    // balance stays at 100 + 20 = 120, without the share reward.
    EXPECT_EQ(post("/Game/Quindle/UpdateCoinFaceBookShare.jsp", coinBody("m", "15"))["result"],
              quindle::server::result::TooManyCoinCalls);
    EXPECT_EQ(enter("m"), 120);
    EXPECT_EQ(post(kCoin, coinBody("other", "1"))["Coin"], 101) << "each member has a rate of their own";
}

TEST_F(HttpLimitsTest, PictureUrlsComeFromThePublicBaseUrlNotFromTheHostHeader) {
    start(R"({"publicBaseUrl": "https://cdn.quindle.example/game",
              "apps": [{"AppIconUrl": "pictures/icon.png"}]})");
    auto list = [&](const std::string& host) {
        auto answer = exchange("POST /Apps/Apps.jsp HTTP/1.1\r\nHost: " + host +
                               "\r\nContent-Length: " + std::to_string(("PackageName=" + b64("p")).size()) +
                               "\r\n\r\nPackageName=" + b64("p"));
        return answer ? parseJson(answer->body)["List"][0]["AppIconUrl"].asString() : "";
    };
    // The configured base has no closing slash, and the answer has exactly one between it and the
    // picture's path. The host sent in the request appears nowhere.
    EXPECT_EQ(list("evil.example"), "https://cdn.quindle.example/game/pictures/icon.png");
}

TEST_F(HttpLimitsTest, WithoutAPublicBaseUrlAHostileHostHeaderStaysOutOfTheUrls) {
    start(R"({"apps": [{"AppIconUrl": "pictures/icon.png"}]})");
    auto icon = [&](const std::string& host) {
        std::string body = "PackageName=" + b64("p");
        auto answer = exchange("POST /Apps/Apps.jsp HTTP/1.1\r\nHost: " + host + "\r\nContent-Length: " +
                               std::to_string(body.size()) + "\r\n\r\n" + body);
        return answer ? parseJson(answer->body)["List"][0]["AppIconUrl"].asString() : "";
    };
    // A well-formed host, port included, is taken over into the URL. One with quotes and angle
    // brackets is dropped for the loopback address and the server's own port, so it cannot break
    // out of markup that shows the URL.
    EXPECT_EQ(icon("game.example:8080"), "http://game.example:8080/pictures/icon.png");
    EXPECT_EQ(icon("x\"/><script>"), "http://127.0.0.1:" + std::to_string(port) + "/pictures/icon.png");
}

}  // namespace
