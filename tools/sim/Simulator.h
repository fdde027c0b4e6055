#pragma once

#include <ostream>
#include <string>
#include <vector>

#include <memory>

#include "app/AppDelegate.h"
#include "RecordingHost.h"
#include "Script.h"
#include "SimNetwork.h"
#include "SimOptions.h"
#include "Trace.h"

namespace pine {
class Node;
class OffscreenRenderer;
}

// Runs the game headless on the real engine, one fixed step of 1/60 s a frame,
// driven by a script and reporting to a trace.
class Simulator {
public:
    Simulator(const SimOptions& options, std::ostream& out);
    ~Simulator();

    // Sets up the engine and starts the first scene; false (and *error) if it cannot.
    bool start(std::string* error);
    // The start failed because a start-up call did (exit code 3, not 1).
    bool startupFailed() const { return startupFailed_; }
    // Runs the script; on a line that cannot be carried out, its number and the reason.
    bool run(const std::vector<ScriptLine>& lines, ScriptError* error);
    // Runs one line and flushes its trace; false, with its number and the reason, if it
    // cannot be carried out.
    bool runLine(const ScriptLine& line, ScriptError* error);
    // The game ended itself: no further line runs.
    bool ended() const;

private:
    bool execute(const ScriptCommand& command, std::string* error);
    void advance(double seconds);
    void frame();
    bool resolve(const ScriptPoint& point, pine::Vec2* out, std::string* error);
    void touch(int phase, pine::Vec2 at);
    bool answerDialog(bool ok, std::string* error);
    void callNative(const HostCommand& command);
    bool screenshot(const std::string& file, int line, ScriptError* error);

    SimOptions options_;
    AppDelegate app_;
    std::unique_ptr<RecordingHost> host_;
    bool startupFailed_ = false;
    std::ostream& out_;
    Trace trace_;
    SimNetwork network_;
    std::string tempSettings_;
    int touchId_ = 0;
    pine::Vec2 lastTouch_;
    std::unique_ptr<pine::OffscreenRenderer> offscreen_;  // made by the first screenshot line
};
