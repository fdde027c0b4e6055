/*
 * Judges from environment values and file look-ups whether sound could play. ofThisMachine()
 * gathers the places to look, and anyMayPlay() checks them in turn and stops at the first hit. The
 * reason in *why is written only when nothing is found.
 */
#include "SoundOutputs.h"

#include <cstdlib>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    // A std::string cannot be built from the null of an unset variable, so unset and empty look
    // alike.
    return value ? value : "";
}

bool present(const fs::path& path) {
    std::error_code ec;
    // With the error code, a path that cannot be examined counts as absent instead of throwing.
    return !path.empty() && fs::exists(path, ec);
}

// ALSA names playback devices pcmC<card>D<device>p; capture ones end in c.
bool hasAlsaPlayback(const fs::path& folder) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) return false;
    for (const fs::directory_entry& entry : it) {
        std::string name = entry.path().filename().string();
        if (name.starts_with("pcmC") && name.ends_with("p")) return true;
    }
    return false;
}

}  // namespace

SoundOutputs SoundOutputs::ofThisMachine() {
    return {"/dev/snd", variable("SDL_AUDIODRIVER"), variable("PULSE_SERVER"), variable("XDG_RUNTIME_DIR"), "/run"};
}

bool SoundOutputs::anyMayPlay(std::string* why) const {
    // A named driver or server is believed without checking that it answers.
    if (!sdlDriver.empty() || !pulseServer.empty()) return true;
    if (!runtimeFolder.empty() && (present(runtimeFolder / "pulse" / "native") || present(runtimeFolder / "pipewire-0")))
        return true;
    if (!systemFolder.empty() && present(systemFolder / "pulse" / "native")) return true;
    if (hasAlsaPlayback(alsaDevices)) return true;
    *why = "no audio device (no ALSA playback device in " + alsaDevices.string() +
           ", no PulseAudio or PipeWire server, no SDL_AUDIODRIVER)";
    return false;
}
