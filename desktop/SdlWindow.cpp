#include "SdlWindow.h"

#include <EGL/egl.h>
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace {

WindowEvent event(WindowEvent::Kind kind, pine::Vec2 at = {}) {
    WindowEvent e;
    e.kind = kind;
    e.framePoint = at;
    return e;
}

bool isBackKey(SDL_Keycode key) { return key == SDLK_ESCAPE || key == SDLK_AC_BACK; }

// Most of the screen's height, in the design area's shape.
pine::Size fittingSize() {
    SDL_Rect usable{0, 0, 720, 1280};
    // Without screen bounds a fixed size of the same 9:16 shape is used.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return {405, 720};
    // A usable height of 1085 gives 976.5, cut to 976, and a width of 549.
    float height = std::floor(float(usable.h) * 0.9f);
    float width = std::floor(height * 720.0f / 1280.0f);
    // On a screen too narrow for that, the width is filled and the height follows from it.
    if (width > float(usable.w)) {
        width = float(usable.w);
        height = std::floor(width * 1280.0f / 720.0f);
    }
    return {std::max(width, 90.0f), std::max(height, 160.0f)};
}

// SDL reads these values while it creates the window and the context, so they must be set before
// makeWindowAndContext(); an existing window would not change.
void setContextAttributes(const pine::GLContextAttrs& attrs) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attrs.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attrs.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attrs.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attrs.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attrs.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attrs.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

// The context just made is EGL's when EGL knows it; otherwise GLX made it.
bool madeThroughEgl() { return eglGetCurrentContext() != EGL_NO_CONTEXT; }

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(const std::string& title, pine::Size size, const pine::GLContextAttrs& attrs,
                                           std::string* error, const std::function<void()>& whileOpening) {
    // SDL then makes the ES context through GLX when the X server offers it
    // (GLX_EXT_create_context_es2_profile), and through EGL when not.
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        *error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlWindow> window(new SdlWindow());
    // Without a display SDL falls back to drivers that show nothing.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy") {
        *error = "no display (SDL found only its " + driver + " video driver)";
        return nullptr;
    }
    if (whileOpening) whileOpening();
    setContextAttributes(attrs);
    if (size.width < 1 || size.height < 1) size = fittingSize();
    std::string note;
    if (!window->makeWindowAndContext(title, size, error)) {
        if (!window->window_ || SDL_GetHintBoolean(SDL_HINT_OPENGL_ES_DRIVER, SDL_FALSE)) return nullptr;
        // GLX said it could and then could not: EGL is the way left. The GL library
        // goes with the window, and the next one loads EGL's.
        note = " (GLX " + *error + ")";
        SDL_DestroyWindow(window->window_);
        window->window_ = nullptr;
        SDL_SetHintWithPriority(SDL_HINT_OPENGL_ES_DRIVER, "1", SDL_HINT_OVERRIDE);
        if (!window->makeWindowAndContext(title, size, error)) return nullptr;
    }
    pine::log(pine::LogLevel::Info, "window",
              std::string("drawing through ") + (madeThroughEgl() ? "EGL" : "GLX") + note);
    window->setVsync(true);
    return window;
}

// On failure window_ shows how far it got: null means no window opened, set means the context
// failed. open() reads it to decide on a second try.
bool SdlWindow::makeWindowAndContext(const std::string& title, pine::Size size, std::string* error) {
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, int(size.width),
                               int(size.height), SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        *error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        *error = std::string("cannot make an OpenGL ES 2 context: ") + SDL_GetError();
        return false;
    }
    return true;
}

SdlWindow::~SdlWindow() {
    // The context goes before the window it draws to, and the video subsystem last. Either pointer
    // may be null when open() gave up half-way.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

pine::Size SdlWindow::frameSize() const {
    int w = 0, h = 0;
    // On a high-density display this is larger than the window's size in points.
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {float(w), float(h)};
}

void SdlWindow::bind() {
    SDL_GL_MakeCurrent(window_, context_);
}

void SdlWindow::present() { SDL_GL_SwapWindow(window_); }

void SdlWindow::setVsync(bool on) { SDL_GL_SetSwapInterval(on ? 1 : 0); }

pine::Vec2 SdlWindow::toFrame(float windowX, float windowY) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    pine::Size frame = frameSize();
    // With a window 400 points wide and a frame of 800 pixels, x = 100 becomes 200. The max()
    // keeps a window of size zero from causing a division by zero.
    return {windowX * frame.width / float(std::max(ww, 1)), windowY * frame.height / float(std::max(wh, 1))};
}

pine::Vec2 SdlWindow::toWindow(pine::Vec2 framePoint) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    pine::Size frame = frameSize();
    return {framePoint.x * float(ww) / std::max(frame.width, 1.0f), framePoint.y * float(wh) / std::max(frame.height, 1.0f)};
}

WindowEvent SdlWindow::poll() {
    using Kind = WindowEvent::Kind;
    SDL_Event e;
    // An event that is not wanted breaks out of the switch and the loop takes the next one, so
    // None means the queue is empty.
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: return event(Kind::Quit);
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Fingers arrive on their own; SDL's copies of them as mouse clicks are dropped.
                if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) break;
                return event(e.type == SDL_MOUSEBUTTONDOWN ? Kind::PointerDown : Kind::PointerUp,
                             toFrame(float(e.button.x), float(e.button.y)));
            case SDL_MOUSEMOTION:
                // Motion counts only while the left button is held; hovering reports nothing.
                if (!(e.motion.state & SDL_BUTTON_LMASK) || e.motion.which == SDL_TOUCH_MOUSEID) break;
                return event(Kind::PointerMove, toFrame(float(e.motion.x), float(e.motion.y)));
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // One finger at a time, as on the phone the game was made for.
                if (e.type == SDL_FINGERDOWN && finger_ < 0) finger_ = e.tfinger.fingerId;
                // Other fingers are ignored while one drives the pointer. One still down after
                // that finger lifts stays ignored, because only a new touch can claim finger_.
                if (e.tfinger.fingerId != finger_) break;
                pine::Size frame = frameSize();
                // SDL gives touches as fractions of the window, so 0.5 on a frame 800 pixels wide
                // is 400.
                pine::Vec2 at{e.tfinger.x * frame.width, e.tfinger.y * frame.height};
                if (e.type == SDL_FINGERUP) finger_ = -1;
                Kind kind = e.type == SDL_FINGERDOWN ? Kind::PointerDown
                            : e.type == SDL_FINGERUP ? Kind::PointerUp
                                                     : Kind::PointerMove;
                return event(kind, at);
            }
            case SDL_KEYDOWN:
                // Repeats are skipped, so a held key gives one BackDown before its BackUp.
                if (isBackKey(e.key.keysym.sym) && !e.key.repeat) return event(Kind::BackDown);
                break;
            case SDL_KEYUP:
                if (isBackKey(e.key.keysym.sym)) return event(Kind::BackUp);
                break;
            case SDL_WINDOWEVENT:
                // minimized_ makes the two kinds alternate: a restore from the maximized state,
                // with no minimizing before it, is not reported.
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !minimized_) {
                    minimized_ = true;
                    return event(Kind::Minimized);
                }
                if (e.window.event == SDL_WINDOWEVENT_RESTORED && minimized_) {
                    minimized_ = false;
                    return event(Kind::Restored);
                }
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) return event(Kind::Resized);
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED) return event(Kind::Exposed);
                break;
            default: break;
        }
    }
    return event(Kind::None);
}

// With a null argument SDL leaves the event in the queue, where poll() finds it.
void SdlWindow::waitForEvent() { SDL_WaitEvent(nullptr); }

void SdlWindow::wake() {
    // An event of no meaning to poll(), which drops it.
    SDL_Event e{};
    // The event stays queued, so a wake that comes before the wait still ends it.
    e.type = SDL_USEREVENT;
    SDL_PushEvent(&e);
}

void SdlWindow::inject(WindowEvent::Kind kind, pine::Vec2 framePoint) {
    using Kind = WindowEvent::Kind;
    SDL_Event e{};
    // Converted to points because poll() will convert back. Rounding to whole points can shift the
    // result: with 2 pixels to a point, 201 becomes 100.5, then 101, and comes back as 202.
    pine::Vec2 at = toWindow(framePoint);
    Uint32 windowId = SDL_GetWindowID(window_);
    switch (kind) {
        case Kind::PointerDown:
        case Kind::PointerUp:
            e.type = kind == Kind::PointerDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            e.button.windowID = windowId;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = kind == Kind::PointerDown ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = int(std::lround(at.x));
            e.button.y = int(std::lround(at.y));
            break;
        case Kind::PointerMove:
            e.type = SDL_MOUSEMOTION;
            e.motion.windowID = windowId;
            // poll() drops motion without this button bit, so a scripted drag would lose its
            // moves.
            e.motion.state = SDL_BUTTON_LMASK;
            e.motion.x = int(std::lround(at.x));
            e.motion.y = int(std::lround(at.y));
            break;
        case Kind::BackDown:
        case Kind::BackUp:
            e.type = kind == Kind::BackDown ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.windowID = windowId;
            e.key.state = kind == Kind::BackDown ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.sym = SDLK_ESCAPE;
            e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
            break;
        // Kinds that tell of the window itself are not injected.
        default: return;
    }
    SDL_PushEvent(&e);
}
