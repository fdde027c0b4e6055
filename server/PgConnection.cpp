/*
 * Wraps one libpq session: statements are prepared when the connection opens and prepared afresh
 * after a reconnect, then run by name with bound parameters. Results come back as PgRows, which
 * own the PGresult and parse cells from text. Failed statements turn into StoreError through
 * fail(), which also frees the result.
 */
#include "PgConnection.h"

#include <charconv>

namespace quindle::server {

// Cells arrive as text, since run() asks for result format 0. The whole cell must parse: "12a"
// stops at the "a" and throws, as do an SQL NULL, which libpq hands over as an empty text, and a
// value beyond 64 bits.
int64_t PgRows::number(int row, int column) const {
    const char* text = PQgetvalue(result_.get(), row, column);
    const char* end = text + PQgetlength(result_.get(), row, column);
    int64_t value = 0;
    auto [ptr, ec] = std::from_chars(text, end, value);
    if (ec != std::errc() || ptr != end) throw StoreError(std::string("not a whole number: ") + text);
    return value;
}

PgConnection::PgConnection(const std::string& conninfo, std::vector<Prepared> statements)
    : conn_(PQconnectdb(conninfo.c_str())), statements_(std::move(statements)) {
    if (PQstatus(conn_) != CONNECTION_OK) {
        std::string message = PQerrorMessage(conn_);
        PQfinish(conn_);
        throw StoreError(message);
    }
    try {
        prepareAll();
    } catch (...) {
        // A constructor that throws gets no destructor call, so the connection is closed here.
        PQfinish(conn_);
        throw;
    }
}

PgConnection::~PgConnection() { PQfinish(conn_); }

void PgConnection::prepareAll() {
    // Notices (a table that already exists) are no concern of the server's output.
    PQsetNoticeProcessor(conn_, [](void*, const char*) {}, nullptr);
    for (const Prepared& p : statements_) {
        PGresult* result = PQprepare(conn_, p.name, p.sql, 0, nullptr);
        if (PQresultStatus(result) != PGRES_COMMAND_OK) fail(std::string("cannot prepare ") + p.name, result);
        PQclear(result);
    }
}

PgRows PgConnection::run(const char* name, const std::vector<PgValue>& values, std::string* state) {
    std::vector<const char*> data;
    std::vector<int> lengths, formats;
    for (const PgValue& v : values) {
        data.push_back(v.bytes.data());
        lengths.push_back(static_cast<int>(v.bytes.size()));
        formats.push_back(v.binary ? 1 : 0);
    }
    PGresult* result = PQexecPrepared(conn_, name, static_cast<int>(values.size()), data.data(), lengths.data(),
                                      formats.data(), 0);
    ExecStatusType status = PQresultStatus(result);
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        if (state) {
            // The code is copied out before fail() clears the result that owns it; it stays empty
            // when libpq gives none, as with a lost connection.
            const char* code = PQresultErrorField(result, PG_DIAG_SQLSTATE);
            *state = code ? code : "";
        }
        fail(name, result);
    }
    return PgRows(result);
}

void PgConnection::script(const char* sql) {
    PGresult* result = PQexec(conn_, sql);
    if (PQresultStatus(result) != PGRES_COMMAND_OK && PQresultStatus(result) != PGRES_TUPLES_OK)
        fail("set-up", result);
    PQclear(result);
}

bool PgConnection::alive() const { return PQstatus(conn_) == CONNECTION_OK; }

void PgConnection::reconnect() {
    PQreset(conn_);
    if (!alive()) throw StoreError(std::string("reconnecting: ") + PQerrorMessage(conn_));
    // Prepared statements belong to the server session, and the reset began a new one.
    prepareAll();
}

void PgConnection::fail(const std::string& what, PGresult* result) {
    std::string message = what + ": " + PQerrorMessage(conn_);
    PQclear(result);
    throw StoreError(message);
}

}  // namespace quindle::server
