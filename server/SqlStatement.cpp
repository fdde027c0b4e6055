/*
 * Compiles one SQL text and drives it through bind, step and reset, turning failed prepare, bind
 * and step calls into StoreError; once stepped, a statement must be reset before values are bound
 * to it again.
 */
#include "SqlStatement.h"

namespace quindle::server {

SqlStatement::SqlStatement(sqlite3* db, const char* sql) : db_(db) {
    int code = sqlite3_prepare_v2(db_, sql, -1, &statement_, nullptr);
    if (code != SQLITE_OK) {
        sqlite3_finalize(statement_);
        throw StoreError(std::string("cannot prepare \"") + sql + "\": " + sqlite3_errmsg(db_));
    }
}

SqlStatement::~SqlStatement() { sqlite3_finalize(statement_); }

SqlStatement& SqlStatement::bind(int index, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string may be gone by the time
    // the statement runs.
    check(sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
    return *this;
}

SqlStatement& SqlStatement::bind(int index, int64_t number) {
    check(sqlite3_bind_int64(statement_, index, number));
    return *this;
}

bool SqlStatement::step() {
    int code = sqlite3_step(statement_);
    if (code == SQLITE_ROW) return true;
    if (code == SQLITE_DONE) return false;
    // The message is copied before the reset, which may replace it.
    std::string message = sqlite3_errmsg(db_);
    sqlite3_reset(statement_);
    throw StoreError(message);
}

int64_t SqlStatement::columnInt(int column) const { return sqlite3_column_int64(statement_, column); }

void SqlStatement::reset() {
    // sqlite3_reset keeps the bound values, so they are cleared separately.
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

void SqlStatement::run() {
    while (step()) {
    }
    reset();
}

void SqlStatement::check(int code) const {
    if (code != SQLITE_OK) throw StoreError(sqlite3_errmsg(db_));
}

}  // namespace quindle::server
