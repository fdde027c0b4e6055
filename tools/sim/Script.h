#pragma once

#include <istream>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/Types.h"

// One end of a touch: a design point, or the centre of the node showing an image.
struct ScriptPoint {
    std::optional<pine::Vec2> point;
    std::string image;  // "images/..." when given as @IMAGE
};

struct WaitCommand { double seconds; };
struct TapCommand { ScriptPoint at; };
struct DragCommand { ScriptPoint from, to; double seconds; };
struct BackCommand {};
struct DumpCommand {};
// Draws the current frame headless into a PNG file of the design size.
struct ScreenshotCommand { std::string file; };
// Runs frames until no request is in flight and nothing waits for the main thread,
// for at most `seconds` of real time; `deliver` stops already after the first frame
// that delivered an HTTP completion.
struct SettleCommand {
    double seconds;
    bool untilDelivery = false;
};
// Answers the newest open host dialog: its positive (ok) or negative button.
struct DialogCommand { bool ok; };
// A native callback of the host.
struct HostCommand {
    enum Kind { EngineStart, Back, Offer, Share } kind;
    int amount = 0;
    std::string text;
};

using ScriptCommand =
    std::variant<WaitCommand, TapCommand, DragCommand, BackCommand, DumpCommand, DialogCommand, HostCommand,
                 ScreenshotCommand, SettleCommand>;

struct ScriptLine {
    int number;
    ScriptCommand command;
};

struct ScriptError {
    int line;
    std::string message;
    int exitCode = 2;  // 1 when the machine lacks what the line needs (a GL context)
};

// Reads a script one line at a time, as the lines arrive; blank and comment lines are
// skipped, and each command keeps the number of its line.
class ScriptReader {
public:
    explicit ScriptReader(std::istream& in) : in_(in) {}

    enum class Result { Line, End, Bad };
    // The next command into *line; End when the input has ended; Bad, with the line's
    // number and the reason in *error, for a line that cannot be read.
    Result next(ScriptLine* line, ScriptError* error);

private:
    std::istream& in_;
    int number_ = 0;
};

// Reads a whole script; the first bad line ends it with an error.
std::variant<std::vector<ScriptLine>, ScriptError> parseScript(std::istream& in);
