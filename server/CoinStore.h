#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "SqlStatement.h"

namespace quindle::server {

// The members and their balances, in SQLite. Every change runs in one transaction,
// and one connection serves all threads one at a time, so no balance is ever
// overdrawn however many clients spend at once. Other processes sharing the file wait
// for the write lock (BEGIN IMMEDIATE). Storage failures throw SqlError and change nothing.
class CoinStore {
public:
    struct Member {
        int64_t coin = 0;
        bool faceBookShare = false;
    };
    // `result` is one of the page results; `coin` the balance after the call.
    struct Outcome {
        int result = 0;
        int64_t coin = 0;
    };

    // Opens the database at `path`, creating it when missing (":memory:" keeps it in
    // memory); nothing and the reason in *error when it cannot.
    static std::unique_ptr<CoinStore> open(const std::string& path, std::string* error);
    ~CoinStore();
    CoinStore(const CoinStore&) = delete;
    CoinStore& operator=(const CoinStore&) = delete;

    // The member's state; one seen for the first time starts with `startingCoins`.
    Member enter(const std::string& memberId, const std::string& appVersion, int64_t startingCoins);
    // Adds the signed amount; refused when the balance would go below 0 or past what
    // the client's integer holds.
    Outcome addCoins(const std::string& memberId, int64_t amount);
    // Credits `reward` and sets the share flag, once per member.
    Outcome creditShare(const std::string& memberId, int64_t reward);
    std::optional<Member> find(const std::string& memberId);

private:
    struct Statements;
    class Transaction;

    CoinStore(sqlite3* db, std::unique_ptr<Statements> statements);
    std::optional<Member> read(const std::string& memberId);

    sqlite3* db_;
    std::unique_ptr<Statements> sql_;
    std::mutex mutex_;
};

}  // namespace quindle::server
