#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

// Opens store pages and links in the desktop's browser with xdg-open, when it is
// installed. The address is one argument of its own and never passes through a shell.
class UrlOpener {
public:
    ~UrlOpener();
    // False (and a log line) when xdg-open cannot be started.
    bool open(const std::string& url);

private:
    void reapFinished();
    std::vector<pid_t> children_;
};
