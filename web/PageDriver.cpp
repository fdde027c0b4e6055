/*
 * Plays a parsed script against the page a piece at a time. load() fills the queue, and drive()
 * runs lines through execute() until one fails, one has to wait or none is left. A waiting line
 * keeps its place in next_, so the following drive() executes it again from its beginning; only
 * settle() waits, and it keeps its deadline and delivery count in members for that reason. Input
 * goes to the app in design coordinates, and game time moves only through stepFrame().
 */
#include "PageDriver.h"

#include <cmath>
#include <sstream>

#include "TreeDump.h"
#include "WebApp.h"
#include "ScriptNatives.h"
#include "engine/Director.h"
#include "engine/MainThreadQueue.h"
#include "engine/NodeSearch.h"
#include "engine/Scene.h"

namespace {

using Phase = WebApp::PointerPhase;

}  // namespace

bool PageDriver::load(const std::string& text, std::string* error) {
    std::istringstream in(text);
    auto parsed = parseScript(in);
    if (auto* bad = std::get_if<ScriptError>(&parsed)) {
        *error = "line " + std::to_string(bad->line) + ": " + bad->message;
        return false;
    }
    // Reached only after the whole text has parsed, so a bad script leaves the earlier queue as it
    // was.
    lines_ = std::get<std::vector<ScriptLine>>(std::move(parsed));
    next_ = 0;
    // A settle line of the earlier script may have been waiting; its deadline must not carry over
    // to the new one.
    settleDeadline_.reset();
    return true;
}

PageDriver::Status PageDriver::drive(std::string* error) {
    while (next_ < lines_.size() && !pine::Director::getInstance()->hasEnded()) {
        const ScriptLine& line = lines_[next_];
        bool waiting = false;
        std::string why;
        if (execute(line, &waiting, &why)) {
            ++next_;
            continue;
        }
        // next_ has not moved, so the same line is taken up again.
        if (waiting) return Status::Waiting;
        *error = "line " + std::to_string(line.number) + ": " + why;
        lines_.clear();
        next_ = 0;
        return Status::Failed;
    }
    // A game that has ended also comes here: its remaining lines are dropped and the result is
    // Done.
    lines_.clear();
    next_ = 0;
    app_.draw();
    return Status::Done;
}

void PageDriver::frames(long count) {
    // Checked before each frame, since any frame can end the game.
    for (long i = 0; i < count && !pine::Director::getInstance()->hasEnded(); ++i) app_.stepFrame();
}

// An explicit point is used as given; an image name is looked up in the running scene at the time
// of the call, so it finds what is showing then.
bool PageDriver::resolve(const ScriptPoint& point, pine::Vec2* out, std::string* error) const {
    if (point.point) {
        *out = *point.point;
        return true;
    }
    pine::Node* node = pine::topmostShowing(pine::Director::getInstance()->getRunningScene(), point.image);
    if (!node) {
        *error = "no visible node shows " + point.image;
        return false;
    }
    // The middle of the box: origin (100, 40) and size 60 by 20 give (130, 50).
    pine::Rect box = node->getWorldBoundingBox();
    *out = {box.midX(), box.midY()};
    return true;
}

bool PageDriver::settle(const SettleCommand& settle, bool* waiting, std::string* error) {
    pine::Director* director = pine::Director::getInstance();
    pine::HttpClient& http = director->http();
    pine::MainThreadQueue* queue = director->getMainThreadQueue();
    auto now = std::chrono::steady_clock::now();
    // Set on the first entry only. Later entries for the same line keep the first deadline and
    // delivery count, so waiting does not extend the time limit.
    if (!settleDeadline_) {
        settleDeadline_ = now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                    std::chrono::duration<double>(settle.seconds));
        settleDeliveries_ = http.deliveredCount();
    }
    // Frames are taken only once every transfer has ended, so that their number does
    // not depend on how fast the server answers.
    while (!director->hasEnded()) {
        // With a count of 4 at the start, the line is done as soon as the count is no longer 4,
        // even if other work is left.
        if (settle.untilDelivery && http.deliveredCount() != settleDeliveries_) break;
        // Busy work needs the browser's event loop, so stepping frames here would not finish it.
        // Pending responses and queued tasks are handled by stepping frames instead.
        bool busy = http.transferCount() > 0 || queue->promisedCount() > 0;
        if (!busy && http.pendingCount() == 0 && queue->empty()) break;
        // Tested after the two exits above, so work that has finished by the deadline still counts
        // as success.
        if (std::chrono::steady_clock::now() > *settleDeadline_) {
            settleDeadline_.reset();
            *error = "still busy after " + std::to_string(settle.seconds) + " s of real time";
            return false;
        }
        if (busy) {
            *waiting = true;
            return false;
        }
        app_.stepFrame();
    }
    // Cleared so that the next settle line starts its own clock. A game that ended in the loop
    // also counts as settled.
    settleDeadline_.reset();
    return true;
}

bool PageDriver::execute(const ScriptLine& line, bool* waiting, std::string* error) {
    const ScriptCommand& command = line.command;
    if (const auto* wait = std::get_if<WaitCommand>(&command)) {
        // Rounded to whole frames: 0.5 s gives 30, 0.01 s gives 1 and 0.008 s gives none.
        frames(std::lround(wait->seconds * 60));
        return true;
    }
    if (const auto* tap = std::get_if<TapCommand>(&command)) {
        pine::Vec2 at;
        if (!resolve(tap->at, &at, error)) return false;
        app_.pointerAtDesign(Phase::Down, at);
        // A frame between press and release lets the game run once with the pointer down.
        app_.stepFrame();
        app_.pointerAtDesign(Phase::Up, at);
        return true;
    }
    if (const auto* drag = std::get_if<DragCommand>(&command)) {
        pine::Vec2 from, to;
        // Both ends are resolved before the press, so a missing image cannot leave the pointer
        // down.
        if (!resolve(drag->from, &from, error) || !resolve(drag->to, &to, error)) return false;
        app_.pointerAtDesign(Phase::Down, from);
        // At least one step, so a drag of 0 s still moves to its end. A drag of 0.05 s takes 3
        // steps, at 1/3, 2/3 and all of the way.
        long steps = std::max(1L, std::lround(drag->seconds * 60));
        for (long i = 1; i <= steps; ++i) {
            app_.stepFrame();
            float f = static_cast<float>(i) / static_cast<float>(steps);
            app_.pointerAtDesign(Phase::Move, from + (to - from) * f);
        }
        app_.pointerAtDesign(Phase::Up, to);
        return true;
    }
    if (std::holds_alternative<BackCommand>(command)) {
        app_.back();
        return true;
    }
    if (std::holds_alternative<DumpCommand>(command)) {
        app_.traceStream() << "dump " << compactJson(dumpTree(pine::Director::getInstance()->getRunningScene()))
                           << '\n';
        return true;
    }
    if (const auto* dialog = std::get_if<DialogCommand>(&command)) {
        if (app_.answerDialog(dialog->ok)) return true;
        *error = "no host dialog is open";
        return false;
    }
    if (const auto* host = std::get_if<HostCommand>(&command)) {
        callNative(*host);
        // This line steps no frame, so a changed screen or new toast is reported here.
        app_.trace().poll();
        return true;
    }
    if (const auto* settleLine = std::get_if<SettleCommand>(&command)) return settle(*settleLine, waiting, error);
    *error = "screenshot is not carried out by the page: take a screenshot of its canvas after the run";
    return false;
}
