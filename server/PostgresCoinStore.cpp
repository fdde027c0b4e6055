/*
 * Keeps member balances and the one-time share reward in PostgreSQL behind a pool of prepared
 * connections. open() creates the tables, then fills the pool; each operation takes a Lease, runs
 * its statement and hands the connection back when the Lease goes out of scope. The bounds are
 * tested inside the SQL, so processes sharing the database do not overwrite one another's changes
 * with a balance read earlier. A credit or spend that yields no row was refused, and a second read
 * of the member helps tell why.
 */
#include "PostgresCoinStore.h"

#include <chrono>

#include "ResultCodes.h"

namespace quindle::server {
namespace {

// A request waits at most this long for a free connection before it fails.
constexpr std::chrono::seconds kLeaseWait{5};
// Set-up by several processes at once is taken in turn.
constexpr const char* kSchema =
    "BEGIN;"
    "SELECT pg_advisory_xact_lock(7342001);"
    "CREATE TABLE IF NOT EXISTS members ("
    " member_id bytea PRIMARY KEY,"
    " coin bigint NOT NULL CHECK (coin >= 0 AND coin <= 2147483647),"
    " facebook_share smallint NOT NULL DEFAULT 0 CHECK (facebook_share IN (0, 1)),"
    " app_version bytea NOT NULL DEFAULT '');"
    "CREATE TABLE IF NOT EXISTS share_rewards ("
    " member_id bytea PRIMARY KEY REFERENCES members (member_id));"
    "COMMIT;";

// "enter" uses the starting balance for a new row; on a conflict it updates the version and
// returns the coins already held, so a member with 40 who enters with a starting 100 still has 40.
// "add" returns a row when the new balance lies between 0 and the limit: with 30 coins, an amount
// of -50 gives -20, so nothing is updated and no row comes back.
const std::vector<PgConnection::Prepared> kStatements = {
    {"enter",
     "INSERT INTO members (member_id, coin, app_version) VALUES ($1, $2, $3)"
     " ON CONFLICT (member_id) DO UPDATE SET app_version = EXCLUDED.app_version"
     " RETURNING coin, facebook_share"},
    {"find", "SELECT coin, facebook_share FROM members WHERE member_id = $1"},
    {"add",
     "UPDATE members SET coin = coin + $2::bigint"
     " WHERE member_id = $1 AND coin + $2::bigint BETWEEN 0 AND $3::bigint RETURNING coin"},
    // The grant and its credit in one statement: a second grant finds the key taken and
    // credits nothing; a credit past the bound breaks the column's check and undoes both.
    {"share",
     "WITH granted AS ("
     " INSERT INTO share_rewards (member_id)"
     " SELECT member_id FROM members WHERE member_id = $1 AND coin + $2::bigint <= $3::bigint"
     " ON CONFLICT DO NOTHING RETURNING member_id)"
     " UPDATE members SET coin = members.coin + $2::bigint, facebook_share = 1"
     " FROM granted WHERE members.member_id = granted.member_id RETURNING members.coin"},
};

// SQLSTATE of a broken CHECK. "share" can meet it when another transaction raises the balance
// after the statement's own test has read it.
constexpr const char* kCheckViolation = "23514";

}  // namespace

// A connection taken from the pool for one call, given back when the call ends; a lost
// one is brought back first.
class PostgresCoinStore::Lease {
public:
    explicit Lease(PostgresCoinStore& store) : store_(store) {
        std::unique_lock lock(store_.mutex_);
        if (!store_.returned_.wait_for(lock, kLeaseWait, [&] { return !store_.idle_.empty(); }))
            throw StoreError("no database connection came free");
        connection_ = std::move(store_.idle_.back());
        store_.idle_.pop_back();
        // Reconnecting can take long, so it happens outside the lock and other calls can still
        // take or return connections.
        lock.unlock();
        if (!connection_->alive()) {
            try {
                connection_->reconnect();
            } catch (...) {
                // The destructor does not run when the constructor throws; without this the pool
                // would lose a connection for good.
                giveBack();
                throw;
            }
        }
    }
    ~Lease() { giveBack(); }
    PgConnection& operator*() { return *connection_; }

private:
    void giveBack() {
        if (!connection_) return;
        {
            std::lock_guard lock(store_.mutex_);
            store_.idle_.push_back(std::move(connection_));
        }
        store_.returned_.notify_one();
    }

    PostgresCoinStore& store_;
    std::unique_ptr<PgConnection> connection_;
};

std::unique_ptr<CoinStore> PostgresCoinStore::open(const std::string& conninfo, int connections,
                                                   std::string* error) {
    try {
        std::vector<std::unique_ptr<PgConnection>> pool;
        {
            // Preparing kStatements needs the tables to exist, so a connection without statements
            // creates them first.
            PgConnection setup(conninfo, {});
            setup.script(kSchema);
        }
        for (int i = 0; i < std::max(1, connections); ++i)
            pool.push_back(std::make_unique<PgConnection>(conninfo, kStatements));
        return std::unique_ptr<CoinStore>(new PostgresCoinStore(std::move(pool)));
    } catch (const StoreError& e) {
        // The connection string may hold a password: only the reason is told.
        *error = std::string("PostgreSQL: ") + e.what();
        return nullptr;
    }
}

PostgresCoinStore::PostgresCoinStore(std::vector<std::unique_ptr<PgConnection>> connections)
    : idle_(std::move(connections)) {}

// Takes the caller's connection instead of leasing another: with a pool of one, a second Lease
// would wait for the first until it timed out.
std::optional<CoinStore::Member> PostgresCoinStore::read(PgConnection& connection, const std::string& memberId) {
    PgRows rows = connection.run("find", {PgValue::raw(memberId)});
    if (rows.count() == 0) return std::nullopt;
    return Member{rows.number(0, 0), rows.number(0, 1) != 0};
}

CoinStore::Member PostgresCoinStore::enter(const std::string& memberId, const std::string& appVersion,
                                           int64_t startingCoins) {
    Lease connection(*this);
    PgRows rows = (*connection).run(
        "enter", {PgValue::raw(memberId), PgValue::number(startingCoins), PgValue::raw(appVersion)});
    if (rows.count() == 0) throw StoreError("no member after entering it");
    return {rows.number(0, 0), rows.number(0, 1) != 0};
}

CoinStore::Outcome PostgresCoinStore::addCoins(const std::string& memberId, int64_t amount) {
    Lease connection(*this);
    PgRows rows = (*connection).run(
        "add", {PgValue::raw(memberId), PgValue::number(amount), PgValue::number(kMaxBalance)});
    if (rows.count() > 0) return {result::Done, rows.number(0, 0)};
    return refusal(read(*connection, memberId), amount);
}

CoinStore::Outcome PostgresCoinStore::creditShare(const std::string& memberId, int64_t reward) {
    Lease connection(*this);
    std::string state;
    try {
        PgRows rows = (*connection).run(
            "share", {PgValue::raw(memberId), PgValue::number(reward), PgValue::number(kMaxBalance)}, &state);
        if (rows.count() > 0) return {result::Done, rows.number(0, 0)};
    } catch (const StoreError&) {
        // A broken check undid the grant too, so it is handled below like a statement that
        // returned no row; other failures go on to the caller.
        if (state != kCheckViolation) throw;
    }
    std::optional<Member> member = read(*connection, memberId);
    // Tested before the amount, so a member already rewarded is told so even when the balance is
    // also near the limit.
    if (member && member->faceBookShare) return {result::ShareAlreadyCredited, member->coin};
    return refusal(member, reward);
}

std::optional<CoinStore::Member> PostgresCoinStore::find(const std::string& memberId) {
    Lease connection(*this);
    return read(*connection, memberId);
}

}  // namespace quindle::server
