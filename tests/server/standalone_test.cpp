#include <gtest/gtest.h>
#include <httplib.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ServerTestSupport.h"

namespace {

// quindle-server run as its own process, its standard output read until it says
// where it serves.
class Standalone {
public:
    explicit Standalone(std::vector<std::string> args) {
        int out[2];
        if (pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], STDOUT_FILENO);
            dup2(out[1], STDERR_FILENO);
            close(out[0]);
            close(out[1]);
            std::vector<char*> argv;
            std::string program = QUINDLE_SERVER_EXECUTABLE;
            argv.push_back(program.data());
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(program.c_str(), argv.data());
            _exit(127);
        }
        close(out[1]);
        output_ = out[0];
    }

    ~Standalone() {
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (output_ >= 0) close(output_);
    }

    // The output up to the first line break, waiting at most ten seconds.
    std::string firstLine() {
        std::string line;
        char c = 0;
        pollfd fd{output_, POLLIN, 0};
        while (line.find('\n') == std::string::npos && poll(&fd, 1, 10000) > 0 && read(output_, &c, 1) == 1) line += c;
        return line;
    }

    // Stops it with `signal` (0: only waits) and gives its exit code.
    int finish(int signal) {
        if (signal) kill(pid_, signal);
        int status = 0;
        waitpid(pid_, &status, 0);
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    int output_ = -1;
    bool exited_ = false;
};

int portIn(const std::string& line) {
    auto colon = line.rfind(':');
    return colon == std::string::npos ? 0 : std::atoi(line.c_str() + colon + 1);
}

class StandaloneTest : public ::testing::Test {
protected:
    void SetUp() override {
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
    for (int run = 0; run < 2; ++run) {
        Standalone server({"--port", "0", "--db", db});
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
    const Case cases[] = {
        {{}, 2, "--db is required"},
        {{"--db"}, 2, "--db needs a value"},
        {{"--db", db, "--port", "70000"}, 2, "--port"},
        {{"--db", db, "--what", "1"}, 2, "unknown option --what"},
        {{"--db", db, "--config", (folder / "bad.json").string()}, 1, "apps[0].AppName"},
        {{"--db", db, "--config", (folder / "none.json").string()}, 1, "cannot read"},
    };
    for (const Case& c : cases) {
        Standalone server(c.args);
        std::string said = server.firstLine();
        EXPECT_EQ(server.finish(0), c.code) << said;
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
    }
}

}  // namespace
