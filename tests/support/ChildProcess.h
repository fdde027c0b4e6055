#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

// A program a test starts, with its standard output read through a pipe. The
// destructor kills it if it still runs.
class ChildProcess {
public:
    explicit ChildProcess(const std::vector<std::string>& command);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    // The next line, without its newline; empty once the output has ended.
    std::string readLine();
    // Everything still to come, up to the end of the output.
    std::string readRest();
    // SIGKILL, at once.
    void kill();
    // Waits for the end and gives the status as waitpid does.
    int wait();

private:
    pid_t pid_ = -1;
    int output_ = -1;
    std::string buffered_;
    int status_ = 0;
};
