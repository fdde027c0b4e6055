#include "WebApp.h"

#include <emscripten/html5.h>

#include <cmath>
#include <filesystem>
#include <random>

#include "DesktopHost.h"
#include "FrameSignature.h"
#include "StartScene.h"
#include "common/KZSettingsKeys.h"
#include "common/KZUtils.h"
#include "env/KZRunState.h"
#include "net/NetManager.h"
#include "net/holders/MemberInfo.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/web/WebAudioBackend.h"

extern "C" {
char* quindle_page_origin();
void quindle_page_open(const char* url);
void quindle_page_fit_canvas(int* width, int* height);
void quindle_page_closed();
}

namespace {

const char* const kResourceRoot = "/assets";
const char* const kWritableFolder = "/data";
// A file of the second package (web/CMakeLists.txt), which writes them all at once.
const char* const kLaterFile = "/system-fonts/NanumGothic.ttf";
// After a stall (a hidden tab, a slow frame) the game does not race to catch up.
constexpr double kMostStepsPerFrame = 4;

std::string takeText(char* text) {
    std::string copy(text ? text : "");
    free(text);
    return copy;
}

}  // namespace

WebApp::WebApp(PageOptions options) : options_(std::move(options)), trace_(traceText_) {}

WebApp::~WebApp() {
    panels_.reset();
    if (context_ > 0) emscripten_webgl_make_context_current(context_);
    renderer_.reset();
    view_ = nullptr;
    pine::Director::destroyInstance();
    KZRunState::get().reset();
    KZUtils::setRandomSource(nullptr);
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

bool WebApp::setUpEngine(std::string* error) {
    KZRunState::get().reset();
    pine::Director* director = pine::Director::getInstance();
    director->files().setResourceRoot(kResourceRoot);
    director->files().setWritableFolder(kWritableFolder);
    if (options_.seed) {
        auto generator = std::make_shared<std::mt19937>(*options_.seed);
        KZUtils::setRandomSource([generator] { return static_cast<uint32_t>((*generator)()); });
    }

    app_.initGLContextAttrs();
    pine::GLContextAttrs wanted = pine::GLView::getGLContextAttrs();
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 1;
    attrs.minorVersion = 0;
    attrs.alpha = false;  // the borders are black, as on the desktop
    attrs.depth = wanted.depthBits > 0;
    attrs.stencil = wanted.stencilBits > 0;
    attrs.antialias = false;
    // A driven page keeps its last frame readable for screenshots between runs.
    attrs.preserveDrawingBuffer = options_.driven;
    context_ = emscripten_webgl_create_context("#canvas", &attrs);
    if (context_ <= 0) {
        *error = "the browser gives no WebGL 1 context (error " + std::to_string(context_) + ")";
        return false;
    }
    emscripten_webgl_make_context_current(context_);
    renderer_ = pine::Renderer::create(error);
    if (!renderer_) {
        *error = "the renderer cannot start: " + *error;
        return false;
    }
    view_ = pine::GLView::createWithFrameSize("Quindle", {1, 1});
    fitCanvas();
    director->setOpenGLView(view_.get());
    director->audio().setBackend(std::make_unique<pine::WebAudioBackend>());

    panels_ = std::make_unique<HostPanels>();
    HostNatives natives = HostNatives::game();
    // Started at the intro, the script reports the running engine (host engine-start).
    if (options_.startIntro) natives.engineStart = nullptr;
    DesktopHostServices services{panels_.get(), std::move(natives),
                                 [](const std::string& url) { quindle_page_open(url.c_str()); },
                                 [this] {
                                     closed_ = true;
                                     quindle_page_closed();
                                 },
                                 kWritableFolder};
    HostIdentity identity{QUINDLE_APP_VERSION, QUINDLE_PACKAGE_NAME, options_.memberId};
    director->setJavaBridge(makeDesktopHost(std::move(services), std::move(identity)));
    if (options_.driven) trace_.attach();
    // The game's calls go to the server that served the page.
    NetManager::setBaseUrl(takeText(quindle_page_origin()) + "/");
    MemberInfo::CurStage = director->settings().getInteger(KZSettingsKeys::CurStage, 1);
    return true;
}

void WebApp::start(std::function<void(const std::string& failure)> started) {
    std::string error;
    if (!setUpEngine(&error)) {
        started(error);
        return;
    }
    // The intro makes the start-up calls itself. A driven page started past it makes
    // them first, as the simulator does, so that the holders hold what the server says.
    if (options_.start.empty() || options_.startIntro) {
        runFirstScene(std::move(started));
        return;
    }
    startup_.start([this, started = std::move(started)](const std::string& failure) {
        if (!failure.empty()) {
            started("a start-up call failed: " + failure);
            return;
        }
        runFirstScene(started);
    });
}

void WebApp::runFirstScene(std::function<void(const std::string&)> started) {
    pine::Director* director = pine::Director::getInstance();
    if (options_.start.empty()) {
        app_.applicationDidFinishLaunching();
    } else {
        AppDelegate::setUpView();
        if (pine::Scene* scene = createStartScene(options_.start, options_.startStage)) director->runWithScene(scene);
    }
    if (!director->getRunningScene()) {
        started("the game started no scene");
        return;
    }
    started_ = true;
    if (options_.driven) trace_.poll();
    draw();
    started("");
}

void WebApp::animationFrame(double nowMs) {
    pine::Director* director = pine::Director::getInstance();
    // Before the first scene the start-up calls' answers are delivered without game
    // time passing, as the simulator settles them.
    if (!started_) {
        if (director->getOpenGLView()) director->getMainThreadQueue()->runPending();
        return;
    }
    // The game's time starts once its second package is in: until then the first frame shows.
    if (options_.driven || closed_ || hidden_ || !laterFilesIn()) return;
    double intervalMs = director->getAnimationInterval() * 1000;
    if (lastFrameMs_ < 0) lastFrameMs_ = nowMs - intervalMs;
    owedSteps_ = std::min(owedSteps_ + (nowMs - lastFrameMs_) / intervalMs, kMostStepsPerFrame);
    lastFrameMs_ = nowMs;
    // Display refresh and game steps drift apart a little; half a step early is on time.
    while (owedSteps_ >= 0.5 && !closed_) {
        owedSteps_ -= 1;
        stepFrame();
        if (director->hasEnded()) {
            closed_ = true;
            quindle_page_closed();
        }
    }
    uint64_t signature = frameSignature(panels_->root(), frameSignature(director->getRunningScene()));
    if (shownSignature_ != signature) draw();
}

bool WebApp::laterFilesIn() {
    std::error_code ec;
    if (!laterFilesIn_) laterFilesIn_ = std::filesystem::is_regular_file(kLaterFile, ec);
    return laterFilesIn_;
}

void WebApp::stepFrame() {
    pine::Director::getInstance()->stepFrame();
    if (options_.driven) trace_.poll();
}

void WebApp::draw() {
    pine::Director* director = pine::Director::getInstance();
    emscripten_webgl_make_context_current(context_);
    renderer_->beginFrame(view_->getFrameSize(), view_->getDesignResolutionSize(), view_->getViewport());
    renderer_->drawTree(director->getRunningScene());
    renderer_->drawTree(panels_->root());
    renderer_->endFrame();
    shownSignature_ = frameSignature(panels_->root(), frameSignature(director->getRunningScene()));
}

void WebApp::fitCanvas() {
    int width = 1, height = 1;
    quindle_page_fit_canvas(&width, &height);
    if (view_->getFrameSize() == pine::Size(float(width), float(height))) return;
    view_->setFrameSize({float(width), float(height)});
    shownSignature_.reset();
    if (started_ && options_.driven) draw();
}

void WebApp::pointer(PointerPhase phase, int pointer, pine::Vec2 framePoint) {
    if (!started_ || closed_) return;
    pine::Vec2 at = view_->frameToDesign(framePoint);
    pine::EventDispatcher* events = pine::Director::getInstance()->getEventDispatcher();
    auto found = fingers_.find(pointer);
    if (phase == PointerPhase::Down) {
        pine::WebAudioBackend::unlock();
        if (found != fingers_.end()) return;
        // An open panel takes the touch; a second finger meanwhile goes nowhere.
        if (panelsHaveFinger_) return;
        if (panels_->pointerDown(at)) {
            panelsHaveFinger_ = true;
            fingers_[pointer] = {Owner::Panels, 0, at, at};
            return;
        }
        Finger finger{Owner::Game, ++nextTouchId_, at, at};
        fingers_[pointer] = finger;
        events->touchBegan({finger.touchId, at, at, at});
    } else {
        if (found == fingers_.end()) return;
        Finger& finger = found->second;
        bool ends = phase != PointerPhase::Move;
        if (finger.owner == Owner::Panels) {
            if (phase == PointerPhase::Move) panels_->pointerMove(at);
            // A cancelled touch lets go outside every button.
            else panels_->pointerUp(phase == PointerPhase::Up ? at : pine::Vec2{-1e6f, -1e6f});
            if (ends) panelsHaveFinger_ = false;
        } else {
            pine::Touch touch{finger.touchId, at, finger.last, finger.start};
            finger.last = at;
            if (phase == PointerPhase::Move) events->touchMoved(touch);
            else if (phase == PointerPhase::Up) events->touchEnded(touch);
            else events->touchCancelled(touch);
        }
        if (ends) fingers_.erase(found);
    }
    if (options_.driven) trace_.poll();
}

pine::Vec2 WebApp::designToFrame(pine::Vec2 design) const {
    pine::Viewport v = view_->getViewport();
    return {v.offsetX + design.x * v.scale, view_->getFrameSize().height - (v.offsetY + design.y * v.scale)};
}

void WebApp::pointerAtDesign(PointerPhase phase, pine::Vec2 designPoint) {
    // Through the same path as a finger, so that an open panel takes it as it would.
    pointer(phase, -2, designToFrame(designPoint));
}

void WebApp::back() {
    if (!started_ || closed_) return;
    pine::WebAudioBackend::unlock();
    // An open panel owns the key, as a dialog over the activity would.
    if (!panels_->back()) {
        pine::EventDispatcher* events = pine::Director::getInstance()->getEventDispatcher();
        events->keyPressed(pine::KeyCode::Back);
        events->keyReleased(pine::KeyCode::Back);
    }
    if (options_.driven) trace_.poll();
}

bool WebApp::answerDialog(bool ok) {
    bool answered = panels_->answerNewestDialog(ok);
    if (answered) trace_.poll();
    return answered;
}

void WebApp::setHidden(bool hidden) {
    if (!started_ || hidden == hidden_) return;
    hidden_ = hidden;
    if (hidden) {
        app_.applicationDidEnterBackground();
    } else {
        app_.applicationWillEnterForeground();
        lastFrameMs_ = -1;
        shownSignature_.reset();
    }
}

std::string WebApp::takeTrace() {
    std::string text = traceText_.str();
    traceText_.str("");
    return text;
}
