#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

// A throwaway PostgreSQL cluster on a free loopback port, in a temporary folder that goes
// with it: initdb, pg_ctl start, and at the end pg_ctl stop. PostgreSQL refuses to run
// as root, so as root it runs as the postgres user. Throws when it cannot start.
class PgCluster {
public:
    PgCluster();
    ~PgCluster();
    PgCluster(const PgCluster&) = delete;
    PgCluster& operator=(const PgCluster&) = delete;

    // A new, empty database of its own: "postgresql://quindle@127.0.0.1:PORT/NAME".
    std::string freshDatabase();
    // The one cluster of this test process, started when first asked for.
    static PgCluster& shared();

private:
    int run(const std::vector<std::string>& args) const;
    void guard();

    std::filesystem::path folder_;
    int port_ = 0;
    int databases_ = 0;
    bool started_ = false;
    pid_t guard_ = -1;
    int release_ = -1;
};
