/*
 * Tests the server embedded in the test's own process, through real HTTP on loopback. Each test
 * starts it with a configuration text, opens clients on the port it reports and posts pages as the
 * game does, then compares the JSON or the picture bytes that come back. The fixture owns one
 * server at a time, and clients made by client() are tied to the port of the server that was
 * running then. The heaviest test sets many clients on one member to show that balance changes do
 * not get lost or overdraw.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <json/json.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "EmbeddedServer.h"
#include "ResultCodes.h"
#include "ServerTestSupport.h"
#include "engine/Files.h"
#include "engine/Image.h"

namespace {

using namespace quindle::server;

class HttpServerTest : public ::testing::Test {
protected:
    void start(const std::string& configJson, int threads = 8, const std::string& pictureFolder = {}) {
        EmbeddedServer::Options options;
        options.configJson = configJson;
        options.threads = threads;
        options.pictureFolder = pictureFolder;
        std::string error;
        server = EmbeddedServer::start(options, &error);
        // A failed start returns from this helper alone, with the server's own message in the
        // output; server is then null.
        ASSERT_TRUE(server) << error;
    }

    httplib::Client client() {
        // Each call makes a separate client, so threads can have one each instead of sharing a
        // connection.
        httplib::Client c("127.0.0.1", server->port());
        c.set_connection_timeout(10);
        c.set_read_timeout(10);
        return c;
    }

    // The answer of a page as the game posts it; null when no answer came.
    Json::Value post(httplib::Client& c, const std::string& page, const std::string& body) {
        auto response = c.Post(("/" + page).c_str(), body, "application/x-www-form-urlencoded; charset=utf-8");
        // Any failure becomes a null value. Indexing it gives null again, so an expected number
        // fails to match and the test need not check each answer first.
        if (!response || response->status != 200) return Json::Value();
        return parseJson(response->body);
    }

    std::unique_ptr<EmbeddedServer> server;
};

TEST_F(HttpServerTest, ServesThePagesAsJsonOnLoopback) {
    start("");
    EXPECT_EQ(server->baseUrl(), "http://127.0.0.1:" + std::to_string(server->port()) + "/");
    auto c = client();
    auto response = c.Post("/Game/Quindle/Info.jsp", "", "application/x-www-form-urlencoded; charset=utf-8");
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, 200);
    EXPECT_EQ(response->get_header_value("Content-Type"), "application/json; charset=utf-8");
    EXPECT_EQ(parseJson(response->body)["result"], 1);
    auto missing = c.Post("/Game/Quindle/Nothing.jsp", "", "text/plain");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);
}

TEST_F(HttpServerTest, PicturesOfItsFolderAreServedAsTheyAre) {
    start("", 8, QUINDLE_ASSET_DIR);
    auto c = client();
    Json::Value apps = post(c, "Apps/Apps.jsp", "PackageName=" + b64("p"))["List"];
    std::string path = "/" + apps[0]["AppIconUrl"].asString().substr(server->baseUrl().size());
    auto picture = c.Get(path.c_str());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->status, 200);
    auto file = pine::readFile(std::string(QUINDLE_ASSET_DIR) + path);
    ASSERT_TRUE(file) << path;
    // Compares every byte with the file on disk, so a picture that was decoded and encoded anew
    // would not pass.
    EXPECT_EQ(picture->body, std::string(file->begin(), file->end()));

    // A picture the configuration names but the folder lacks is drawn at its field's size.
    server.reset();
    start(R"({"apps":[{"AppIconUrl":"pictures/not_in_the_folder.png"}]})", 8, QUINDLE_ASSET_DIR);
    // The second server may listen on another port, so the first client is of no use any more.
    auto c2 = client();
    auto drawn = c2.Get("/pictures/not_in_the_folder.png");
    ASSERT_TRUE(drawn);
    auto image = pine::decodePng(std::vector<uint8_t>(drawn->body.begin(), drawn->body.end()));
    ASSERT_TRUE(image);
    // The missing picture is named as an AppIconUrl, and 108 is the width that icons get in the
    // advertisement list too.
    EXPECT_EQ(image->width, 108);
}

TEST_F(HttpServerTest, ServesThePicturesItsListsName) {
    start("");
    auto c = client();
    Json::Value ads = post(c, "AppsADS/AppsADS.jsp", "PackageName=" + b64("p"))["List"];
    std::string url = ads[0]["ImageUrl"].asString();
    // rfind with position 0 looks for the text at the very start only, which makes it a prefix
    // test. The cut below relies on it.
    ASSERT_EQ(url.rfind(server->baseUrl(), 0), 0u) << url;
    std::string path = "/" + url.substr(server->baseUrl().size());
    auto picture = c.Get(path.c_str());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->status, 200);
    EXPECT_EQ(picture->get_header_value("Content-Type"), "image/png");
    std::string error;
    auto image = pine::decodePng(std::vector<uint8_t>(picture->body.begin(), picture->body.end()), &error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->width, 720);
    EXPECT_EQ(image->height, 1200);
    auto again = c.Get(path.c_str());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->body, picture->body) << "drawn once, then kept";

    std::string icon = "/" + ads[0]["IconUrl"].asString().substr(server->baseUrl().size());
    auto iconPicture = c.Get(icon.c_str());
    ASSERT_TRUE(iconPicture);
    auto iconImage = pine::decodePng(std::vector<uint8_t>(iconPicture->body.begin(), iconPicture->body.end()));
    ASSERT_TRUE(iconImage);
    EXPECT_EQ(iconImage->width, 108);

    // A name no list contains, a path that climbs out of the picture folder, and a page that
    // exists but is meant to be posted: as GET requests all three are simply not found.
    for (const char* other : {"/pictures/unknown.png", "/pictures/../CMakeCache.txt", "/Game/Quindle/Info.jsp"}) {
        auto none = c.Get(other);
        ASSERT_TRUE(none) << other;
        EXPECT_EQ(none->status, 404) << other;
    }
}

TEST_F(HttpServerTest, ManyClientsSpendingFromOneMemberNeverOverdrawIt) {
    constexpr int kStart = 500;
    constexpr int kClients = 16;
    constexpr int kSpendsEach = 12;  // 1920 coins asked for, 500 there
    // A rate of 0 switches the limit off; otherwise 192 calls for one member would mostly be
    // refused for their number and the balance hardly tested.
    start(R"({"coinLimits": {"callsPerMinute": 0}, "startingCoins": )" + std::to_string(kStart) + "}", 8);
    {
        auto c = client();
        ASSERT_EQ(post(c, "Game/Quindle/MemberInfo.jsp", "MemberID=" + b64("shared") + "&Version=1")["Coin"], kStart);
    }
    std::atomic<int> accepted{0}, refused{0}, credited{0}, other{0}, negative{0};
    std::vector<std::thread> clients;
    for (int i = 0; i < kClients; ++i) {
        clients.emplace_back([&, i] {
            auto c = client();
            for (int k = 0; k < kSpendsEach; ++k) {
                // Every fourth client also pays coins in, so spends and credits interleave.
                bool credit = i % 4 == 0 && k % 3 == 0;
                Json::Value answer = post(c, "Game/Quindle/UpdateCoin.jsp", coinBody("shared", credit ? "7" : "-10"));
                // An answer that is lost or unreadable becomes code 0 and is counted under other,
                // which must end at zero.
                int code = answer.isObject() ? answer.get("result", 0).asInt() : 0;
                if (code == result::Done && answer["Coin"].asInt() < 0) ++negative;
                if (code == result::Done)
                    ++(credit ? credited : accepted);
                else if (code == result::NotEnoughCoins && !credit)
                    ++refused;
                else
                    ++other;
            }
        });
    }
    for (auto& t : clients) t.join();
    EXPECT_EQ(other, 0);
    EXPECT_EQ(negative, 0);
    // Each call lands in exactly one of the counters, so together with other being zero this shows
    // that none went missing.
    EXPECT_EQ(accepted + refused + credited, kClients * kSpendsEach);
    auto c = client();
    int balance = post(c, "Game/Quindle/MemberInfo.jsp", "MemberID=" + b64("shared") + "&Version=1")["Coin"].asInt();
    EXPECT_GE(balance, 0);
    EXPECT_LT(balance, 10) << "spends stop only when less than one spend is left";
    // The books must balance to the coin. With 16 credits and 61 spends, for example, 500 + 112 -
    // 610 leaves 2.
    EXPECT_EQ(balance, kStart + 7 * credited - 10 * accepted);
}

TEST_F(HttpServerTest, TwoEmbeddedServersGetPortsOfTheirOwn) {
    start("");
    EmbeddedServer::Options options;
    std::string error;
    auto second = EmbeddedServer::start(options, &error);
    ASSERT_TRUE(second) << error;
    EXPECT_NE(second->port(), server->port());
    EmbeddedServer::Options taken;
    taken.port = server->port();
    // A fixed port that is in use gives a null server and an error that names the port; it does
    // not fall back to another one.
    EXPECT_FALSE(EmbeddedServer::start(taken, &error));
    EXPECT_NE(error.find(std::to_string(server->port())), std::string::npos) << error;
    EmbeddedServer::Options broken;
    // An opened but unclosed object cannot be parsed, so the start fails before there is a server
    // to reach.
    broken.configJson = "{";
    EXPECT_FALSE(EmbeddedServer::start(broken, &error));
    EXPECT_NE(error.find("not JSON"), std::string::npos) << error;
}

}  // namespace
