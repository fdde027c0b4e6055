/*
 * Runs the server as a process of its own, the way a user would start it, and judges it by its
 * first line of output, its HTTP answers and the code that `finish` returns. One test starts it
 * twice on the same database to see that a balance outlives the process; the other feeds it
 * arguments and configurations it must refuse. Every test works in a temporary folder that is
 * removed afterwards.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ServerProcess.h"
#include "ServerTestSupport.h"

namespace {

class StandaloneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep runs side by side out of each other's folder.
        folder =
            std::filesystem::temp_directory_path() / ("quindle-standalone-" + std::to_string(getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
};

TEST_F(StandaloneTest, ServesUntilTerminatedAndKeepsBalancesInItsDatabase) {
    std::string db = (folder / "members.db").string();
    auto body = "MemberID=" + b64("m") + "&Version=1";
    // The second run opens the database the first one left: 100 - 10 = 90 shows that the spend was
    // stored and that asking for the same member again does not reset the balance.
    for (int run = 0; run < 2; ++run) {
        // Port 0 lets the system pick a free port, so the real one has to be read from the first
        // line.
        ServerProcess server({"--port", "0", "--db", db});
        std::string line = server.firstLine();
        int port = portIn(line);
        ASSERT_GT(port, 0) << line;
        EXPECT_NE(line.find("http://127.0.0.1:"), std::string::npos) << "loopback by default";
        httplib::Client client("127.0.0.1", port);
        auto entered = client.Post("/Game/Quindle/MemberInfo.jsp", body, "application/x-www-form-urlencoded");
        ASSERT_TRUE(entered);
        EXPECT_NE(entered->body.find(run == 0 ? "\"Coin\":100" : "\"Coin\":90"), std::string::npos) << entered->body;
        if (run == 0) {
            auto spent = client.Post("/Game/Quindle/UpdateCoin.jsp", coinBody("m", "-10"), "text/plain");
            ASSERT_TRUE(spent);
        }
        client.stop();
        EXPECT_EQ(server.finish(SIGTERM), 0);
    }
}

TEST_F(StandaloneTest, RefusesBadCommandLinesAndConfigurations) {
    std::ofstream(folder / "bad.json") << R"({"apps":[{"AppName":1}]})";
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string says;
    };
    std::string db = (folder / "m.db").string();
    // Code 2 stands for a bad command line, 1 for a configuration that cannot be used. 70000 lies
    // above 65535, the highest port.
    const Case cases[] = {
        {{}, 2, "--db is required"},
        {{"--db"}, 2, "--db needs a value"},
        {{"--db", db, "--port", "70000"}, 2, "--port"},
        {{"--db", db, "--what", "1"}, 2, "unknown option --what"},
        {{"--db", db, "--config", (folder / "bad.json").string()}, 1, "apps[0].AppName"},
        {{"--db", db, "--config", (folder / "none.json").string()}, 1, "cannot read"},
    };
    for (const Case& c : cases) {
        ServerProcess server(c.args);
        std::string said = server.firstLine();
        EXPECT_EQ(server.finish(0), c.code) << said;
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
    }
}

}  // namespace
