#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/GLView.h"
#include "engine/Types.h"
#include "engine/render/DrawingContext.h"

struct SDL_Window;

// What the window reports, in frame pixels with the origin at the top left.
struct WindowEvent {
    enum class Kind {
        None,
        PointerDown, PointerMove, PointerUp,  // the mouse's left button, or the first finger
        BackDown, BackUp,                     // escape, or the Android back key
        Minimized, Restored,
        Resized,
        Exposed,  // what the window showed was lost and must be drawn again
        Quit,
    };
    Kind kind = Kind::None;
    pine::Vec2 framePoint;
};

// A desktop window with an OpenGL ES 2 context, through SDL2.
class SdlWindow : public pine::DrawingContext {
public:
    // Null, with the reason in *error, when SDL has no video or the context cannot be made.
    // The context follows `attrs`; `size` in window points, 0 x 0 picks one that fits the screen.
    // On X11 the context is made through GLX where the server can make an OpenGL ES 2
    // one (a frame then reaches the screen in a few requests), else through EGL; the
    // path taken is logged. `whileOpening` runs once SDL's video has started and before
    // the window and its context are made, the slow part: work to do meanwhile on other
    // threads starts there, since the video start may fork a helper process (D-Bus's
    // autolaunch), which a thread of ours holding a lock at that moment would hang.
    static std::unique_ptr<SdlWindow> open(const std::string& title, pine::Size size, const pine::GLContextAttrs& attrs,
                                           std::string* error, const std::function<void()>& whileOpening = {});
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    pine::Size frameSize() const override;
    void bind() override;
    void present() override;
    // Waits for the display between frames, or not (scripted runs go as fast as they can).
    void setVsync(bool on);

    // The next event, or one of kind None when there is none.
    WindowEvent poll();
    // Sleeps until SDL has an event, of any kind, or wake() is called.
    void waitForEvent();
    // Any thread: ends a waitForEvent() now or the next one at once.
    static void wake();
    // Feeds an event through SDL's own queue, as if the mouse or the keyboard had made it.
    void inject(WindowEvent::Kind kind, pine::Vec2 framePoint = {});

private:
    SdlWindow() = default;
    bool makeWindowAndContext(const std::string& title, pine::Size size, std::string* error);
    pine::Vec2 toFrame(float windowX, float windowY) const;
    pine::Vec2 toWindow(pine::Vec2 framePoint) const;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    long long finger_ = -1;  // the finger that drives the pointer, while one is down
    bool minimized_ = false;
};
