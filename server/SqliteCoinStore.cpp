/*
 * Keeps member balances in SQLite through statements prepared once, after the tables have been
 * created. Calls on an open store take the mutex, then bind, step and reset those shared
 * statements before letting go. Whether a credit fits is decided inside the SQL, so a refused
 * change touches no row and a read afterwards finds out why. The share reward needs two writes,
 * the grant and the credit, and so runs in a transaction that is undone unless it reaches commit.
 */
#include "SqliteCoinStore.h"

#include "ResultCodes.h"
#include "SqlStatement.h"

namespace quindle::server {

// Preparing compiles against the schema, so this can only be built once both tables exist. enter
// leaves a known member's balance alone: one with 250 coins who enters with 100 starting coins
// still gets 250 back, and only app_version changes.
struct SqliteCoinStore::Statements {
    explicit Statements(sqlite3* db)
        : begin(db, "BEGIN IMMEDIATE"),
          commit(db, "COMMIT"),
          rollback(db, "ROLLBACK"),
          enter(db,
                "INSERT INTO members (member_id, coin, facebook_share, app_version) VALUES (?1, ?2, 0, ?3)"
                " ON CONFLICT (member_id) DO UPDATE SET app_version = excluded.app_version"
                " RETURNING coin, facebook_share"),
          select(db, "SELECT coin, facebook_share FROM members WHERE member_id = ?1"),
          add(db, "UPDATE members SET coin = coin + ?2 WHERE member_id = ?1 AND coin + ?2 BETWEEN 0 AND ?3 RETURNING coin"),
          grantShare(db,
                     "INSERT OR IGNORE INTO share_rewards (member_id)"
                     " SELECT member_id FROM members WHERE member_id = ?1 AND coin + ?2 <= ?3"),
          creditShare(db, "UPDATE members SET coin = coin + ?2, facebook_share = 1 WHERE member_id = ?1 RETURNING coin") {}

    SqlStatement begin, commit, rollback, enter, select, add, grantShare, creditShare;
};

namespace {

// Rolls back unless committed: an early return or a failure changes nothing.
class Transaction {
public:
    Transaction(SqlStatement& begin, SqlStatement& commit, SqlStatement& rollback)
        : commit_(commit), rollback_(rollback) {
        // If BEGIN fails, the constructor throws and the destructor does not run, so no ROLLBACK
        // is sent without a transaction.
        begin.run();
    }
    ~Transaction() {
        if (committed_) return;
        try {
            rollback_.run();
        } catch (const StoreError&) {
            // Nothing more to undo: SQLite has ended the transaction itself.
        }
    }
    void commit() {
        commit_.run();
        // Set only once COMMIT has succeeded; after a failed one the destructor still rolls back.
        committed_ = true;
    }

private:
    SqlStatement& commit_;
    SqlStatement& rollback_;
    bool committed_ = false;
};

void runSetup(sqlite3* db, const char* sql) {
    SqlStatement statement(db, sql);
    statement.run();
}

// The one value a statement returns, when it returns a row.
std::optional<int64_t> single(SqlStatement& statement) {
    std::optional<int64_t> value;
    // The column has to be read before the reset, which ends the row.
    if (statement.step()) value = statement.columnInt(0);
    statement.reset();
    return value;
}

}  // namespace

std::unique_ptr<CoinStore> SqliteCoinStore::open(const std::string& path, std::string* error) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        *error = path + ": " + (db ? sqlite3_errmsg(db) : "cannot open");
        // SQLite usually hands out a connection even when opening fails, and it has to be closed;
        // closing null does nothing.
        sqlite3_close_v2(db);
        return nullptr;
    }
    try {
        // Waits up to five seconds for a lock held by another process. Set first, so that the
        // setup below waits too.
        sqlite3_busy_timeout(db, 5000);
        runSetup(db, "PRAGMA journal_mode = WAL");
        runSetup(db, "PRAGMA synchronous = NORMAL");
        runSetup(db,
                 "CREATE TABLE IF NOT EXISTS members ("
                 " member_id TEXT PRIMARY KEY NOT NULL,"
                 " coin INTEGER NOT NULL CHECK (coin >= 0 AND coin <= 2147483647),"
                 " facebook_share INTEGER NOT NULL DEFAULT 0 CHECK (facebook_share IN (0, 1)),"
                 " app_version TEXT NOT NULL DEFAULT '')");
        // The reward's grant: a second one for the same member cannot be written.
        runSetup(db,
                 "CREATE TABLE IF NOT EXISTS share_rewards ("
                 " member_id TEXT PRIMARY KEY NOT NULL REFERENCES members (member_id))");
        // Files written before the grants had their own table hold only the flag.
        runSetup(db,
                 "INSERT OR IGNORE INTO share_rewards (member_id)"
                 " SELECT member_id FROM members WHERE facebook_share = 1");
        // If one statement fails to prepare, those before it are finalised as the exception
        // unwinds, ahead of the close in the handler.
        auto statements = std::make_unique<Statements>(db);
        // The constructor is private, so std::make_unique cannot call it.
        return std::unique_ptr<CoinStore>(new SqliteCoinStore(db, std::move(statements)));
    } catch (const StoreError& e) {
        *error = path + ": " + e.what();
        sqlite3_close_v2(db);
        return nullptr;
    }
}

SqliteCoinStore::SqliteCoinStore(sqlite3* db, std::unique_ptr<Statements> statements)
    : db_(db), sql_(std::move(statements)) {}

SqliteCoinStore::~SqliteCoinStore() {
    sql_.reset();  // statements are finalised before the connection closes
    sqlite3_close_v2(db_);
}

// Takes no lock itself: its callers already hold mutex_, which one thread must not lock twice.
std::optional<CoinStore::Member> SqliteCoinStore::read(const std::string& memberId) {
    SqlStatement& select = sql_->select;
    select.bind(1, memberId);
    std::optional<Member> member;
    if (select.step()) member = Member{select.columnInt(0), select.columnInt(1) != 0};  // a failed step resets itself
    select.reset();
    return member;
}

CoinStore::Member SqliteCoinStore::enter(const std::string& memberId, const std::string& appVersion,
                                         int64_t startingCoins) {
    std::lock_guard lock(mutex_);
    SqlStatement& enter = sql_->enter.bind(1, memberId).bind(2, startingCoins).bind(3, appVersion);
    Member member;
    if (enter.step()) member = Member{enter.columnInt(0), enter.columnInt(1) != 0};
    enter.reset();
    return member;
}

CoinStore::Outcome SqliteCoinStore::addCoins(const std::string& memberId, int64_t amount) {
    std::lock_guard lock(mutex_);
    // One conditional statement: the balance is checked where it is changed.
    std::optional<int64_t> coin = single(sql_->add.bind(1, memberId).bind(2, amount).bind(3, kMaxBalance));
    if (coin) return {result::Done, *coin};
    // No row came back: the member is unknown, or the balance would leave 0 to kMaxBalance, as 30
    // coins with an amount of -50 would make -20. The member is read to tell the two apart.
    return refusal(read(memberId), amount);
}

// The grant row decides. It is inserted only when the member exists, has no grant yet and has room
// for the reward: a balance of kMaxBalance - 10 with a reward of 15 gets none. Grant and flag are
// committed together, so neither is stored without the other.
CoinStore::Outcome SqliteCoinStore::creditShare(const std::string& memberId, int64_t reward) {
    std::lock_guard lock(mutex_);
    Transaction transaction(sql_->begin, sql_->commit, sql_->rollback);
    sql_->grantShare.bind(1, memberId).bind(2, reward).bind(3, kMaxBalance).run();
    // This count belongs to the grant's INSERT, so no other write may come between the two. Both
    // returns below leave without a commit, and the transaction rolls back.
    if (sqlite3_changes(db_) == 0) {
        std::optional<Member> member = read(memberId);
        if (member && member->faceBookShare) return {result::ShareAlreadyCredited, member->coin};
        return refusal(member, reward);
    }
    // The range needs no second test: the grant checked the same sum, and the write lock taken by
    // BEGIN IMMEDIATE keeps other processes from changing the balance in between.
    std::optional<int64_t> coin = single(sql_->creditShare.bind(1, memberId).bind(2, reward));
    transaction.commit();
    return {result::Done, coin.value_or(0)};
}

std::optional<CoinStore::Member> SqliteCoinStore::find(const std::string& memberId) {
    std::lock_guard lock(mutex_);
    return read(memberId);
}

}  // namespace quindle::server
