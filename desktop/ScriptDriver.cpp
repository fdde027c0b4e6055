/*
 * Turns parsed script lines into input for the running program, frame by frame. beforeFrame() puts
 * the current line through step() until a step asks for a frame, a line fails or the script ends;
 * phase_ remembers how far a line that spans frames has come. A screenshot line only notes its
 * file name, and afterDraw() takes the picture, so both calls are needed around each frame.
 */
#include "ScriptDriver.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "SimNetwork.h"

#include "engine/Director.h"
#include "engine/NodeSearch.h"
#include "engine/Scene.h"

ScriptDriver::ScriptDriver(std::vector<ScriptLine> lines, ScriptActions& actions)
    : lines_(std::move(lines)), actions_(actions) {}

// phase_ goes back to 0 because commands that span frames do their set-up at that value.
void ScriptDriver::nextLine() {
    ++next_;
    phase_ = 0;
}

bool ScriptDriver::resolve(const ScriptPoint& point, pine::Vec2* out, std::string* error) const {
    if (point.point) {
        *out = *point.point;
        return true;
    }
    pine::Scene* scene = pine::Director::getInstance()->getRunningScene();
    // Looked up at the moment of use, so the image name means whatever shows it in the scene
    // running then. No running scene fails like no match.
    pine::Node* node = scene ? pine::topmostShowing(scene, point.image) : nullptr;
    if (!node) {
        *error = "no visible node shows " + point.image;
        return false;
    }
    pine::Rect box = node->getWorldBoundingBox();
    *out = {box.midX(), box.midY()};
    return true;
}

bool ScriptDriver::beforeFrame(ScriptError* error) {
    // Lines that need no frame run one after another in the same call. A pending screenshot stops
    // the loop, so no later line acts before the picture is taken.
    while (next_ < lines_.size() && pendingShot_.empty()) {
        const ScriptLine& line = lines_[next_];
        std::string message;
        bool failed = false;
        bool frameNow = step(line, &message, &failed);
        if (failed) {
            *error = {line.number, message};
            return false;
        }
        if (frameNow) return true;
    }
    return true;
}

bool ScriptDriver::step(const ScriptLine& line, std::string* error, bool* failed) {
    using Kind = WindowEvent::Kind;
    const ScriptCommand& command = line.command;
    auto fail = [&](std::string why) {
        *error = std::move(why);
        *failed = true;
        return false;
    };
    if (const auto* wait = std::get_if<WaitCommand>(&command)) {
        // Time is counted at 60 frames a second: 0.5 s lets 30 frames pass, and 0 goes on to the
        // next line at once.
        if (phase_ == 0) frames_ = std::lround(wait->seconds * 60);
        if (phase_ >= frames_) {
            nextLine();
            return false;
        }
        ++phase_;
        return true;
    }
    if (const auto* tap = std::get_if<TapCommand>(&command)) {
        if (phase_ == 0) {
            if (!resolve(tap->at, &from_, error)) return fail(*error);
            actions_.pointer(Kind::PointerDown, from_);
            ++phase_;
            return true;
        }
        // The release uses the point found at the press, even if the node has moved since. The
        // next line may act in this same frame.
        actions_.pointer(Kind::PointerUp, from_);
        nextLine();
        return false;
    }
    if (const auto* drag = std::get_if<DragCommand>(&command)) {
        if (phase_ == 0) {
            if (!resolve(drag->from, &from_, error) || !resolve(drag->to, &to_, error)) return fail(*error);
            // At least one frame, which keeps the division below from being by zero. For 0.05 s it
            // is 3: the press, moves to 1/3 and 2/3 in the next two frames, then the last move and
            // the release together.
            frames_ = std::max(1L, std::lround(drag->seconds * 60));
            actions_.pointer(Kind::PointerDown, from_);
            ++phase_;
            return true;
        }
        float f = float(phase_) / float(frames_);
        actions_.pointer(Kind::PointerMove, from_ + (to_ - from_) * f);
        if (phase_ < frames_) {
            ++phase_;
            return true;
        }
        actions_.pointer(Kind::PointerUp, to_);
        nextLine();
        return false;
    }
    if (const auto* settle = std::get_if<SettleCommand>(&command)) {
        pine::HttpClient& http = pine::Director::getInstance()->http();
        if (phase_ == 0) {
            settleDeadline_ = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                                       std::chrono::duration<double>(settle->seconds));
            settleDeliveries_ = http.deliveredCount();
            // The count taken on entry is compared from the next call on, so only a delivery made
            // while this line runs can end it early.
            ++phase_;
        } else if (settle->untilDelivery && http.deliveredCount() != settleDeliveries_) {
            nextLine();
            return false;
        }
        // Done is tested before the deadline, so work that has ended passes even when late. The
        // deadline is tested before Frame, so a program that keeps asking for frames cannot hold
        // the script for ever. Any other answer waits here and asks again without a frame.
        for (;;) {
            SimNetwork::Next next = SimNetwork::nextStep();
            if (next == SimNetwork::Next::Done) {
                nextLine();
                return false;
            }
            if (std::chrono::steady_clock::now() > settleDeadline_)
                return fail("still busy after " + std::to_string(settle->seconds) + " s of real time");
            if (next == SimNetwork::Next::Frame) return true;
            SimNetwork::waitForWorkers(settleDeadline_);
        }
    }
    if (std::holds_alternative<BackCommand>(command)) {
        actions_.backKey();
    } else if (std::holds_alternative<DumpCommand>(command)) {
        actions_.dump();
    } else if (const auto* dialog = std::get_if<DialogCommand>(&command)) {
        if (!actions_.answerDialog(dialog->ok)) return fail("no host dialog is open");
    } else if (const auto* host = std::get_if<HostCommand>(&command)) {
        actions_.native(*host);
    } else if (const auto* shot = std::get_if<ScreenshotCommand>(&command)) {
        pendingShot_ = shot->file;
        // next_ moves past this line before the picture is taken, so its number is kept for the
        // error.
        pendingShotLine_ = line.number;
        nextLine();
        return true;
    }
    nextLine();
    return false;
}

bool ScriptDriver::afterDraw(ScriptError* error) {
    if (pendingShot_.empty()) return true;
    // Cleared before the attempt, so a failed screenshot is not tried again at the next frame.
    std::string file = std::exchange(pendingShot_, {});
    std::string why;
    if (actions_.screenshot(file, &why)) return true;
    *error = {pendingShotLine_, why};
    return false;
}
