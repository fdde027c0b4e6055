#pragma once

#include <libpq-fe.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "StoreError.h"

namespace quindle::server {

// A statement's parameter: bytes sent as they are (bytea), or a number.
struct PgValue {
    std::string bytes;
    bool binary = false;

    static PgValue raw(const std::string& value) { return {value, true}; }
    static PgValue number(int64_t value) { return {std::to_string(value), false}; }
};

// The rows a statement returned, read as whole numbers.
class PgRows {
public:
    explicit PgRows(PGresult* result) : result_(result, PQclear) {}
    int count() const { return PQntuples(result_.get()); }
    int64_t number(int row, int column) const;

private:
    std::unique_ptr<PGresult, void (*)(PGresult*)> result_;
};

// One libpq connection with its prepared statements; values are only ever sent as
// parameters, never written into SQL. Used by one thread at a time.
class PgConnection {
public:
    struct Prepared {
        const char* name;
        const char* sql;
    };

    // Connects and prepares `statements`; throws StoreError when it cannot.
    PgConnection(const std::string& conninfo, std::vector<Prepared> statements);
    ~PgConnection();
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    // Runs a prepared statement; throws StoreError on failure, with the SQLSTATE in *state.
    PgRows run(const char* name, const std::vector<PgValue>& values, std::string* state = nullptr);
    // Runs SQL with no parameters (set-up); throws StoreError on failure.
    void script(const char* sql);
    // False once the connection is lost; reconnect() then brings it back or throws.
    bool alive() const;
    void reconnect();

private:
    void prepareAll();
    [[noreturn]] void fail(const std::string& what, PGresult* result);

    PGconn* conn_;
    std::vector<Prepared> statements_;
};

}  // namespace quindle::server
