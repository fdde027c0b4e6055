/*
 * Runs the game in a desktop window, driven by real input or by a script. run() calls start()
 * once, then frame() over and over until quit_ is set or a step fails. Each frame runs the
 * script's lines, drains the window's events, steps the director and, if something may have
 * changed, draws the scene with the host panels over it. Setup order matters: files and script
 * come first, then window, GL and renderer, then sound, host and server, and the game itself last.
 * redraw_, minimized_ and quit_ carry decisions from the event handlers to the loop, which sleeps
 * when nothing moves.
 */
#include "DesktopApp.h"

#include <json/json.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <thread>

#include "DesktopHost.h"
#include "EmbeddedServer.h"
#include "env/KZRunState.h"
#include "common/KZAssets.h"
#include "common/KZUtils.h"
#include "MixerAudioBackend.h"
#include "net/NetManager.h"
#include "ScriptNatives.h"
#include "TreeDump.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Texture.h"

namespace {

namespace fs = std::filesystem;

// Where the phone would keep the app's data: the user's data folder.
fs::path defaultDataFolder() {
    // A variable that is set but empty counts as unset and falls through to the next choice. With
    // XDG_DATA_HOME empty and HOME=/home/u the result is /home/u/.local/share/quindle.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return fs::path(data) / "quindle";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/quindle";
    return fs::temp_directory_path() / "quindle";
}

}  // namespace

DesktopApp::DesktopApp(DesktopOptions options) : options_(std::move(options)) {}

DesktopApp::~DesktopApp() {
    // Nodes still reach the director's services as they die; GL objects need their context.
    panels_.reset();
    // window_ is null when start() failed before or while opening it. Otherwise its context must
    // be current here, because the renderer is destroyed next, and the window itself goes last.
    if (window_) window_->bind();
    renderer_.reset();
    view_ = nullptr;
    pine::Director::destroyInstance();
    server_.reset();  // after the director: its requests have been stopped
    KZRunState::get().reset();
    KZUtils::setRandomSource(nullptr);
    window_.reset();
}

// Returns nothing on success, otherwise the exit code for run() to return. A failure may leave the
// members half set up, which the destructor allows for.
std::optional<int> DesktopApp::start() {
    pine::Director* director = pine::Director::getInstance();
    fs::path assets = options_.assetsDir.empty() ? fs::path(QUINDLE_DEFAULT_ASSET_DIR) : fs::path(options_.assetsDir);
    if (!fs::is_directory(assets / "images")) {
        std::cerr << "quindle: no assets in " << assets.string() << " (build the 'assets' target or pass --assets DIR)\n";
        return DesktopExit::NoStart;
    }
    director->files().setResourceRoot(assets);
    fs::path settings = options_.settingsDir.empty() ? defaultDataFolder() : fs::path(options_.settingsDir);
    director->files().setWritableFolder(settings);
    if (options_.seed) {
        // The generator is shared because std::function copies its callable: all copies then draw
        // from one sequence instead of each repeating it from the start.
        auto generator = std::make_shared<std::mt19937>(*options_.seed);
        KZUtils::setRandomSource([generator] { return static_cast<uint32_t>((*generator)()); });
    }

    // Parsed before the window opens, so a script with a mistake ends the run without one
    // appearing.
    if (!options_.script.empty()) {
        std::ifstream in(options_.script);
        if (!in) {
            std::cerr << "quindle: cannot read " << options_.script << '\n';
            return DesktopExit::BadInput;
        }
        auto parsed = parseScript(in);
        if (auto* bad = std::get_if<ScriptError>(&parsed)) {
            std::cerr << "quindle: line " << bad->line << ": " << bad->message << '\n';
            return DesktopExit::BadInput;
        }
        script_.emplace(std::get<std::vector<ScriptLine>>(std::move(parsed)), static_cast<ScriptActions&>(*this));
    }
    app_.initGLContextAttrs();
    std::string error;
    // The server and the first frame's pictures get ready while the window and GL open.
    auto whileOpening = [&] {
        // Returns as soon as the server's thread is launched; connectServer() collects the result
        // later.
        if (options_.serverUrl.empty()) startEmbeddedServer(settings, assets);
        for (const char* name : KZAssets::Intro::FirstFrame)
            if (pine::Texture* texture = director->textures().get(name)) texture->decodeAhead();
    };
    window_ = SdlWindow::open("Quindle", options_.windowSize, pine::GLView::getGLContextAttrs(), &error, whileOpening);
    if (!window_) {
        std::cerr << "quindle: " << error << '\n';
        return DesktopExit::NoWindow;
    }
    window_->bind();
    renderer_ = pine::Renderer::create(&error);
    if (!renderer_) {
        std::cerr << "quindle: the renderer cannot start: " << error << '\n';
        return DesktopExit::NoStart;
    }
    view_ = pine::GLView::createWithFrameSize("Quindle", window_->frameSize());
    director->setOpenGLView(view_.get());
    // A completion from the HTTP worker ends the wait of a program at rest.
    director->getMainThreadQueue()->setWakeUp(&SdlWindow::wake);
    // Scripted runs show every frame as soon as it is drawn.
    window_->setVsync(!script_);

    // Missing sound is not fatal: the reason is logged and start() goes on.
    if (auto backend = MixerAudioBackend::open(&error)) director->audio().setBackend(std::move(backend));
    else pine::log(pine::LogLevel::Info, "audio", "playing without sound: " + error);

    // Made before the host, which is handed a bare pointer to the panels while panels_ keeps
    // ownership.
    panels_ = std::make_unique<HostPanels>();
    director->setJavaBridge(makeDesktopHost({panels_.get(), HostNatives::game(),
                                             [this](const std::string& url) { urls_.open(url); },
                                             [this] { quit_ = true; }, settings}));
    // Must come before the game launches, so that the base address is set by the time its first
    // scene can send a request.
    connectServer();
    app_.applicationDidFinishLaunching();
    if (!director->getRunningScene()) {
        std::cerr << "quindle: the game started no scene\n";
        return DesktopExit::NoStart;
    }
    return std::nullopt;
}

void DesktopApp::startEmbeddedServer(const fs::path& dataFolder, const fs::path& assets) {
    quindle::server::EmbeddedServer::Options embedded;
    embedded.database = (dataFolder / "server.db").string();
    embedded.pictureFolder = assets.string();
    // The options are captured by value because this function returns while the thread may still
    // be starting the server. The thread touches no member: server and error text come back
    // through the future, so server_ is written on the calling thread alone.
    serverStarting_ = std::async(std::launch::async, [embedded] {
        StartedServer started;
        started.server = quindle::server::EmbeddedServer::start(embedded, &started.error);
        return started;
    });
}

void DesktopApp::connectServer() {
    if (!options_.serverUrl.empty()) {
        NetManager::setBaseUrl(options_.serverUrl);
    } else {
        // Waits for the start-up thread to finish. A future gives its result once, and get() needs
        // a task behind it, so this branch must keep the same condition (empty serverUrl) under
        // which start() launches the server.
        StartedServer started = serverStarting_.get();
        if (!started.server) {
            // The game still starts without a server; the base address is then left as it was.
            pine::log(pine::LogLevel::Error, "server", "the embedded game server cannot start: " + started.error);
            return;
        }
        server_ = std::move(started.server);
        NetManager::setBaseUrl(server_->baseUrl());
    }
}

int DesktopApp::run() {
    if (std::optional<int> failed = start()) return *failed;
    using Clock = std::chrono::steady_clock;
    auto interval = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(pine::Director::getInstance()->getAnimationInterval()));
    auto due = Clock::now();
    while (!quit_) {
        ScriptError failure;
        if (!frame(&failure)) {
            if (failure.line > 0) std::cerr << "quindle: line " << failure.line << ": " << failure.message << '\n';
            else std::cerr << "quindle: " << failure.message << '\n';
            return DesktopExit::BadInput;
        }
        // Scripted runs skip both the rest and the pacing below, so they go as fast as frames can
        // be made.
        if (script_) continue;
        if (atRest()) {
            // Nothing moves: no frame until something happens, and then one at once.
            window_->waitForEvent();
            due = Clock::now();
            continue;
        }
        // 60 frames a second; after a long stall the clock starts afresh rather than racing to catch up.
        due += interval;
        auto now = Clock::now();
        // At 60 frames a second the slack is about 83 ms. A frame that takes 50 ms leaves due at
        // 16.7 ms, so sleep_until returns at once and the next frames catch up; one that takes 120
        // ms is past 16.7 + 83.3 = 100 ms, and due moves to now.
        if (now > due + 5 * interval) due = now;
        else std::this_thread::sleep_until(due);
    }
    return DesktopExit::Closed;
}

// Returns false only with *failure filled in. Quitting counts as success: it returns true and
// leaves run() to see quit_.
bool DesktopApp::frame(ScriptError* failure) {
    pine::Director* director = pine::Director::getInstance();
    if (script_ && !script_->beforeFrame(failure)) return false;
    // Read before the step, so the frame in which the script finishes is still stepped, drawn and
    // checked by afterDraw() before the program quits.
    bool lastScriptFrame = script_ && script_->finished();
    handleEvents();
    if (quit_) return true;
    // What runs in this step may move something.
    if (!director->isAtRest()) redraw_ = true;
    director->stepFrame();  // nothing happens while the app is in the background
    if (director->hasEnded()) {
        quit_ = true;
        return true;
    }
    // redraw_ stays set here, so a change made while minimized is drawn once the window is back.
    if (minimized_) return true;
    // A scripted run draws every frame, as its screenshots expect.
    if (!redraw_ && !script_) return true;
    redraw_ = false;
    draw();
    // Runs before present(), as does the final screenshot, because the back buffer's contents are
    // undefined after a swap.
    if (script_ && !script_->afterDraw(failure)) return false;
    if (lastScriptFrame) {
        std::string why;
        if (!options_.screenshotAtEnd.empty() && !screenshot(options_.screenshotAtEnd, &why)) {
            *failure = {0, why};
            return false;
        }
        quit_ = true;
    }
    window_->present();
    return true;
}

bool DesktopApp::atRest() const {
    // A pending redraw normally keeps the loop awake. While minimized, frame() returns before
    // clearing redraw_, so without the second test the loop would go on ticking at full rate with
    // nothing to show.
    return pine::Director::getInstance()->isAtRest() && (!redraw_ || minimized_);
}

void DesktopApp::draw() {
    window_->bind();
    renderer_->beginFrame(view_->getFrameSize(), view_->getDesignResolutionSize(), view_->getViewport());
    renderer_->drawTree(pine::Director::getInstance()->getRunningScene());
    // Drawn after the scene in the same frame, so panels lie on top of the game.
    renderer_->drawTree(panels_->root());
    renderer_->endFrame();
}

void DesktopApp::handleEvents() {
    for (WindowEvent e = window_->poll(); e.kind != WindowEvent::Kind::None; e = window_->poll()) handle(e);
}

void DesktopApp::handle(const WindowEvent& event) {
    using Kind = WindowEvent::Kind;
    // Input, a panel it opens or closes, a new size, a lost picture: the next frame shows it.
    redraw_ = true;
    pine::EventDispatcher* events = pine::Director::getInstance()->getEventDispatcher();
    switch (event.kind) {
        case Kind::Quit: quit_ = true; break;
        case Kind::PointerDown:
        case Kind::PointerMove:
        case Kind::PointerUp: pointerEvent(event.kind, event.framePoint); break;
        case Kind::BackDown:
            // An open panel owns the key, as a dialog over the activity would.
            backTakenByPanel_ = panels_->back();
            if (!backTakenByPanel_) events->keyPressed(pine::KeyCode::Back);
            break;
        case Kind::BackUp:
            // The release follows the press. If the press closed the panel, asking the panels
            // again here could send the game a release for a key it never saw go down.
            if (!backTakenByPanel_) events->keyReleased(pine::KeyCode::Back);
            backTakenByPanel_ = false;
            break;
        case Kind::Minimized:
            minimized_ = true;
            app_.applicationDidEnterBackground();
            break;
        case Kind::Restored:
            minimized_ = false;
            app_.applicationWillEnterForeground();
            break;
        // Drawing and pointer positions both take their mapping from view_, so the new size must
        // reach it before either is used.
        case Kind::Resized: view_->setFrameSize(window_->frameSize()); break;
        case Kind::Exposed:
        case Kind::None: break;
    }
}

void DesktopApp::pointerEvent(WindowEvent::Kind kind, pine::Vec2 framePoint) {
    using Kind = WindowEvent::Kind;
    pine::Vec2 at = view_->frameToDesign(framePoint);
    pine::EventDispatcher* events = pine::Director::getInstance()->getEventDispatcher();
    if (kind == Kind::PointerDown) {
        // One touch at a time: a second press before the release is ignored.
        if (touchOwner_ != TouchOwner::None) return;
        if (panels_->pointerDown(at)) {
            touchOwner_ = TouchOwner::Panels;
            return;
        }
        touchOwner_ = TouchOwner::Game;
        touchStart_ = touchLast_ = at;
        events->touchBegan({++touchId_, at, at, at});
        return;
    }
    // A touch ends where it began, even if a panel opened in between.
    if (touchOwner_ == TouchOwner::Panels) {
        if (kind == Kind::PointerMove) panels_->pointerMove(at);
        else panels_->pointerUp(at);
    } else if (touchOwner_ == TouchOwner::Game) {
        // Built before touchLast_ moves on, since it carries the previous position. After a press
        // at (100, 200), a move to (110, 200) reports 110 now, 100 before and 100 at the start,
        // under the id given at the press.
        pine::Touch touch{touchId_, at, touchLast_, touchStart_};
        touchLast_ = at;
        if (kind == Kind::PointerMove) events->touchMoved(touch);
        else events->touchEnded(touch);
    }
    // Moves and releases with no owner fall through both branches, so a pointer passing over
    // without a press reaches nobody.
    if (kind == Kind::PointerUp) touchOwner_ = TouchOwner::None;
}

void DesktopApp::pointer(WindowEvent::Kind kind, pine::Vec2 designPoint) {
    pine::Viewport v = view_->getViewport();
    // Design y grows upwards and frame y downwards, hence the subtraction. With scale 0.5, no
    // offsets and a frame 640 high, design (600, 1150) becomes (300, 640 - 575) = (300, 65). Going
    // through frame points lets scripted input take the same path as real input.
    pine::Vec2 frame{v.offsetX + designPoint.x * v.scale,
                     view_->getFrameSize().height - (v.offsetY + designPoint.y * v.scale)};
    window_->inject(kind, frame);
    // Handled at once, so the script's next line sees what the event did.
    handleEvents();
}

void DesktopApp::backKey() {
    window_->inject(WindowEvent::Kind::BackDown);
    window_->inject(WindowEvent::Kind::BackUp);
    handleEvents();
}

bool DesktopApp::answerDialog(bool ok) { return panels_->answerNewestDialog(ok); }

void DesktopApp::native(const HostCommand& command) { callNative(command); }

void DesktopApp::dump() {
    // std::endl flushes, so whoever reads the output gets each dump while the run goes on.
    std::cout << "dump " << compactJson(dumpTree(pine::Director::getInstance()->getRunningScene())) << std::endl;
}

// Saves what the window holds, panels included, so a frame must have been drawn and not yet
// presented. error must not be null: on failure its text is read back and extended with the file
// name.
bool DesktopApp::screenshot(const std::string& file, std::string* error) {
    if (pine::savePng(window_->readPixels(), file, error)) return true;
    *error = "cannot write the screenshot " + file + ": " + *error;
    return false;
}
