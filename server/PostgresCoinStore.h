#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "CoinStore.h"
#include "PgConnection.h"

namespace quindle::server {

// The members in a PostgreSQL database, which several server processes may share. Each
// change is one statement: a spend or credit is an UPDATE whose condition holds the
// bounds, the share reward an INSERT into a table whose key admits one grant per member,
// made in the same statement as its credit.
class PostgresCoinStore : public CoinStore {
public:
    // `conninfo` as libpq takes it ("postgresql://user@host:port/db").
    static std::unique_ptr<CoinStore> open(const std::string& conninfo, int connections, std::string* error);

    Member enter(const std::string& memberId, const std::string& appVersion, int64_t startingCoins) override;
    Outcome addCoins(const std::string& memberId, int64_t amount) override;
    Outcome creditShare(const std::string& memberId, int64_t reward) override;
    std::optional<Member> find(const std::string& memberId) override;

private:
    class Lease;

    explicit PostgresCoinStore(std::vector<std::unique_ptr<PgConnection>> connections);
    static std::optional<Member> read(PgConnection& connection, const std::string& memberId);

    std::mutex mutex_;
    std::condition_variable returned_;
    std::vector<std::unique_ptr<PgConnection>> idle_;
};

}  // namespace quindle::server
