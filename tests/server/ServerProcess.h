#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// quindle-server run as a process of its own, its output read until it says where it serves.
class ServerProcess {
public:
    explicit ServerProcess(std::vector<std::string> args);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // The output up to the first line break, waiting at most ten seconds.
    std::string firstLine();
    // The port named by its first line; 0 when it did not start serving.
    int waitForPort();
    // Stops it with `signal` (0: only waits) and gives its exit code, -1 when a signal ended it.
    int finish(int signal);
    // The most memory it has held, in KiB, while it still runs.
    long peakMemoryKiB() const;

private:
    pid_t pid_ = -1;
    int output_ = -1;
    bool exited_ = false;
};

// The port of a first line "...: serving on http://HOST:PORT/".
int portIn(const std::string& line);
