#pragma once

#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/AppDelegate.h"
#include "HostPanels.h"
#include "PageOptions.h"
#include "StartupChain.h"
#include "Trace.h"
#include "engine/GLView.h"
#include "engine/Types.h"
#include "engine/render/Renderer.h"

// The game in the page, standing in for the Android activity as the desktop window
// does: a WebGL 1 context on the canvas, the frame loop on requestAnimationFrame (or,
// driven, only inside window.quindle.run), the host's methods and panels, Web Audio,
// and touches, the mouse, Escape and the history's back step as input.
class WebApp {
public:
    enum class PointerPhase { Down, Move, Up, Cancel };

    explicit WebApp(PageOptions options);
    ~WebApp();
    WebApp(const WebApp&) = delete;
    WebApp& operator=(const WebApp&) = delete;

    // Once the browser storage is read: the engine, the host and the server calls,
    // then the first scene. `started` runs when the first scene runs (after the
    // start-up calls where they are made), with the reason when the game cannot start.
    void start(std::function<void(const std::string& failure)> started);

    // One animation frame: before the first scene, the start-up calls' answers; then,
    // on a page that is not driven, the game's fixed steps that the time since the last
    // frame holds, and a draw if the picture changed.
    void animationFrame(double nowMs);

    // A pointer at a point of the canvas in frame pixels (origin top left). `pointer`
    // tells fingers apart; the mouse is one of them.
    void pointer(PointerPhase phase, int pointer, pine::Vec2 framePoint);
    void back();
    void setHidden(bool hidden);
    // The canvas took the size of the window (or the pixel ratio changed).
    void fitCanvas();

    // For the driven page.
    void stepFrame();
    void pointerAtDesign(PointerPhase phase, pine::Vec2 designPoint);
    bool answerDialog(bool ok);
    void draw();
    Trace& trace() { return trace_; }
    // Where trace lines go, for lines the trace does not time (a dump).
    std::ostream& traceStream() { return traceText_; }
    std::string takeTrace();
    bool started() const { return started_; }
    // Whether the second package (fonts, rooms' pictures), which the page loads after
    // the first frame, is in.
    bool laterFilesIn();

private:
    bool setUpEngine(std::string* error);
    void runFirstScene(std::function<void(const std::string&)> started);
    pine::Vec2 designToFrame(pine::Vec2 design) const;

    PageOptions options_;
    AppDelegate app_;
    std::ostringstream traceText_;
    Trace trace_;
    int context_ = 0;
    std::unique_ptr<pine::Renderer> renderer_;
    pine::RefPtr<pine::GLView> view_;
    std::unique_ptr<HostPanels> panels_;
    StartupChain startup_;
    bool started_ = false;
    bool laterFilesIn_ = false;
    bool hidden_ = false;
    bool closed_ = false;
    double lastFrameMs_ = -1;
    double owedSteps_ = 0;
    std::optional<uint64_t> shownSignature_;

    // Each pointer down goes to the panels or to the game, and its moves and end follow it.
    enum class Owner { Game, Panels };
    struct Finger {
        Owner owner;
        int touchId;
        pine::Vec2 start, last;
    };
    std::map<int, Finger> fingers_;
    int nextTouchId_ = 0;
    bool panelsHaveFinger_ = false;
};
