#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

// Sound through SDL2_mixer: one music track, and effects on mixer channels. SDL_mixer
// is process-wide, so only one backend may be open at a time.
class MixerAudioBackend : public pine::AudioBackend {
public:
    // Opens the default audio device; null, with the reason in *error, when there is none
    // (at once, without asking SDL, when the machine shows no sound output at all).
    static std::unique_ptr<MixerAudioBackend> open(std::string* error);
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    bool preload(const std::string& fullPath, bool music) override;
    void playMusic(const std::string& fullPath, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float v) override;
    void setEffectsVolume(float v) override;
    // SDL_mixer cannot change pitch; effects play at their own.
    void playEffect(uint32_t id, const std::string& fullPath, bool loop, float pitch, float pan,
                    float gain) override;
    void stopEffect(uint32_t id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    std::vector<uint32_t> takeFinishedEffects() override;

private:
    MixerAudioBackend() = default;
    Mix_Chunk* chunk(const std::string& fullPath);
    Mix_Music* track(const std::string& fullPath);
    void applyVolume(int channel, float gain) const;

    struct Playing {
        int channel;
        float gain;
    };
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::string, Mix_Music*> tracks_;
    std::map<uint32_t, Playing> playing_;
    std::vector<uint32_t> ended_;  // effects known to be over before the mixer says so
    float effectsVolume_ = 1;
};
