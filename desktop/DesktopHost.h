#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "HostPanels.h"
#include "engine/HostTable.h"

// The native callbacks the host makes into the game.
struct HostNatives {
    std::function<void()> engineStart;
    std::function<void(int tag)> alertDone;
    std::function<void(int tag)> alertCancel;
    std::function<void(int amount, const std::string& message)> offerCoinUpdate;
    std::function<void()> shareSuccess;

    // The game's own natives.
    static HostNatives game();
};

inline constexpr const char* kDesktopPackageName = "org.quindle.game";

// What the desktop host (or the browser page's, which is the same) needs from the
// program around it.
struct DesktopHostServices {
    HostPanels* panels = nullptr;
    HostNatives natives;
    std::function<void(const std::string& url)> openUrl;
    std::function<void()> closeWindow;
    std::filesystem::path writableFolder;  // where the member identifier is kept
};

// Who the host says the app and the member are; build settings on the page.
struct HostIdentity {
    std::string appVersion = "1";
    std::string packageName = kDesktopPackageName;
    // Empty: one is made on first use and kept in the writable folder.
    std::string memberId;
};

// Stands in for the Android activity: every host method the game calls, answered as a
// phone would, with the host's screens drawn as panels over the game.
std::shared_ptr<pine::HostTable> makeDesktopHost(DesktopHostServices services, HostIdentity identity = {});
