// The ledger under concurrent load through real server processes, on both stores: every
// accepted change is in the balances once, and what was acknowledged survives a kill -9.
#include <gtest/gtest.h>
#include <httplib.h>
#include <json/json.h>
#include <libpq-fe.h>
#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "PgCluster.h"
#include "ResultCodes.h"
#include "ServerProcess.h"
#include "ServerTestSupport.h"

namespace {

using namespace std::chrono_literals;
namespace result = quindle::server::result;

// Low on purpose: five spends of 10 empty a member, so refusals for want of coins happen amid the
// credits.
constexpr int kStart = 50;
constexpr const char* kCoin = "/Game/Quindle/UpdateCoin.jsp";
constexpr const char* kShare = "/Game/Quindle/UpdateCoinFaceBookShare.jsp";

// A game client on one kept connection; answers it could not read are null.
class Player {
public:
    // The connection is kept because hundreds of calls follow one another, and TCP_NODELAY stops
    // small requests from waiting to be merged. That keeps the load dense enough for calls to
    // overlap.
    explicit Player(int port) : http_("127.0.0.1", port) {
        http_.set_keep_alive(true);
        http_.set_tcp_nodelay(true);
        http_.set_connection_timeout(5);
        http_.set_read_timeout(5);
    }
    Json::Value post(const std::string& page, const std::string& body) {
        auto answer = http_.Post(page.c_str(), body, "application/x-www-form-urlencoded; charset=utf-8");
        // A dead server, a time-out and a status other than 200 all end as null, whose result then
        // reads as 0.
        return answer && answer->status == 200 ? parseJson(answer->body) : Json::Value();
    }
    Json::Value enter(const std::string& member) {
        return post("/Game/Quindle/MemberInfo.jsp", "MemberID=" + b64(member) + "&Version=1");
    }

private:
    httplib::Client http_;
};

// Server processes over one database: SQLite in a file, or a fresh PostgreSQL database.
class LedgerTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("quindle-ledger-" + std::to_string(getpid()) + "-" +
                  std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" + GetParam());
        std::filesystem::create_directories(folder);
        // The text goes straight to the server's --db option: a connection string for PostgreSQL,
        // a file path for SQLite. expectIntact() opens the same database with it later.
        database = postgres() ? PgCluster::shared().freshDatabase() : (folder / "members.db").string();
    }
    void TearDown() override {
        // The processes go before the folder, since the SQLite file in it may still be open.
        servers.clear();
        std::filesystem::remove_all(folder);
    }

    bool postgres() const { return GetParam() == "PostgreSQL"; }

    // Members start with `startingCoins`; no limit on the rate of coin calls.
    int startServer(int startingCoins = kStart) {
        std::ofstream(folder / "config.json")
            << R"({"startingCoins": )" << startingCoins << R"(, "coinLimits": {"callsPerMinute": 0}})";
        // Each call adds a process on the same database. One test uses that to run two servers at
        // once on PostgreSQL, the other to start a new server after the kill.
        servers.push_back(std::make_unique<ServerProcess>(std::vector<std::string>{
            "--port", "0", "--threads", "4", "--db", database, "--config", (folder / "config.json").string()}));
        return servers.back()->waitForPort();
    }

    std::filesystem::path folder;
    std::string database;
    std::vector<std::unique_ptr<ServerProcess>> servers;
};

// The value is both the choice of store and the suffix of the test's name; postgres() compares it
// literally, so the two spellings must agree.
INSTANTIATE_TEST_SUITE_P(Stores, LedgerTest, ::testing::Values("SQLite", "PostgreSQL"),
                         [](const auto& info) { return info.param; });

TEST_P(LedgerTest, ConcurrentSpendsCreditsAndSharesAddUpExactly) {
    // PostgreSQL is shared by two server processes; SQLite is served by one.
    std::vector<int> ports = {startServer()};
    if (postgres()) ports.push_back(startServer());
    for (int port : ports) ASSERT_GT(port, 0);

    constexpr int kMembers = 12, kPlayers = 8, kCallsEach = 200;
    auto memberName = [](int m) { return "ledger-" + std::to_string(m); };
    {
        Player setup(ports[0]);
        // All members exist before the load begins, so each later refusal concerns coins or shares
        // and not an unknown member.
        for (int m = 0; m < kMembers; ++m) ASSERT_EQ(setup.enter(memberName(m))["Coin"], kStart);
    }
    // The empty braces set every counter to zero. The threads add up what the server acknowledged,
    // and that sum is the yardstick for the final balances.
    std::array<std::atomic<int64_t>, kMembers> accepted{};
    std::array<std::atomic<int>, kMembers> shares{};
    std::atomic<int> faults{0};
    std::vector<std::thread> players;
    for (int p = 0; p < kPlayers; ++p) {
        players.emplace_back([&, p] {
            // With two servers, even players use the first and odd ones the second. Members are
            // drawn at random, so both processes change the same rows.
            Player player(ports[p % ports.size()]);
            // A fixed seed for each player makes its calls the same in every run; the way the
            // threads interleave still varies.
            std::mt19937 draw(static_cast<unsigned>(p) + 1);
            for (int i = 0; i < kCallsEach; ++i) {
                int m = static_cast<int>(draw() % kMembers);
                // Of the ten values, 0 is a share, 1 to 4 spend 10 coins and 5 to 9 pay in 7.
                int kind = static_cast<int>(draw() % 10);
                if (kind == 0) {
                    Json::Value answer = player.post(kShare, coinBody(memberName(m), "15"));
                    int code = answer.get("result", 0).asInt();
                    // Many players try the share for the same member, but one at most may be told
                    // it was done. Any answer besides that and "already credited" is a fault, a
                    // lost one included.
                    if (code == result::Done) {
                        ++shares[m];
                        accepted[m] += 15;
                    } else if (code != result::ShareAlreadyCredited) {
                        ++faults;
                    }
                    continue;
                }
                int amount = kind < 5 ? -10 : 7;
                Json::Value answer = player.post(kCoin, coinBody(memberName(m), std::to_string(amount)));
                int code = answer.get("result", 0).asInt();
                if (code == result::Done) {
                    accepted[m] += amount;
                    // Even an accepted spend is a fault if it reports a balance below zero. Want
                    // of coins is a proper answer to a spend alone, so a credit refused that way
                    // counts as a fault too.
                    if (answer["Coin"].asInt() < 0) ++faults;
                } else if (!(code == result::NotEnoughCoins && amount < 0)) {
                    ++faults;
                }
            }
        });
    }
    for (auto& t : players) t.join();
    EXPECT_EQ(faults, 0);
    for (int port : ports) {
        Player check(port);
        for (int m = 0; m < kMembers; ++m) {
            Json::Value state = check.enter(memberName(m));
            // Asked of each server in turn, so a process that kept a stale balance of its own
            // would show up here.
            EXPECT_EQ(state["Coin"].asInt64(), kStart + accepted[m]) << memberName(m) << " on " << port;
            // The flag is 0 or 1, so two accepted grants for one member would give 2 and fail.
            EXPECT_EQ(shares[m].load(), state["FaceBookShare"].asInt()) << "granted once, when at all";
        }
    }
}

// Every row, index and constraint of the database as it was left.
void expectIntact(const std::string& database, bool postgres) {
    if (!postgres) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(database.c_str(), &db), SQLITE_OK);
        sqlite3_stmt* check = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
        // The text belongs to the statement, so it is compared before sqlite3_finalize releases
        // it.
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
        sqlite3_finalize(check);
        sqlite3_close(db);
        return;
    }
    std::unique_ptr<PGconn, void (*)(PGconn*)> db(PQconnectdb(database.c_str()), PQfinish);
    ASSERT_EQ(PQstatus(db.get()), CONNECTION_OK);
    // Counts members whose flag and grant disagree in either direction: a flag of 1 without a row
    // in share_rewards compares true with false and is counted, and so is a row behind a flag of
    // 0. A change cut in half by the kill would leave such a pair.
    std::unique_ptr<PGresult, void (*)(PGresult*)> mismatched(
        PQexec(db.get(),
               "SELECT count(*) FROM members m WHERE (m.facebook_share = 1) <>"
               " EXISTS (SELECT 1 FROM share_rewards s WHERE s.member_id = m.member_id)"),
        PQclear);
    ASSERT_EQ(PQresultStatus(mismatched.get()), PGRES_TUPLES_OK);
    EXPECT_STREQ(PQgetvalue(mismatched.get(), 0, 0), "0") << "each share flag has its grant";
}

TEST_P(LedgerTest, EveryAcknowledgedChangeSurvivesAKillUnderLoad) {
    // Each player makes at most 5000 spends of 1, so the balance cannot run out and a refused
    // spend can be taken as the end of the server.
    constexpr int kRich = 100000;
    int port = startServer(kRich);
    ASSERT_GT(port, 0);
    constexpr int kPlayers = 4;
    constexpr int kStopAfter = 400;  // acknowledged spends before the kill
    auto memberName = [](int p) { return "crash-" + std::to_string(p); };
    std::array<std::atomic<int>, kPlayers> acknowledged{};
    std::array<std::atomic<bool>, kPlayers> shared{};
    std::atomic<bool> killed{false};
    std::vector<std::thread> players;
    for (int p = 0; p < kPlayers; ++p) {
        players.emplace_back([&, p] {
            Player player(port);
            player.enter(memberName(p));
            // The member has to be entered first, as the share page refuses unknown ones. Whether
            // the grant was acknowledged is kept for the check after the restart.
            shared[p] = player.post(kShare, coinBody(memberName(p), "15"))["result"] == result::Done;
            // One spend at a time: at most one is unacknowledged when the server dies.
            for (int i = 0; i < 5000 && !killed; ++i) {
                if (player.post(kCoin, coinBody(memberName(p), "-1"))["result"] != result::Done) break;
                // Counted after the answer has been read, so the number covers nothing the server
                // did not confirm.
                ++acknowledged[p];
            }
        });
    }
    auto deadline = std::chrono::steady_clock::now() + 20s;
    auto total = [&] {
        int sum = 0;
        for (auto& a : acknowledged) sum += a;
        return sum;
    };
    while (total() < kStopAfter && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
    // The flag is set after the kill, not before: the players must still be sending when the
    // process dies.
    EXPECT_EQ(servers.back()->finish(SIGKILL), -1);
    killed = true;
    for (auto& t : players) t.join();
    EXPECT_GE(total(), kStopAfter);

    // Looks at the database before a new server opens it through its own code and could change it.
    expectIntact(database, postgres());
    int again = startServer(kRich);
    ASSERT_GT(again, 0);
    Player check(again);
    for (int p = 0; p < kPlayers; ++p) {
        Json::Value state = check.enter(memberName(p));
        // With the share and 130 acknowledged spends, 100000 + 15 - 130 gives 99885. 99884 is
        // right too: the last spend may have been stored while its answer was lost. A higher
        // balance would mean that a confirmed spend had vanished.
        int64_t expected = kRich + (shared[p] ? 15 : 0) - acknowledged[p];
        int64_t coin = state["Coin"].asInt64();
        EXPECT_TRUE(coin == expected || coin == expected - 1)
            << memberName(p) << ": " << coin << ", acknowledged down to " << expected;
        EXPECT_EQ(state["FaceBookShare"].asInt(), shared[p] ? 1 : 0);
    }
}

}  // namespace
