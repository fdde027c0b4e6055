#include <gtest/gtest.h>
#include <unistd.h>

#include <sqlite3.h>

#include <array>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "CoinStore.h"
#include "PgCluster.h"
#include "ResultCodes.h"

namespace {

using namespace quindle::server;

// Both stores behind the one interface: SQLite in memory, and a database of its own in
// a PostgreSQL cluster that the test starts.
class CoinStoreTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        std::string error;
        store = CoinStore::open(GetParam() == "SQLite" ? ":memory:" : PgCluster::shared().freshDatabase(), &error);
        ASSERT_TRUE(store) << error;
    }
    std::unique_ptr<CoinStore> store;
};

INSTANTIATE_TEST_SUITE_P(Stores, CoinStoreTest, ::testing::Values("SQLite", "PostgreSQL"),
                         [](const auto& info) { return info.param; });

TEST_P(CoinStoreTest, AMemberIsCreatedOnceWithTheStartingBalance) {
    EXPECT_FALSE(store->find("m"));
    CoinStore::Member first = store->enter("m", "1", 100);
    EXPECT_EQ(first.coin, 100);
    EXPECT_FALSE(first.faceBookShare);
    store->addCoins("m", -30);
    EXPECT_EQ(store->enter("m", "2", 100).coin, 70) << "entering again keeps the balance";
}

struct Move {
    int64_t amount;
    int result;
    int64_t balance;  // after the move
};

TEST_P(CoinStoreTest, AddsSignedAmountsAndNeverGoesBelowZero) {
    store->enter("m", "1", 20);
    const Move moves[] = {{-10, result::Done, 10}, {-10, result::Done, 0}, {-1, result::NotEnoughCoins, 0},
                          {15, result::Done, 15},  {0, result::Done, 15},  {-16, result::NotEnoughCoins, 15},
                          {-15, result::Done, 0}};
    for (const Move& m : moves) {
        CoinStore::Outcome outcome = store->addCoins("m", m.amount);
        EXPECT_EQ(outcome.result, m.result) << m.amount;
        EXPECT_EQ(store->find("m")->coin, m.balance) << m.amount;
    }
}

TEST_P(CoinStoreTest, RefusesUnknownMembersAndBalancesPastTheClientsInteger) {
    EXPECT_EQ(store->addCoins("nobody", 10).result, result::UnknownMember);
    EXPECT_EQ(store->creditShare("nobody", 15).result, result::UnknownMember);
    EXPECT_FALSE(store->find("nobody")) << "refusals create no member";
    int64_t max = std::numeric_limits<int32_t>::max();
    store->enter("rich", "1", max - 5);
    EXPECT_EQ(store->addCoins("rich", 6).result, result::BalanceLimit);
    EXPECT_EQ(store->addCoins("rich", 5).result, result::Done);
    EXPECT_EQ(store->find("rich")->coin, max);
    EXPECT_EQ(store->creditShare("rich", 15).result, result::BalanceLimit);
    EXPECT_FALSE(store->find("rich")->faceBookShare);
}

TEST_P(CoinStoreTest, TheShareRewardIsCreditedOncePerMember) {
    store->enter("a", "1", 10);
    store->enter("b", "1", 10);
    CoinStore::Outcome first = store->creditShare("a", 15);
    EXPECT_EQ(first.result, result::Done);
    EXPECT_EQ(first.coin, 25);
    EXPECT_TRUE(store->find("a")->faceBookShare);
    EXPECT_EQ(store->creditShare("a", 15).result, result::ShareAlreadyCredited);
    EXPECT_EQ(store->find("a")->coin, 25);
    EXPECT_EQ(store->creditShare("b", 15).result, result::Done) << "each member has a reward of their own";
}

TEST_P(CoinStoreTest, MemberIdsAreBoundNotWrittenIntoTheSql) {
    const std::string hostile = "x'); DELETE FROM members; --";
    store->enter("victim", "1", 10);
    store->enter(hostile, "1'; DROP TABLE members; --", 10);
    EXPECT_EQ(store->addCoins(hostile, 5).result, result::Done);
    EXPECT_EQ(store->find(hostile)->coin, 15);
    EXPECT_EQ(store->find("victim")->coin, 10);
}

TEST_P(CoinStoreTest, MemberIdsAreAnyBytes) {
    const std::string odd("a\0b\xff\xfe'\"", 8);
    store->enter(odd, std::string("v\0\xff", 3), 30);
    store->enter("a", "1", 5);
    EXPECT_EQ(store->addCoins(odd, -10).coin, 20);
    EXPECT_EQ(store->creditShare(odd, 15).coin, 35);
    EXPECT_EQ(store->find(odd)->coin, 35);
    EXPECT_EQ(store->find("a")->coin, 5) << "a member whose identifier is a prefix is another member";
}

// Threads spending, crediting and claiming the share at once on a few members: every
// accepted change is in the balance once, none goes below zero, each share is granted once.
TEST_P(CoinStoreTest, ConcurrentChangesAreEachAppliedOnceAndNeverOverdraw) {
    constexpr int kMembers = 4, kThreads = 8, kCallsEach = 150, kStart = 50;
    for (int m = 0; m < kMembers; ++m) store->enter("m" + std::to_string(m), "1", kStart);
    std::array<std::atomic<int64_t>, kMembers> accepted{};
    std::array<std::atomic<int>, kMembers> shares{};
    std::atomic<int> faults{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kCallsEach; ++i) {
                int m = (t + i) % kMembers;
                std::string member = "m" + std::to_string(m);
                if (i % 50 == t) {
                    auto outcome = store->creditShare(member, 15);
                    if (outcome.result == result::Done) {
                        ++shares[m];
                        accepted[m] += 15;
                    } else if (outcome.result != result::ShareAlreadyCredited) {
                        ++faults;
                    }
                    continue;
                }
                int64_t amount = i % 3 == 0 ? 7 : -10;
                auto outcome = store->addCoins(member, amount);
                if (outcome.result == result::Done) {
                    accepted[m] += amount;
                    if (outcome.coin < 0) ++faults;
                } else if (!(outcome.result == result::NotEnoughCoins && amount < 0)) {
                    ++faults;
                }
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(faults, 0);
    for (int m = 0; m < kMembers; ++m) {
        auto member = store->find("m" + std::to_string(m));
        ASSERT_TRUE(member);
        EXPECT_EQ(member->coin, kStart + accepted[m]) << m;
        EXPECT_GE(member->coin, 0);
        EXPECT_LE(shares[m], 1) << m;
    }
}

TEST(PostgresStoreTest, AnUnreachableDatabaseIsRefusedWithoutTellingItsPassword) {
    std::string error;
    EXPECT_FALSE(CoinStore::open("postgresql://quindle:s3cret-word@127.0.0.1:1/none", &error));
    EXPECT_NE(error.find("PostgreSQL"), std::string::npos) << error;
    EXPECT_EQ(error.find("s3cret-word"), std::string::npos) << error;
}

class CoinStoreFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder =
            std::filesystem::temp_directory_path() / ("quindle-store-" + std::to_string(getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
};

TEST_F(CoinStoreFileTest, BalancesSurviveAReopen) {
    std::string error;
    {
        auto store = CoinStore::open((folder / "members.db").string(), &error);
        ASSERT_TRUE(store) << error;
        store->enter("m", "1", 40);
        store->addCoins("m", -10);
        store->creditShare("m", 15);
    }
    auto again = CoinStore::open((folder / "members.db").string(), &error);
    ASSERT_TRUE(again) << error;
    ASSERT_TRUE(again->find("m"));
    EXPECT_EQ(again->find("m")->coin, 45);
    EXPECT_TRUE(again->find("m")->faceBookShare);
}

TEST_F(CoinStoreFileTest, AFileFromBeforeTheGrantTableKeepsItsSharesGranted) {
    std::filesystem::path file = folder / "old.db";
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TABLE members (member_id TEXT PRIMARY KEY NOT NULL,"
                               " coin INTEGER NOT NULL CHECK (coin >= 0),"
                               " facebook_share INTEGER NOT NULL DEFAULT 0 CHECK (facebook_share IN (0, 1)),"
                               " app_version TEXT NOT NULL DEFAULT '');"
                               "INSERT INTO members VALUES ('shared', 40, 1, '1'), ('fresh', 40, 0, '1');",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    std::string error;
    auto store = CoinStore::open(file.string(), &error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(store->creditShare("shared", 15).result, result::ShareAlreadyCredited);
    EXPECT_EQ(store->creditShare("fresh", 15).coin, 55);
    EXPECT_EQ(store->find("shared")->coin, 40);
}

TEST_F(CoinStoreFileTest, AFileThatIsNotADatabaseIsRefusedAndLeftAlone) {
    const std::string junk = "these bytes are no SQLite database, and they must survive being opened";
    std::filesystem::path file = folder / "junk.db";
    std::ofstream(file, std::ios::binary) << junk;
    std::string error;
    EXPECT_FALSE(CoinStore::open(file.string(), &error));
    EXPECT_NE(error.find("junk.db"), std::string::npos) << error;
    std::ifstream in(file, std::ios::binary);
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, junk);
    EXPECT_FALSE(CoinStore::open((folder / "missing-folder" / "x.db").string(), &error));
}

}  // namespace
