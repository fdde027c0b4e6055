#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "Script.h"
#include "SdlWindow.h"

// What a script line does to the running program.
class ScriptActions {
public:
    virtual ~ScriptActions() = default;
    // A pointer event at a design point, fed through the window as the mouse would make it.
    virtual void pointer(WindowEvent::Kind kind, pine::Vec2 designPoint) = 0;
    virtual void backKey() = 0;
    // False when no host dialog is open.
    virtual bool answerDialog(bool ok) = 0;
    virtual void native(const HostCommand& command) = 0;
    virtual void dump() = 0;
    // Of the frame just drawn.
    virtual bool screenshot(const std::string& file, std::string* error) = 0;
};

// Plays simulator script lines as input, frame by frame, with the simulator's timing:
// a tap is down and up one frame apart, a wait lets its frames pass, settle and deliver
// let frames pass only once every transfer has ended.
class ScriptDriver {
public:
    ScriptDriver(std::vector<ScriptLine> lines, ScriptActions& actions);

    // Before a frame's window events are read: what the script does in this frame.
    // False, with the line and the reason in *error, when a line cannot be carried out.
    bool beforeFrame(ScriptError* error);
    // Once the frame is drawn.
    bool afterDraw(ScriptError* error);
    bool finished() const { return next_ >= lines_.size() && pendingShot_.empty(); }

private:
    // One step of the current line; true when the frame should now run.
    bool step(const ScriptLine& line, std::string* error, bool* failed);
    bool resolve(const ScriptPoint& point, pine::Vec2* out, std::string* error) const;
    void nextLine();

    std::vector<ScriptLine> lines_;
    ScriptActions& actions_;
    size_t next_ = 0;
    long phase_ = 0;  // frames into the current line
    long frames_ = 0;  // a wait's or a drag's length
    pine::Vec2 from_, to_;
    std::string pendingShot_;
    int pendingShotLine_ = 0;
    std::chrono::steady_clock::time_point settleDeadline_;
    uint64_t settleDeliveries_ = 0;
};
