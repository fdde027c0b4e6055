/*
 * Runs a throwaway PostgreSQL server for the tests, in a temporary folder and on a free loopback
 * port. The constructor creates the folder, initialises the data, starts the server and last of
 * all forks a guard process that will stop it and delete the folder. Tests take the one cluster
 * from shared() and ask it for a new, empty database each time, so they share a server but no
 * tables.
 */
#include "PgCluster.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

const std::string kBin = QUINDLE_PG_BINDIR;

// Binding with port 0 lets the kernel choose a free port, which getsockname() then reads back. The
// socket is closed before returning, so the port is only likely to be free afterwards. A result of
// 0 means that no port was found.
int freeLoopbackPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    ::close(fd);
    return port;
}

}  // namespace

// Arguments go to the program as they are: no shell reads them.
int PgCluster::run(const std::vector<std::string>& args) const {
    std::vector<std::string> argv;
    // PostgreSQL refuses to run as root, so under root each command is handed to the postgres
    // user.
    if (geteuid() == 0) argv = {"/usr/sbin/runuser", "-u", "postgres", "--"};
    argv.insert(argv.end(), args.begin(), args.end());
    pid_t pid = fork();
    if (pid == 0) {
        std::string log = (folder_ / "commands.log").string();
        FILE* out = std::freopen(log.c_str(), "a", stdout);
        if (out) dup2(STDOUT_FILENO, STDERR_FILENO);
        std::vector<char*> raw;
        for (std::string& a : argv) raw.push_back(a.data());
        raw.push_back(nullptr);
        execv(raw[0], raw.data());
        // Reached only if execv() fails. _exit() leaves without running the exit handlers or
        // flushing the buffers copied from the test process; 127 is the shell's code for a command
        // that could not be run.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

PgCluster::PgCluster() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quindle-pg-XXXXXX").string();
    // mkdtemp() replaces the X's in place, so afterwards the string holds the real folder name.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder for PostgreSQL");
    folder_ = pattern;
    // The folder is created for its owner alone, and the server runs as postgres, so ownership
    // must change before initdb writes there.
    if (geteuid() == 0) {
        passwd* postgres = getpwnam("postgres");
        if (!postgres || chown(folder_.c_str(), postgres->pw_uid, postgres->pw_gid) != 0)
            throw std::runtime_error("no postgres user to run PostgreSQL as");
    }
    std::string data = (folder_ / "data").string();
    if (run({kBin + "/initdb", "-D", data, "-A", "trust", "-U", "quindle", "--no-sync"}) != 0)
        throw std::runtime_error("initdb failed; see " + (folder_ / "commands.log").string());
    // A port found free may be taken before the server binds it: try a few.
    for (int attempt = 0; attempt < 5 && !started_; ++attempt) {
        port_ = freeLoopbackPort();
        // The Unix socket also goes into the private folder. With fsync off a crash could lose
        // data, which does not matter for a cluster deleted after the tests.
        std::string options = "-p " + std::to_string(port_) + " -k " + folder_.string() +
                              " -c listen_addresses=127.0.0.1 -c fsync=off -c max_connections=200";
        // With -w, pg_ctl returns only when the server is ready or 30 seconds have passed, so
        // success means that connections are accepted.
        started_ = run({kBin + "/pg_ctl", "-D", data, "-o", options, "-l", (folder_ / "log").string(), "-w",
                        "-t", "30", "start"}) == 0;
    }
    if (!started_) throw std::runtime_error("PostgreSQL did not start; see " + (folder_ / "log").string());
    guard();
}

// A process of its own stops the cluster and removes its folder once this process lets go
// of a pipe, which it does when this object ends or when the test process dies in any way.
void PgCluster::guard() {
    int pipeEnds[2];
    // Close-on-exec matters for the write end: if the guard kept its own copy across execv(), its
    // cat would never see the end of the input.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) throw std::runtime_error("no pipe for the cluster's guard");
    // cat blocks until the pipe closes. The word sh fills $0 and the folder is $1; after the
    // shift, the remaining arguments are the stop command, run as given without being parsed
    // again.
    std::vector<std::string> argv = {"/bin/sh", "-c",
                                     "folder=$1; shift; cat >/dev/null; \"$@\" >/dev/null 2>&1; rm -rf \"$folder\"",
                                     "sh", folder_.string()};
    if (geteuid() == 0) argv.insert(argv.end(), {"/usr/sbin/runuser", "-u", "postgres", "--"});
    argv.insert(argv.end(), {kBin + "/pg_ctl", "-D", (folder_ / "data").string(), "-m", "fast", "-w", "stop"});
    std::vector<char*> raw;
    for (std::string& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    guard_ = fork();
    if (guard_ == 0) {
        // The copy on standard input does not inherit close-on-exec, so the read end survives into
        // the shell.
        dup2(pipeEnds[0], STDIN_FILENO);
        execv(raw[0], raw.data());
        _exit(127);
    }
    close(pipeEnds[0]);
    // Holding this descriptor open is what keeps the server alive.
    release_ = pipeEnds[1];
}

PgCluster::~PgCluster() {
    if (release_ >= 0) {
        // Closing the pipe sets the guard off, and waiting for it means the server is stopped and
        // the folder gone on return.
        close(release_);
        waitpid(guard_, nullptr, 0);
        return;
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

// Names count up from quindle_1 within this cluster. CREATE DATABASE needs an existing connection,
// so it goes through the built-in postgres database; the result is the connection string of the
// new one. Either failure throws with the server's message, and the smart pointers release the
// result before its connection.
std::string PgCluster::freshDatabase() {
    std::string name = "quindle_" + std::to_string(++databases_);
    std::string base = "postgresql://quindle@127.0.0.1:" + std::to_string(port_) + "/";
    std::unique_ptr<PGconn, void (*)(PGconn*)> admin(PQconnectdb((base + "postgres").c_str()), PQfinish);
    if (PQstatus(admin.get()) != CONNECTION_OK) throw std::runtime_error(PQerrorMessage(admin.get()));
    std::unique_ptr<PGresult, void (*)(PGresult*)> made(PQexec(admin.get(), ("CREATE DATABASE " + name).c_str()),
                                                        PQclear);
    if (PQresultStatus(made.get()) != PGRES_COMMAND_OK) throw std::runtime_error(PQerrorMessage(admin.get()));
    return base + name;
}

// The server starts on the first call and is kept until the process exits, so tests that never ask
// for it do not pay for the start.
PgCluster& PgCluster::shared() {
    static PgCluster cluster;
    return cluster;
}
