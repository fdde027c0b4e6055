/*
 * Spawns a program with its standard output tied to a pipe and hands that output to the caller by
 * line or as a whole. Both readers share one buffer, so text read beyond a line is kept for the
 * next call.
 */
#include "ChildProcess.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <utility>

extern char** environ;

ChildProcess::ChildProcess(const std::vector<std::string>& command) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child keeps the write end only as its standard output. A spare copy left open would hold
    // back the end of output.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    std::vector<char*> argv;
    for (const std::string& arg : command) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    output_ = pipeEnds[0];
}

ChildProcess::~ChildProcess() {
    kill();
    wait();
    if (output_ >= 0) ::close(output_);
}

std::string ChildProcess::readLine() {
    for (;;) {
        size_t end = buffered_.find('\n');
        if (end != std::string::npos) {
            std::string line = buffered_.substr(0, end);
            buffered_.erase(0, end + 1);
            return line;
        }
        char chunk[4096];
        ssize_t n = output_ >= 0 ? ::read(output_, chunk, sizeof chunk) : 0;
        if (n < 0 && errno == EINTR) continue;
        // A last line without a newline is still returned; the call after it gives an empty
        // string.
        if (n <= 0) return std::exchange(buffered_, {});
        buffered_.append(chunk, size_t(n));
    }
}

std::string ChildProcess::readRest() {
    std::string rest = std::exchange(buffered_, {});
    char chunk[4096];
    for (ssize_t n; output_ >= 0 && (n = ::read(output_, chunk, sizeof chunk)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        rest.append(chunk, size_t(n));
    }
    return rest;
}

void ChildProcess::kill() {
    if (pid_ > 0) ::kill(pid_, SIGKILL);
}

int ChildProcess::wait() {
    if (pid_ > 0) {
        while (::waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
        }
        // Forgetting the pid keeps a later kill from hitting a reused process id, and makes a
        // second wait return the stored status.
        pid_ = -1;
    }
    return status_;
}
