#pragma once

#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "DesktopOptions.h"
#include "HostPanels.h"
#include "ScriptDriver.h"
#include "SdlWindow.h"
#include "UrlOpener.h"
#include "engine/GLView.h"
#include "engine/render/Renderer.h"

// Exit codes of the desktop program.
namespace quindle::server {
class EmbeddedServer;
}

namespace DesktopExit {
constexpr int Closed = 0;      // the window was closed, the game ended, or the script ran to its end
constexpr int NoStart = 1;     // the game or the renderer could not start
constexpr int BadInput = 2;    // a bad command line or script line
constexpr int NoWindow = 3;    // no display, or no window could be opened on it
}  // namespace DesktopExit

// Plays the game in a window, standing in for the Android activity: the application
// object, the frame loop at 60 frames a second while anything moves (and asleep until
// the next event while nothing does), the host's methods and screens, the sound, and
// input from the mouse, fingers and keys (or from a script).
class DesktopApp : private ScriptActions {
public:
    explicit DesktopApp(DesktopOptions options);
    ~DesktopApp() override;
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    int run();

private:
    // The exit code when the game cannot start; nothing when it runs.
    std::optional<int> start();
    // The embedded game server starts on a thread of its own, making its database in
    // the data folder and serving the pictures generated with the assets, while the
    // window opens.
    void startEmbeddedServer(const std::filesystem::path& dataFolder, const std::filesystem::path& assets);
    // Points the game at its server: the embedded one, once it has started, unless
    // --server names another; the game plays on without it if it cannot start.
    void connectServer();
    bool frame(ScriptError* failure);
    void handleEvents();
    void handle(const WindowEvent& event);
    // Nothing would change on screen until an event comes.
    bool atRest() const;
    void draw();
    void pointerEvent(WindowEvent::Kind kind, pine::Vec2 framePoint);

    // ScriptActions
    void pointer(WindowEvent::Kind kind, pine::Vec2 designPoint) override;
    void backKey() override;
    bool answerDialog(bool ok) override;
    void native(const HostCommand& command) override;
    void dump() override;
    bool screenshot(const std::string& file, std::string* error) override;

    struct StartedServer {
        std::unique_ptr<quindle::server::EmbeddedServer> server;
        std::string error;
    };

    DesktopOptions options_;
    std::future<StartedServer> serverStarting_;
    std::unique_ptr<quindle::server::EmbeddedServer> server_;
    AppDelegate app_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<pine::Renderer> renderer_;
    pine::RefPtr<pine::GLView> view_;
    std::unique_ptr<HostPanels> panels_;
    UrlOpener urls_;
    std::optional<ScriptDriver> script_;
    bool quit_ = false;
    bool minimized_ = false;
    bool redraw_ = true;  // the next frame must be drawn even if nothing steps
    enum class TouchOwner { None, Game, Panels } touchOwner_ = TouchOwner::None;
    bool backTakenByPanel_ = false;
    int touchId_ = 0;
    pine::Vec2 touchStart_, touchLast_;
};
