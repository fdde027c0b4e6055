#include "CoinStore.h"

#include <cstdint>
#include <limits>

#include "ResultCodes.h"

namespace quindle::server {

struct CoinStore::Statements {
    explicit Statements(sqlite3* db)
        : begin(db, "BEGIN IMMEDIATE"),
          commit(db, "COMMIT"),
          rollback(db, "ROLLBACK"),
          insert(db,
                 "INSERT OR IGNORE INTO members (member_id, coin, facebook_share, app_version) VALUES (?1, ?2, 0, ?3)"),
          setVersion(db, "UPDATE members SET app_version = ?2 WHERE member_id = ?1"),
          select(db, "SELECT coin, facebook_share FROM members WHERE member_id = ?1"),
          setCoin(db, "UPDATE members SET coin = ?2 WHERE member_id = ?1"),
          setShared(db, "UPDATE members SET coin = ?2, facebook_share = 1 WHERE member_id = ?1") {}

    SqlStatement begin, commit, rollback, insert, setVersion, select, setCoin, setShared;
};

// Rolls back unless committed: an early return or a failure changes nothing.
class CoinStore::Transaction {
public:
    explicit Transaction(Statements& sql) : sql_(sql) { sql_.begin.run(); }
    ~Transaction() {
        if (committed_) return;
        try {
            sql_.rollback.run();
        } catch (const SqlError&) {
            // Nothing more to undo: SQLite has ended the transaction itself.
        }
    }
    void commit() {
        sql_.commit.run();
        committed_ = true;
    }

private:
    Statements& sql_;
    bool committed_ = false;
};

namespace {

constexpr int64_t kMaxBalance = std::numeric_limits<int32_t>::max();

void runSetup(sqlite3* db, const char* sql) {
    SqlStatement statement(db, sql);
    statement.run();
}

}  // namespace

std::unique_ptr<CoinStore> CoinStore::open(const std::string& path, std::string* error) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        *error = path + ": " + (db ? sqlite3_errmsg(db) : "cannot open");
        sqlite3_close_v2(db);
        return nullptr;
    }
    try {
        sqlite3_busy_timeout(db, 5000);
        runSetup(db, "PRAGMA journal_mode = WAL");
        runSetup(db, "PRAGMA synchronous = NORMAL");
        runSetup(db,
                 "CREATE TABLE IF NOT EXISTS members ("
                 " member_id TEXT PRIMARY KEY NOT NULL,"
                 " coin INTEGER NOT NULL CHECK (coin >= 0),"
                 " facebook_share INTEGER NOT NULL DEFAULT 0 CHECK (facebook_share IN (0, 1)),"
                 " app_version TEXT NOT NULL DEFAULT '')");
        auto statements = std::make_unique<Statements>(db);
        return std::unique_ptr<CoinStore>(new CoinStore(db, std::move(statements)));
    } catch (const SqlError& e) {
        *error = path + ": " + e.what();
        sqlite3_close_v2(db);
        return nullptr;
    }
}

CoinStore::CoinStore(sqlite3* db, std::unique_ptr<Statements> statements) : db_(db), sql_(std::move(statements)) {}

CoinStore::~CoinStore() {
    sql_.reset();  // statements are finalised before the connection closes
    sqlite3_close_v2(db_);
}

std::optional<CoinStore::Member> CoinStore::read(const std::string& memberId) {
    SqlStatement& select = sql_->select;
    select.bind(1, memberId);
    std::optional<Member> member;
    if (select.step()) member = Member{select.columnInt(0), select.columnInt(1) != 0};  // a failed step resets itself
    select.reset();
    return member;
}

CoinStore::Member CoinStore::enter(const std::string& memberId, const std::string& appVersion, int64_t startingCoins) {
    std::lock_guard lock(mutex_);
    Transaction transaction(*sql_);
    sql_->insert.bind(1, memberId).bind(2, startingCoins).bind(3, appVersion).run();
    sql_->setVersion.bind(1, memberId).bind(2, appVersion).run();
    std::optional<Member> member = read(memberId);
    transaction.commit();
    return member.value_or(Member{});
}

CoinStore::Outcome CoinStore::addCoins(const std::string& memberId, int64_t amount) {
    std::lock_guard lock(mutex_);
    Transaction transaction(*sql_);
    std::optional<Member> member = read(memberId);
    if (!member) return {result::UnknownMember, 0};
    int64_t next = member->coin + amount;
    if (next < 0) return {result::NotEnoughCoins, member->coin};
    if (next > kMaxBalance) return {result::BalanceLimit, member->coin};
    sql_->setCoin.bind(1, memberId).bind(2, next).run();
    transaction.commit();
    return {result::Done, next};
}

CoinStore::Outcome CoinStore::creditShare(const std::string& memberId, int64_t reward) {
    std::lock_guard lock(mutex_);
    Transaction transaction(*sql_);
    std::optional<Member> member = read(memberId);
    if (!member) return {result::UnknownMember, 0};
    if (member->faceBookShare) return {result::ShareAlreadyCredited, member->coin};
    int64_t next = member->coin + reward;
    if (next > kMaxBalance) return {result::BalanceLimit, member->coin};
    sql_->setShared.bind(1, memberId).bind(2, next).run();
    transaction.commit();
    return {result::Done, next};
}

std::optional<CoinStore::Member> CoinStore::find(const std::string& memberId) {
    std::lock_guard lock(mutex_);
    return read(memberId);
}

}  // namespace quindle::server
