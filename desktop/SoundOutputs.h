#pragma once

#include <filesystem>
#include <string>

// Where this machine could send sound, as it shows without opening anything. Asking
// SDL to open a device that is not there costs a round of probing each of its drivers
// (tens of milliseconds at start-up); looking here costs a few file checks.
struct SoundOutputs {
    std::filesystem::path alsaDevices;    // /dev/snd
    std::string sdlDriver;                // $SDL_AUDIODRIVER: a driver asked for by name
    std::string pulseServer;              // $PULSE_SERVER
    std::filesystem::path runtimeFolder;  // $XDG_RUNTIME_DIR, where sound servers keep their sockets
    std::filesystem::path systemFolder;   // /run, where a system-wide PulseAudio keeps its socket

    static SoundOutputs ofThisMachine();

    // Some output may play: a driver named, a PulseAudio or PipeWire server, or an ALSA
    // playback device. False, with what was looked for in *why, when none is there.
    bool anyMayPlay(std::string* why) const;
};
