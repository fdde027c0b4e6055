#pragma once

#include "engine/Files.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace pine {

// What actually makes the sound. Audio calls it with full paths, one call at a time.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // False if the file is missing or unreadable.
    virtual bool preload(const std::string& fullPath, bool music) = 0;
    virtual void playMusic(const std::string& fullPath, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void setMusicVolume(float v) = 0;
    virtual void setEffectsVolume(float v) = 0;
    virtual void playEffect(uint32_t id, const std::string& fullPath, bool loop, float pitch, float pan,
                            float gain) = 0;
    virtual void stopEffect(uint32_t id) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
    // Ids of the effects that ended by themselves since the last call; a backend that
    // cannot tell reports none, and its effects stay until they are stopped.
    virtual std::vector<uint32_t> takeFinishedEffects() { return {}; }
};

enum class AudioEventKind {
    MusicPlay, MusicStop, MusicPause, MusicResume,
    EffectPlay, EffectStop, EffectsPause, EffectsResume, EffectsStop,
    Preload,
};

// One change of what plays; a call that changes nothing sends none.
struct AudioEvent {
    AudioEventKind kind;
    std::string name;  // the music or effect concerned, empty for the "all effects" kinds
    bool loop = false;
    uint32_t effectId = 0;
};

// The music track and the sound effects, with their state kept here so that the game
// can ask what plays whatever the backend. Preloading may run on a worker thread
// while the main thread plays; everything else belongs to the main thread.
class Audio {
public:
    // A null backend stands for the silent one.
    explicit Audio(Files& files, std::unique_ptr<AudioBackend> backend);

    // Names are resource names such as "sounds/sound_pop.mp3". A missing file gives a
    // log line and changes nothing.
    void playBackgroundMusic(const std::string& name, bool loop);
    void stopBackgroundMusic();  // keeps the preloaded data
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // True from play to stop or pause, whether the track loops or not.
    bool isBackgroundMusicPlaying() const;
    // The track last started, kept after it stops.
    const std::string& currentMusic() const;

    void preloadBackgroundMusic(const std::string& name);
    void preloadEffect(const std::string& name);
    bool isPreloaded(const std::string& name) const;

    // Ids start at 1 and are never reused in a run. A missing file gives a log line
    // and an id that plays nothing.
    uint32_t playEffect(const std::string& name, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    void stopEffect(uint32_t id);
    void pauseAllEffects();   // those playing now; effects started later play
    void resumeAllEffects();
    void stopAllEffects();
    // Effects started and not stopped, paused ones included, in the order they started.
    std::vector<uint32_t> playingEffects() const;
    bool effectsPaused() const;  // some effect is paused

    // Clamped to 0..1; both start at 1.
    void setBackgroundMusicVolume(float v);
    float backgroundMusicVolume() const;
    void setEffectsVolume(float v);
    float effectsVolume() const;

    // The new backend gets the volumes, the preloaded files and the music as it stands;
    // effects playing end with the old one.
    void setBackend(std::unique_ptr<AudioBackend> backend);

    // Trace observer, called on the thread that made the change, after the state lock
    // is released.
    std::function<void(const AudioEvent&)> onEvent;

private:
    enum class MusicState { Stopped, Playing, Paused };
    struct Effect {
        std::string name;
        bool paused = false;
    };

    std::string resolve(const std::string& name, const char* what) const;
    void preload(const std::string& name, bool music);
    void emit(const std::optional<AudioEvent>& event) const;
    void dropFinishedEffects() const;  // with the state lock held

    Files& files_;
    mutable std::mutex mutex_;  // guards everything below, the backend included
    std::unique_ptr<AudioBackend> backend_;
    std::string currentMusic_;
    std::string currentMusicPath_;
    bool musicLoop_ = false;
    MusicState musicState_ = MusicState::Stopped;
    std::map<std::string, std::pair<std::string, bool>> preloaded_;  // name -> full path, music
    mutable std::map<uint32_t, Effect> effects_;  // queries drop the effects that have ended
    uint32_t nextEffectId_ = 1;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
};

}  // namespace pine
