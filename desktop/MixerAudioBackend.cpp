/*
 * Loads sound files through SDL_mixer, keeps them by path, and matches the caller's effect ids to
 * mixer channels. A started effect sits in playing_ with its channel and gain until it is stopped
 * or takeFinishedEffects() finds its channel idle. Effects that could not start, or whose channel
 * went to a newer one, wait in ended_ for that same call, so the caller learns of an ending only
 * by polling.
 */
#include "MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "SoundOutputs.h"

namespace {

constexpr int mixerChannels = 32;

// Rounds to the nearest step from 0 to MIX_MAX_VOLUME, which is 128: 0.3 gives 38.4 + 0.5, cut to
// 38.
int mixerVolume(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open(std::string* error) {
    if (!SoundOutputs::ofThisMachine().anyMayPlay(error)) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        *error = std::string("SDL audio does not start: ") + SDL_GetError();
        return nullptr;
    }
    // Decoders that are missing only cost their formats; WAV needs none.
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        *error = std::string("no audio device: ") + Mix_GetError();
        // Undone by hand because no object exists yet whose destructor would do it.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(mixerChannels);
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend());
}

MixerAudioBackend::~MixerAudioBackend() {
    // Playback stops before the sounds are freed, and they are freed while the mixer is still
    // open, as SDL_mixer requires.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [path, chunk] : chunks_) Mix_FreeChunk(chunk);
    for (auto& [path, music] : tracks_) Mix_FreeMusic(music);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::chunk(const std::string& fullPath) {
    if (auto it = chunks_.find(fullPath); it != chunks_.end()) return it->second;
    Mix_Chunk* loaded = Mix_LoadWAV(fullPath.c_str());
    // Only successes are kept, so a file that failed to load is tried again at the next request.
    if (loaded) chunks_[fullPath] = loaded;
    return loaded;
}

Mix_Music* MixerAudioBackend::track(const std::string& fullPath) {
    if (auto it = tracks_.find(fullPath); it != tracks_.end()) return it->second;
    Mix_Music* loaded = Mix_LoadMUS(fullPath.c_str());
    if (loaded) tracks_[fullPath] = loaded;
    return loaded;
}

bool MixerAudioBackend::preload(const std::string& fullPath, bool music) {
    return music ? track(fullPath) != nullptr : chunk(fullPath) != nullptr;
}

void MixerAudioBackend::playMusic(const std::string& fullPath, bool loop) {
    Mix_HaltMusic();
    if (Mix_Music* music = track(fullPath)) Mix_PlayMusic(music, loop ? -1 : 1);
}

void MixerAudioBackend::stopMusic() { Mix_HaltMusic(); }
void MixerAudioBackend::pauseMusic() { Mix_PauseMusic(); }
void MixerAudioBackend::resumeMusic() { Mix_ResumeMusic(); }
void MixerAudioBackend::setMusicVolume(float v) { Mix_VolumeMusic(mixerVolume(v)); }

void MixerAudioBackend::setEffectsVolume(float v) {
    // Kept for effects that start later. Those already playing are rescaled from their own stored
    // gain, so repeated changes do not build up.
    effectsVolume_ = std::clamp(v, 0.0f, 1.0f);
    for (const auto& [id, playing] : playing_) applyVolume(playing.channel, playing.gain);
}

void MixerAudioBackend::applyVolume(int channel, float gain) const {
    Mix_Volume(channel, mixerVolume(effectsVolume_ * gain));
}

void MixerAudioBackend::playEffect(uint32_t id, const std::string& fullPath, bool loop, float, float pan,
                                   float gain) {
    Mix_Chunk* sound = chunk(fullPath);
    // A channel's loop count is the number of repeats after the first play, so 0 plays once;
    // playMusic() passes 1 for the same result.
    int channel = sound ? Mix_PlayChannel(-1, sound, loop ? -1 : 0) : -1;
    if (channel < 0) {  // unreadable, or every channel busy: over before it began
        ended_.push_back(id);
        return;
    }
    // A channel is handed out again only once its last effect has ended.
    for (auto it = playing_.begin(); it != playing_.end();) {
        // The old id must leave playing_ here, or stopping it later would halt the new sound.
        if (it->second.channel == channel) {
            ended_.push_back(it->first);
            it = playing_.erase(it);
        } else {
            ++it;
        }
    }
    gain = std::clamp(gain, 0.0f, 1.0f);
    playing_[id] = {channel, gain};
    applyVolume(channel, gain);
    float p = std::clamp(pan, -1.0f, 1.0f);
    // Only the side turned away from fades: pan 0.5 gives left 127 and right 255, and pan 0 gives
    // 255 on both.
    Mix_SetPanning(channel, static_cast<Uint8>(255 * std::min(1.0f, 1 - p)), static_cast<Uint8>(255 * std::min(1.0f, 1 + p)));
}

void MixerAudioBackend::stopEffect(uint32_t id) {
    auto it = playing_.find(id);
    if (it == playing_.end()) return;
    Mix_HaltChannel(it->second.channel);
    // The id does not go into ended_, so a stopped effect is not reported as finished.
    playing_.erase(it);
}

void MixerAudioBackend::pauseAllEffects() { Mix_Pause(-1); }
void MixerAudioBackend::resumeAllEffects() { Mix_Resume(-1); }

void MixerAudioBackend::stopAllEffects() {
    Mix_HaltChannel(-1);
    playing_.clear();
}

std::vector<uint32_t> MixerAudioBackend::takeFinishedEffects() {
    std::vector<uint32_t> finished = std::move(ended_);
    ended_.clear();
    // A paused channel still counts as playing.
    for (auto it = playing_.begin(); it != playing_.end();) {
        if (Mix_Playing(it->second.channel) == 0) {
            finished.push_back(it->first);
            it = playing_.erase(it);
        } else {
            ++it;
        }
    }
    return finished;
}
