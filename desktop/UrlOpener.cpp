/*
 * Starts xdg-open without waiting for it and remembers the process id, so that a later call can
 * collect the ended child.
 */
#include "UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

#include "engine/Log.h"

extern char** environ;

UrlOpener::~UrlOpener() { reapFinished(); }

bool UrlOpener::open(const std::string& url) {
    reapFinished();
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t child = 0;
    int failure = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
    if (failure != 0) {
        pine::log(pine::LogLevel::Info, "host", "cannot start xdg-open (" + std::string(std::strerror(failure)) +
                                                    "); open " + url + " yourself");
        return false;
    }
    children_.push_back(child);
    return true;
}

void UrlOpener::reapFinished() {
    // waitpid() gives 0 while the child runs, which keeps it listed; an ended child gives its id
    // and an error gives -1, and both are removed.
    std::erase_if(children_, [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; });
}
