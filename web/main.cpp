// The game's page: reads its address, mounts the browser storage, starts the game,
// and hands the browser's events and frames to it. Driven (?driven), it exports
// quindle_run and quindle_continue for window.quindle.run.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <memory>
#include <string>

#include "PageDriver.h"
#include "PageOptions.h"
#include "WebApp.h"
#include "engine/Log.h"
#include "engine/web/BrowserStorage.h"

extern "C" {
char* quindle_page_query();
void quindle_page_watch_history(void (*onBack)());
void quindle_page_watch_visibility(void (*onChange)(int hidden));
double quindle_page_pixel_ratio();
void quindle_page_started();
void quindle_page_failed(const char* message);
}

namespace {

std::unique_ptr<WebApp> app;
std::unique_ptr<PageDriver> driver;
bool driven = false;
std::string lastTrace;
std::string lastError;

using Phase = WebApp::PointerPhase;

pine::Vec2 framePoint(long cssX, long cssY) {
    double ratio = quindle_page_pixel_ratio();
    return {float(double(cssX) * ratio), float(double(cssY) * ratio)};
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void*) {
    Phase phase = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? Phase::Down
                  : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? Phase::Move
                  : type == EMSCRIPTEN_EVENT_TOUCHEND  ? Phase::Up
                                                       : Phase::Cancel;
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& t = event->touches[i];
        if (t.isChanged) app->pointer(phase, int(t.identifier), framePoint(t.targetX, t.targetY));
    }
    return EM_TRUE;  // no mouse events made up from the touch
}

// The mouse is one finger, down while its first button is.
constexpr int kMousePointer = -1;

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void*) {
    pine::Vec2 at = framePoint(event->targetX, event->targetY);
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            if (event->button == 0) app->pointer(Phase::Down, kMousePointer, at);
            break;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            if (event->buttons & 1) app->pointer(Phase::Move, kMousePointer, at);
            break;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            if (event->button == 0) app->pointer(Phase::Up, kMousePointer, at);
            break;
        case EMSCRIPTEN_EVENT_MOUSELEAVE: app->pointer(Phase::Up, kMousePointer, at); break;
    }
    return EM_TRUE;
}

EM_BOOL onKey(int, const EmscriptenKeyboardEvent* event, void*) {
    if (std::string(event->key) != "Escape" || event->repeat) return EM_FALSE;
    app->back();
    return EM_TRUE;
}

EM_BOOL onResize(int, const EmscriptenUiEvent*, void*) {
    app->fitCanvas();
    return EM_FALSE;
}

void listen() {
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onResize);
    if (driven) return;  // a driven page takes its input from its script only
    const char* canvas = "#canvas";
    emscripten_set_touchstart_callback(canvas, nullptr, EM_FALSE, onTouch);
    emscripten_set_touchmove_callback(canvas, nullptr, EM_FALSE, onTouch);
    emscripten_set_touchend_callback(canvas, nullptr, EM_FALSE, onTouch);
    emscripten_set_touchcancel_callback(canvas, nullptr, EM_FALSE, onTouch);
    emscripten_set_mousedown_callback(canvas, nullptr, EM_FALSE, onMouse);
    emscripten_set_mousemove_callback(canvas, nullptr, EM_FALSE, onMouse);
    emscripten_set_mouseup_callback(canvas, nullptr, EM_FALSE, onMouse);
    emscripten_set_mouseleave_callback(canvas, nullptr, EM_FALSE, onMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onKey);
    quindle_page_watch_history([] { app->back(); });
    quindle_page_watch_visibility([](int hidden) { app->setHidden(hidden != 0); });
}

void start() {
    app->start([](const std::string& failure) {
        if (!failure.empty()) {
            quindle_page_failed(failure.c_str());
            return;
        }
        if (driven) driver = std::make_unique<PageDriver>(*app);
        listen();
        quindle_page_started();
    });
}

bool begun = false;

EM_BOOL onAnimationFrame(double nowMs, void*) {
    // A driven page starts with every file in, so that its trace does not depend on
    // how fast the second package arrives; a player's page shows the intro meanwhile.
    if (!begun) {
        if (driven && !app->laterFilesIn()) return EM_TRUE;
        begun = true;
        start();
        return EM_TRUE;
    }
    app->animationFrame(nowMs);
    return EM_TRUE;
}

void storageReady(int usable) {
    if (!usable) pine::log(pine::LogLevel::Warning, "files", "progress lasts for this visit only");
    emscripten_request_animation_frame_loop(onAnimationFrame, nullptr);
}

int status(PageDriver::Status s) {
    if (s == PageDriver::Status::Failed) return 2;
    return s == PageDriver::Status::Waiting ? 1 : 0;
}

}  // namespace

extern "C" {

// 0 done, 1 waiting for the network (call quindle_continue after the event loop ran), 2 failed.
EMSCRIPTEN_KEEPALIVE int quindle_run(const char* script) {
    if (!driver) {
        lastError = "the page is not driven (open it with ?driven) or has not started";
        return 2;
    }
    if (!driver->load(script, &lastError)) return 2;
    return status(driver->drive(&lastError));
}

EMSCRIPTEN_KEEPALIVE int quindle_continue() { return driver ? status(driver->drive(&lastError)) : 2; }

// The trace lines since the previous call.
EMSCRIPTEN_KEEPALIVE const char* quindle_take_trace() {
    lastTrace = app ? app->takeTrace() : "";
    return lastTrace.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* quindle_last_error() { return lastError.c_str(); }
}

int main() {
    char* query = quindle_page_query();
    std::string error;
    std::optional<PageOptions> options = parsePageOptions(query ? query : "", &error);
    free(query);
    if (!options) {
        quindle_page_failed(error.c_str());
        return 0;
    }
    driven = options->driven;
    app = std::make_unique<WebApp>(*options);
    pine::mountBrowserStorage("/data", storageReady);
    return 0;
}
