#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>

#include "StoreError.h"

namespace quindle::server {

// One prepared statement, reused: values are only ever bound, never written into SQL.
class SqlStatement {
public:
    // Throws StoreError when the SQL does not prepare.
    SqlStatement(sqlite3* db, const char* sql);
    ~SqlStatement();
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    // Parameters count from 1.
    SqlStatement& bind(int index, const std::string& text);
    SqlStatement& bind(int index, int64_t number);
    // True while it yields rows; throws StoreError on failure.
    bool step();
    int64_t columnInt(int column) const;
    // Ready to run again, with no values bound.
    void reset();
    // Runs it to the end, then resets it.
    void run();

private:
    void check(int code) const;

    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
};

}  // namespace quindle::server
