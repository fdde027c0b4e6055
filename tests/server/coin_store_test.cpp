#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "CoinStore.h"
#include "ResultCodes.h"

namespace {

using namespace quindle::server;

class CoinStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        store = CoinStore::open(":memory:", &error);
        ASSERT_TRUE(store) << error;
    }
    std::unique_ptr<CoinStore> store;
};

TEST_F(CoinStoreTest, AMemberIsCreatedOnceWithTheStartingBalance) {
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

TEST_F(CoinStoreTest, AddsSignedAmountsAndNeverGoesBelowZero) {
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

TEST_F(CoinStoreTest, RefusesUnknownMembersAndBalancesPastTheClientsInteger) {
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

TEST_F(CoinStoreTest, TheShareRewardIsCreditedOncePerMember) {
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

TEST_F(CoinStoreTest, MemberIdsAreBoundNotWrittenIntoTheSql) {
    const std::string hostile = "x'); DELETE FROM members; --";
    store->enter("victim", "1", 10);
    store->enter(hostile, "1'; DROP TABLE members; --", 10);
    EXPECT_EQ(store->addCoins(hostile, 5).result, result::Done);
    EXPECT_EQ(store->find(hostile)->coin, 15);
    EXPECT_EQ(store->find("victim")->coin, 10);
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
