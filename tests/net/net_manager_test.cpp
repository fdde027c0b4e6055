/*
 * Tests NetManager from the list of fields it is given to the delegate call that ends a request.
 * execute() joins a page to the base URL, builds the form body from a null-terminated list of keys
 * and values, and posts it; settle() then lets the answer reach onSuccess or onFail. Requests too
 * long for the fixed area fail inside execute() without being sent. The base URL is shared by all
 * managers, and the last tests check which source supplies it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "NetFixture.h"
#include "engine/Director.h"
#include "engine/SettingsStore.h"
#include "common/KZSettingsKeys.h"
#include "net/NetManager.h"
#include "ScriptedServer.h"

namespace {

constexpr const char* kFormType = "application/x-www-form-urlencoded; charset=utf-8";

// Counts and stores what the manager reports, so a test can check that nothing came as well as
// what came.
struct Heard : NetManagerDelegate {
    void onSuccess(const std::string& answer) override { answers.push_back(answer); }
    void onFail() override { ++failures; }
    std::vector<std::string> answers;
    int failures = 0;
};

class NetManagerTest : public NetFixture {
protected:
    void SetUp() override {
        NetFixture::SetUp();
        NetManager::setBaseUrl(server.baseUrl());
        net.setDelegate(&heard);
    }

    ScriptedServer server;
    Heard heard;
    // Declared last, so the manager is destroyed before the delegate it points to.
    NetManager net;
};

struct BodyCase {
    const char* name;
    std::function<void(NetManager&)> send;
    std::string body;
};

void PrintTo(const BodyCase& c, std::ostream* out) { *out << c.name; }

class NetManagerBodyTest : public NetManagerTest, public ::testing::WithParamInterface<BodyCase> {};

// Values go into the body unescaped, so "+", "/" and "=" arrive as written: "ab+/c=" stays
// "ab+/c=".
TEST_P(NetManagerBodyTest, PostsTheFieldsVerbatimWithTheOneContentType) {
    server.answer("/Some/Page.jsp", 200, "{}");
    GetParam().send(net);
    ASSERT_TRUE(settle());
    auto received = server.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].path, "/Some/Page.jsp");
    EXPECT_EQ(received[0].contentType, kFormType);
    EXPECT_EQ(received[0].body, GetParam().body);
    EXPECT_EQ(heard.answers, std::vector<std::string>{"{}"});
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, NetManagerBodyTest,
    ::testing::Values(BodyCase{"NoParameters", [](NetManager& n) { n.execute("Some/Page.jsp", {nullptr}); }, ""},
                      BodyCase{"MemberAndCoin",
                               [](NetManager& n) {
                                   n.execute("Some/Page.jsp", {"MemberID", "ab+/c=", "Coin", "e+==", nullptr});
                               },
                               "MemberID=ab+/c=&Coin=e+=="},
                      BodyCase{"KeyWithoutValue",
                               [](NetManager& n) {
                                   // A null in the place of a value still writes the key and its
                                   // "=", then ends the list.
                                   n.execute("Some/Page.jsp", {"MemberID", nullptr});
                               },
                               "MemberID="},
                      BodyCase{"SecondKeyWithoutValue",
                               [](NetManager& n) {
                                   n.execute("Some/Page.jsp", {"A", "1", "B", nullptr});
                               },
                               "A=1&B="},
                      BodyCase{"NothingAfterTheNullEntry",
                               [](NetManager& n) {
                                   // A null in the place of a key ends the list, so the "B" after
                                   // it is not read.
                                   n.execute("Some/Page.jsp", {"A", "1", nullptr, "B"});
                               },
                               "A=1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NetManagerTest, ABodyFillingTheAreaIsSentAndOneByteMoreFailsUnsent) {
    server.answer("/P.jsp", 200, "{}");
    // "K=" plus the value and the terminator: 1024 bytes fit, 1025 do not.
    std::string fits(NetManager::kAreaSize - 3, 'v');
    std::string tooLong(NetManager::kAreaSize - 2, 'v');
    net.execute("P.jsp", {"K", fits.c_str(), nullptr});
    ASSERT_TRUE(settle());
    ASSERT_EQ(server.received().size(), 1u);
    EXPECT_EQ(server.received()[0].body, "K=" + fits);

    net.execute("P.jsp", {"K", tooLong.c_str(), nullptr});
    // Checked before settle(), because the failure comes from within execute(). Nothing is pending
    // then, and the server's count stays at the one request that fitted.
    EXPECT_EQ(heard.failures, 1) << "the failure is reported at once";
    EXPECT_EQ(director()->http().pendingCount(), 0u);
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.received().size(), 1u);
}

TEST_F(NetManagerTest, AUrlThatDoesNotFitFailsUnsent) {
    // Base URL and page together fill the area exactly and leave no room for the terminator. With
    // a base of 23 characters the page has 1001, making 1024 plus one; after pop_back() the total
    // with terminator is 1024 and fits.
    std::string page(NetManager::kAreaSize - NetManager::getBaseUrl().size(), 'p');
    net.execute(page.c_str(), {nullptr});
    // The failure is counted before the second post, whose page has no scripted answer; for that
    // one only its arrival is checked.
    EXPECT_EQ(heard.failures, 1);
    page.pop_back();
    net.execute(page.c_str(), {nullptr});
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.received().size(), 1u) << "one byte shorter, the URL fits";
}

struct AnswerCase {
    const char* name;
    int status;
    std::string body;
    bool success;
    // What the delegate should receive, which differs from body when zero bytes are dropped.
    std::string text;
};

void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.name; }

class NetManagerAnswerTest : public NetManagerTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(NetManagerAnswerTest, HandsOverTheBodyOfASuccessfulResponseOnly) {
    const AnswerCase& c = GetParam();
    server.answer("/P.jsp", c.status, c.body);
    net.execute("P.jsp", {nullptr});
    ASSERT_TRUE(settle());
    if (c.success) {
        EXPECT_EQ(heard.answers, std::vector<std::string>{c.text});
        EXPECT_EQ(heard.failures, 0);
    } else {
        EXPECT_TRUE(heard.answers.empty());
        EXPECT_EQ(heard.failures, 1);
    }
}

// The zero-byte case gives its length of 5, since a string built from the literal alone would stop
// after "a"; the delegate gets "abc". An empty body with status 200 is a success with empty text,
// while 404 and 500 fail whatever they carry.
INSTANTIATE_TEST_SUITE_P(Responses, NetManagerAnswerTest,
                         ::testing::Values(AnswerCase{"Ok", 200, "{\"result\":1}", true, "{\"result\":1}"},
                                           AnswerCase{"ZeroBytesDropped", 200, std::string("a\0b\0c", 5), true, "abc"},
                                           AnswerCase{"Empty", 200, "", true, ""},
                                           AnswerCase{"ServerError", 500, "{\"result\":1}", false, ""},
                                           AnswerCase{"NotFound", 404, "", false, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NetManagerTest, NoServerIsAFailure) {
    NetManager::setBaseUrl("http://127.0.0.1:1/");
    net.execute("P.jsp", {nullptr});
    ASSERT_TRUE(settle());
    EXPECT_EQ(heard.failures, 1);
}

TEST_F(NetManagerTest, StoppedCallbacksAndDestroyedManagersHearNothing) {
    server.answer("/P.jsp", 200, "{}");
    net.execute("P.jsp", {nullptr});
    net.execute("P.jsp", {nullptr});
    // This silences both requests already sent but does not withdraw them, which is why the server
    // still counts three posts with the one below.
    net.stopResponseCallBack();
    {
        Heard gone;
        auto doomed = std::make_unique<NetManager>();
        doomed->setDelegate(&gone);
        doomed->execute("P.jsp", {nullptr});
        // The manager goes before its delegate, and both are gone before settle() delivers. An
        // answer still bound to them would reach a dead object.
        doomed.reset();
    }
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.received().size(), 3u);
    EXPECT_TRUE(heard.answers.empty());
    EXPECT_EQ(heard.failures, 0);
}

// A second execute() on the same manager does not replace the first; both answers reach the
// delegate.
TEST_F(NetManagerTest, TwoRequestsInFlightBothDeliver) {
    server.answer("/P.jsp", 200, "{}");
    net.execute("P.jsp", {nullptr});
    net.execute("P.jsp", {nullptr});
    ASSERT_TRUE(settle());
    EXPECT_EQ(heard.answers.size(), 2u);
}

TEST_F(NetManagerTest, ADelegateThatThrowsGetsAFailureInstead) {
    struct Throws : Heard {
        // The exception must stay inside the manager, which turns it into onFail() on the same
        // delegate. The delegate is a local that net outlives, so settle() has to finish before
        // the test returns.
        void onSuccess(const std::string&) override { throw std::runtime_error("bad answer"); }
    } throws;
    server.answer("/P.jsp", 200, "{}");
    net.setDelegate(&throws);
    net.execute("P.jsp", {nullptr});
    ASSERT_TRUE(settle());
    EXPECT_EQ(throws.failures, 1);
}

// Where the posts go: a URL set here, else the settings store's, else the build's.
struct BaseUrlCase {
    const char* name;
    std::string chosen, setting, expected;
};

void PrintTo(const BaseUrlCase& c, std::ostream* out) { *out << c.name; }

class BaseUrlTest : public NetFixture, public ::testing::WithParamInterface<BaseUrlCase> {};

TEST_P(BaseUrlTest, ComesFromTheFirstPlaceThatNamesOne) {
    const BaseUrlCase& c = GetParam();
    // The choice is static and wins over the other sources, so an empty text is passed to clear it
    // in cases that test those.
    NetManager::setBaseUrl(c.chosen);
    // An empty setting is not written at all, so the first case runs without a stored value.
    if (!c.setting.empty()) pine::Director::getInstance()->settings().setText(KZSettingsKeys::ServerUrl, c.setting);
    EXPECT_EQ(NetManager::getBaseUrl(), c.expected);
}

// A usable setting needs http or https and a host, and gains a final slash if it has none. One
// with a space, a line break, non-ASCII letters or too many characters (621 in the last case) is
// passed over whole, and the build's URL is used.
INSTANTIATE_TEST_SUITE_P(
    Sources, BaseUrlTest,
    ::testing::Values(BaseUrlCase{"NothingButTheBuild", "", "", KZ_SERVER_URL},
                      BaseUrlCase{"TheSettingsStore", "", "http://game.example:8080/", "http://game.example:8080/"},
                      BaseUrlCase{"TheSettingsStoreOverHttps", "", "https://game.example/api/", "https://game.example/api/"},
                      BaseUrlCase{"ASettingWithoutItsSlash", "", "http://game.example:8080", "http://game.example:8080/"},
                      BaseUrlCase{"ChosenOverTheSettingsStore", "http://127.0.0.2:8080/", "http://game.example/",
                                  "http://127.0.0.2:8080/"},
                      BaseUrlCase{"AnotherScheme", "", "ftp://game.example/", KZ_SERVER_URL},
                      BaseUrlCase{"NoScheme", "", "game.example:8080/", KZ_SERVER_URL},
                      BaseUrlCase{"NoHost", "", "http://", KZ_SERVER_URL},
                      BaseUrlCase{"EmptyHost", "", "https:///Game/", KZ_SERVER_URL},
                      BaseUrlCase{"ASpace", "", "http://game example/", KZ_SERVER_URL},
                      BaseUrlCase{"ALineBreak", "", "http://game.example/\nX: y", KZ_SERVER_URL},
                      BaseUrlCase{"NotAscii", "", "http://게임.example/", KZ_SERVER_URL},
                      BaseUrlCase{"TooLong", "", "http://game.example/" + std::string(600, 'p') + "/", KZ_SERVER_URL}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NetManagerTest, PostsToTheServerTheSettingsStoreNames) {
    // SetUp chose the server's URL directly, which would hide the setting, so that choice is
    // cleared first.
    NetManager::setBaseUrl("");
    pine::Director::getInstance()->settings().setText(KZSettingsKeys::ServerUrl, server.baseUrl());
    server.answer("/Game/Quindle/Info.jsp", 200, "{}");
    net.execute("Game/Quindle/Info.jsp", {nullptr});
    ASSERT_TRUE(settle());
    ASSERT_EQ(server.received().size(), 1u);
    EXPECT_EQ(heard.answers, std::vector<std::string>{"{}"});
}

}  // namespace
