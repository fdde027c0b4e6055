#pragma once

#include <filesystem>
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
// object, the frame loop at 60 frames a second, the host's methods and screens, the
// sound, and input from the mouse, fingers and keys (or from a script).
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
    // The game server (the embedded one unless --server names another), then the
    // start-up calls; the game plays on without them if the server cannot be reached.
    // The embedded server serves the pictures generated with the assets.
    void connectServer(const std::filesystem::path& dataFolder, const std::filesystem::path& assets);
    bool frame(ScriptError* failure);
    void handleEvents();
    void handle(const WindowEvent& event);
    void draw();
    void pointerEvent(WindowEvent::Kind kind, pine::Vec2 framePoint);

    // ScriptActions
    void pointer(WindowEvent::Kind kind, pine::Vec2 designPoint) override;
    void backKey() override;
    bool answerDialog(bool ok) override;
    void native(const HostCommand& command) override;
    void dump() override;
    bool screenshot(const std::string& file, std::string* error) override;

    DesktopOptions options_;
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
    enum class TouchOwner { None, Game, Panels } touchOwner_ = TouchOwner::None;
    bool backTakenByPanel_ = false;
    int touchId_ = 0;
    pine::Vec2 touchStart_, touchLast_;
};
