#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The seven start-up calls one after another, as the intro runs them ("Apps/AppsNum.jsp",
// "Apps/Apps.jsp", "MemberInfo.jsp", "Info.jsp", "Start/Start.jsp", "AppsADS/AppsADS.jsp",
// "AppsADS/AppsADSDialog.jsp"), each started by the success of the one before, so that
// the holders hold what the server says. For the programs that start past the intro.
class StartupChain {
public:
    StartupChain();
    ~StartupChain();
    StartupChain(const StartupChain&) = delete;
    StartupChain& operator=(const StartupChain&) = delete;

    // Starts the first call. `done` runs once, on the main thread, with an empty text
    // when all seven succeeded, else with the page that failed and its code.
    void start(std::function<void(const std::string& failure)> done);
    bool finished() const { return finished_; }

private:
    struct Listener;
    void next();
    void outcome(int code);

    std::unique_ptr<Listener> listener_;
    std::vector<std::shared_ptr<void>> calls_;  // kept until the chain goes: a call may not die in its own answer
    size_t step_ = 0;
    bool finished_ = false;
    std::function<void(const std::string&)> done_;
};
