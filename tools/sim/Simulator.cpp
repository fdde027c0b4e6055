/*
 * Runs the game from script lines. start() prepares the engine in a fixed order (files, host
 * table, random source, trace, server, first scene) and must succeed before a line is run. run()
 * and runLine() then turn commands into touches, keys, native calls and frames, polling the trace
 * after each of these steps. The Director, KZRunState and the random source are shared by the
 * whole process, so the destructor resets them for a later Simulator.
 */
#include "Simulator.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>

#include "env/KZEnvironment.h"
#include "env/KZRunState.h"
#include "app/KZNatives.h"
#include "common/KZUtils.h"
#include "net/holders/MemberInfo.h"
#include "RecordingHost.h"
#include "ScriptNatives.h"
#include "StartScene.h"
#include "TreeDump.h"
#include "engine/Director.h"
#include "engine/NodeSearch.h"
#include "engine/Scene.h"
#include "engine/render/OffscreenRenderer.h"

namespace {

constexpr int kDown = 0, kMove = 1, kUp = 2;

}  // namespace

Simulator::Simulator(const SimOptions& options, std::ostream& out)
    : options_(options), out_(out), trace_(out) {}

// The Director goes first, while the host, network and trace members still exist, since members
// are destroyed after this body. The temporary settings folder is removed once the Director that
// was pointed at it is gone.
Simulator::~Simulator() {
    pine::Director::destroyInstance();
    KZRunState::get().reset();
    KZUtils::setRandomSource(nullptr);
    if (!tempSettings_.empty()) {
        // With an error_code remove_all() reports failure without throwing a filesystem error out
        // of the destructor; a folder that cannot be removed is left behind.
        std::error_code ec;
        std::filesystem::remove_all(tempSettings_, ec);
    }
}

bool Simulator::start(std::string* error) {
    KZRunState::get().reset();
    pine::Director* director = pine::Director::getInstance();
    std::filesystem::path assets = options_.assetsDir.empty() ? QUINDLE_DEFAULT_ASSET_DIR : options_.assetsDir;
    // Checked before a temporary folder is made or a server started, so wrong assets fail early.
    if (!std::filesystem::is_directory(assets / "images")) {
        *error = "no assets in " + assets.string() + " (build the 'assets' target or pass --assets DIR)";
        return false;
    }
    director->files().setResourceRoot(assets);

    std::string settings = options_.settingsDir;
    if (settings.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "quindle-sim-XXXXXX").string();
        // mkdtemp() replaces the X's in the buffer itself, so `pattern` holds the real folder name
        // afterwards.
        if (!mkdtemp(pattern.data())) {
            *error = "cannot make a temporary settings folder";
            return false;
        }
        // `tempSettings_` is set only for a folder made here, which keeps the destructor from
        // deleting one given with `--settings`.
        settings = tempSettings_ = pattern;
    }
    director->files().setWritableFolder(settings);
    host_ = std::make_unique<RecordingHost>(options_.host);
    director->setJavaBridge(host_->table());
    if (options_.seed) {
        // Shared, so that copies of the random function draw from one sequence instead of each
        // repeating it from its own copy of the generator.
        auto generator = std::make_shared<std::mt19937>(*options_.seed);
        KZUtils::setRandomSource([generator] { return static_cast<uint32_t>((*generator)()); });
    }
    // Attached before the server is set up and the start-up calls are made.
    trace_.attach();
    if (!network_.start(options_, assets.string(), error)) return false;
    // The stored stage is the starting value, 1 in a fresh folder; offline, `--cur-stage` replaces
    // it below.
    MemberInfo::CurStage = director->settings().getInteger("UDKey_CurStage", 1);
    if (options_.offline) {
        MemberInfo::Coin = options_.coin;
        if (options_.curStage) MemberInfo::CurStage = *options_.curStage;
        MemberInfo::FaceBookShare = options_.share;
        MemberInfo::IsShowTnk = options_.tnk;
    }

    // Started past the intro, the holders are filled by the server as after a real intro.
    bool pastTheIntro = !options_.start.empty() && !options_.startIntro;
    if (pastTheIntro && !options_.offline && !SimNetwork::runStartupCalls(error)) {
        *error = "a start-up call failed: " + *error;
        // Tells a failed start-up call apart from the other reasons for which start() returns
        // false.
        startupFailed_ = true;
        return false;
    }

    // Without `--start` the whole application launches by itself. Otherwise only its view is set
    // up, and the chosen scene is run in place of the usual first one.
    if (options_.start.empty()) {
        app_.initGLContextAttrs();
        app_.applicationDidFinishLaunching();
    } else {
        AppDelegate::setUpView();
        pine::Scene* scene = createStartScene(options_.start, options_.startStage);
        if (!scene) {
            *error = "the scene " + options_.start + " cannot be built";
            return false;
        }
        director->runWithScene(scene);
    }
    if (!director->getRunningScene()) {
        *error = "the game started no scene";
        return false;
    }
    trace_.poll();
    return true;
}

bool Simulator::run(const std::vector<ScriptLine>& lines, ScriptError* error) {
    for (const ScriptLine& line : lines) {
        // A game that ends before its script does is no error: the remaining lines are skipped and
        // the result is true.
        if (ended()) break;
        if (!runLine(line, error)) return false;
    }
    return true;
}

bool Simulator::ended() const { return pine::Director::getInstance()->hasEnded(); }

bool Simulator::runLine(const ScriptLine& line, ScriptError* error) {
    bool ok = true;
    // A screenshot gets the whole ScriptError to fill, including its exit code. The other commands
    // return only a message and keep the default code 2.
    if (const auto* shot = std::get_if<ScreenshotCommand>(&line.command)) {
        ok = screenshot(shot->file, line.number, error);
    } else {
        std::string message;
        ok = execute(line.command, &message);
        if (!ok) *error = {line.number, message};
    }
    // A program driving the simulator reads each line's trace before it sends the next.
    out_.flush();
    return ok;
}

void Simulator::frame() {
    pine::Director::getInstance()->stepFrame();
    trace_.poll();
}

void Simulator::advance(double seconds) {
    // Script time is counted in frames, 60 to the second, and rounded: 0.5 s gives 30 frames,
    // 0.008 s gives none. The loop stops early when the game ends.
    long count = std::lround(seconds * 60);
    for (long i = 0; i < count && !pine::Director::getInstance()->hasEnded(); ++i) frame();
}


bool Simulator::resolve(const ScriptPoint& point, pine::Vec2* out, std::string* error) {
    if (point.point) {
        *out = *point.point;
        return true;
    }
    // The search runs in the scene as it is at this moment, so a script must first wait for a node
    // that appears later.
    pine::Node* node = pine::topmostShowing(pine::Director::getInstance()->getRunningScene(), point.image);
    if (!node) {
        *error = "no visible node shows " + point.image;
        return false;
    }
    pine::Rect box = node->getWorldBoundingBox();
    *out = {box.midX(), box.midY()};
    return true;
}

void Simulator::touch(int phase, pine::Vec2 at) {
    pine::EventDispatcher* events = pine::Director::getInstance()->getEventDispatcher();
    if (phase == kDown) {
        // A new number for each touch that goes down; its moves and its end keep the same one.
        ++touchId_;
        lastTouch_ = at;
    }
    // `lastTouch_` still holds the previous position here and is overwritten just after. Down at x
    // = 10 and then moved to 15, the touch carries 15 with 10 as the earlier point; on the way
    // down both are the same.
    pine::Touch t{touchId_, at, lastTouch_, at};
    lastTouch_ = at;
    if (phase == kDown) events->touchBegan(t);
    if (phase == kMove) events->touchMoved(t);
    if (phase == kUp) events->touchEnded(t);
    trace_.poll();
}

bool Simulator::answerDialog(bool ok, std::string* error) {
    // The tag is taken off the stack before the game hears the answer, so a dialog that the answer
    // opens is the newest afterwards.
    std::optional<int> tag = host_->takeNewestDialog();
    if (!tag) {
        *error = "no host dialog is open";
        return false;
    }
    if (ok) {
        KZNatives::alertDialogDone(*tag);
    } else {
        KZNatives::alertDialogCancel(*tag);
    }
    trace_.poll();
    return true;
}

// The leading `::` in the body picks the free function; without it this method would call itself.
void Simulator::callNative(const HostCommand& command) {
    ::callNative(command);
    trace_.poll();
}

bool Simulator::execute(const ScriptCommand& command, std::string* error) {
    pine::Director* director = pine::Director::getInstance();
    if (const auto* wait = std::get_if<WaitCommand>(&command)) {
        advance(wait->seconds);
        return true;
    }
    if (const auto* tap = std::get_if<TapCommand>(&command)) {
        pine::Vec2 at;
        if (!resolve(tap->at, &at, error)) return false;
        touch(kDown, at);
        // One frame passes while the finger is down. None follows the release, so what it sets off
        // moves on only with a later command that runs frames.
        frame();
        touch(kUp, at);
        return true;
    }
    if (const auto* drag = std::get_if<DragCommand>(&command)) {
        pine::Vec2 from, to;
        // Both ends are fixed before the touch begins: a missing image leaves the game untouched,
        // and a node that moves during the drag does not shift the target.
        if (!resolve(drag->from, &from, error) || !resolve(drag->to, &to, error)) return false;
        touch(kDown, from);
        // At least one step, so a drag of 0 s still sends a move before the release.
        long steps = std::max(1L, std::lround(drag->seconds * 60));
        for (long i = 1; i <= steps; ++i) {
            frame();
            // Runs from 1/steps to 1. A drag from x = 0 to 120 in 0.2 s makes 12 moves, 10 points
            // apart, the last one at the target.
            float f = static_cast<float>(i) / static_cast<float>(steps);
            touch(kMove, from + (to - from) * f);
        }
        touch(kUp, to);
        return true;
    }
    if (std::holds_alternative<BackCommand>(command)) {
        // Press and release arrive together, with no frame between them.
        director->getEventDispatcher()->keyPressed(pine::KeyCode::Back);
        director->getEventDispatcher()->keyReleased(pine::KeyCode::Back);
        trace_.poll();
        return true;
    }
    if (const auto* dialog = std::get_if<DialogCommand>(&command)) return answerDialog(dialog->ok, error);
    if (const auto* settle = std::get_if<SettleCommand>(&command)) {
        // Settling steps real frames, so game time advances here, unlike during the start-up
        // calls.
        return SimNetwork::settle(settle->seconds, [this] { frame(); }, error, settle->untilDelivery);
    }
    if (const auto* host = std::get_if<HostCommand>(&command)) {
        callNative(*host);
        return true;
    }
    // What is left is the dump, since runLine() handles screenshots itself. A new kind of command
    // needs its own branch above, or it would print the tree.
    out_ << "dump " << compactJson(dumpTree(director->getRunningScene())) << '\n';
    return true;
}
