#pragma once

#include <sqlite3.h>

#include <memory>
#include <mutex>

#include "CoinStore.h"

namespace quindle::server {

// The members in one SQLite file (WAL). One connection serves all threads of this
// process one at a time; other processes sharing the file wait for its write lock.
// A change acknowledged is in the file's log, which survives the process being killed.
class SqliteCoinStore : public CoinStore {
public:
    static std::unique_ptr<CoinStore> open(const std::string& path, std::string* error);
    ~SqliteCoinStore() override;

    Member enter(const std::string& memberId, const std::string& appVersion, int64_t startingCoins) override;
    Outcome addCoins(const std::string& memberId, int64_t amount) override;
    Outcome creditShare(const std::string& memberId, int64_t reward) override;
    std::optional<Member> find(const std::string& memberId) override;

private:
    struct Statements;

    SqliteCoinStore(sqlite3* db, std::unique_ptr<Statements> statements);
    std::optional<Member> read(const std::string& memberId);

    sqlite3* db_;
    std::unique_ptr<Statements> sql_;
    std::mutex mutex_;
};

}  // namespace quindle::server
