/*
 * Keeps the state of the music, the effects and the preloaded files, and passes each change on to
 * a backend that makes the sound. A call that names a file first resolves it to a full path, then
 * changes state and backend together under one mutex. Events go out only after the lock is
 * released; volume changes and a change of backend send none. Because the state lives here,
 * setBackend can bring a fresh backend to the same point.
 */
#include "engine/Audio.h"

#include "engine/Log.h"
#include "engine/SilentAudioBackend.h"

namespace pine {
namespace {

const char* const logTag = "audio";

float clampVolume(float v) {
    // NaN fails the first comparison and so takes the 0 branch; 1.5 gives 1 and -0.2 gives 0.
    return v >= 0 ? (v <= 1 ? v : 1) : 0;  // NaN becomes silence
}

std::unique_ptr<AudioBackend> orSilent(std::unique_ptr<AudioBackend> backend) {
    // Keeps backend_ from ever being null, which the other methods rely on: they call it without a
    // check.
    return backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
}

}  // namespace

Audio::Audio(Files& files, std::unique_ptr<AudioBackend> backend)
    : files_(files), backend_(orSilent(std::move(backend))) {}

// An empty result means the file was not found. Callers resolve before they take the lock, so the
// lookup does not hold up another thread.
std::string Audio::resolve(const std::string& name, const char* what) const {
    std::string path = files_.fullPath(name).string();
    if (path.empty()) log(LogLevel::Warning, logTag, std::string("no ") + what + " file \"" + name + "\"");
    return path;
}

void Audio::emit(const std::optional<AudioEvent>& event) const {
    if (event && onEvent) onEvent(*event);
}

void Audio::dropFinishedEffects() const {
    // Erasing an id that is no longer in the map does nothing, so a late report of a stopped
    // effect is harmless.
    for (uint32_t id : backend_->takeFinishedEffects()) effects_.erase(id);
}

void Audio::playBackgroundMusic(const std::string& name, bool loop) {
    std::string path = resolve(name, "music");
    if (path.empty()) return;
    {
        std::lock_guard lock(mutex_);
        currentMusic_ = name;
        currentMusicPath_ = path;
        musicLoop_ = loop;
        // Starting over a track that is playing or paused sends no stop event for the old one; the
        // play event alone marks the change.
        musicState_ = MusicState::Playing;
        backend_->playMusic(path, loop);
    }
    emit(AudioEvent{AudioEventKind::MusicPlay, name, loop});
}

void Audio::stopBackgroundMusic() {
    // Filled under the lock and sent after it: the mutex is not recursive, so an observer calling
    // back into Audio must not find it held.
    std::optional<AudioEvent> event;
    {
        std::lock_guard lock(mutex_);
        if (musicState_ == MusicState::Stopped) return;
        musicState_ = MusicState::Stopped;
        backend_->stopMusic();
        event = AudioEvent{AudioEventKind::MusicStop, currentMusic_};
    }
    emit(event);
}

void Audio::pauseBackgroundMusic() {
    std::optional<AudioEvent> event;
    {
        std::lock_guard lock(mutex_);
        if (musicState_ != MusicState::Playing) return;
        musicState_ = MusicState::Paused;
        backend_->pauseMusic();
        event = AudioEvent{AudioEventKind::MusicPause, currentMusic_};
    }
    emit(event);
}

void Audio::resumeBackgroundMusic() {
    std::optional<AudioEvent> event;
    {
        std::lock_guard lock(mutex_);
        // Only a paused track resumes; after a stop the music has to be started again with
        // playBackgroundMusic.
        if (musicState_ != MusicState::Paused) return;
        musicState_ = MusicState::Playing;
        backend_->resumeMusic();
        event = AudioEvent{AudioEventKind::MusicResume, currentMusic_};
    }
    emit(event);
}

bool Audio::isBackgroundMusicPlaying() const {
    std::lock_guard lock(mutex_);
    return musicState_ == MusicState::Playing;
}

const std::string& Audio::currentMusic() const {
    // Only the main thread writes it, and only the main thread asks.
    return currentMusic_;
}

void Audio::preloadBackgroundMusic(const std::string& name) {
    preload(name, true);
}

void Audio::preloadEffect(const std::string& name) {
    preload(name, false);
}

void Audio::preload(const std::string& name, bool music) {
    std::string path = resolve(name, music ? "music" : "effect");
    if (path.empty()) return;
    {
        std::lock_guard lock(mutex_);
        // The load runs with the lock held, so the backend sees one call at a time; playback calls
        // made meanwhile wait for it to end.
        if (!backend_->preload(path, music)) {
            log(LogLevel::Warning, logTag, "cannot preload \"" + name + "\" from " + path);
            return;
        }
        // The path and kind are kept so that setBackend can preload the file again.
        preloaded_[name] = {path, music};
    }
    emit(AudioEvent{AudioEventKind::Preload, name});
}

bool Audio::isPreloaded(const std::string& name) const {
    std::lock_guard lock(mutex_);
    return preloaded_.contains(name);
}

uint32_t Audio::playEffect(const std::string& name, bool loop, float pitch, float pan, float gain) {
    std::string path = resolve(name, "effect");
    uint32_t id;
    {
        std::lock_guard lock(mutex_);
        dropFinishedEffects();
        // The number is used up even when the file is missing: if the first call fails it returns
        // 1, the next effect gets 2, and stopEffect(1) finds nothing to stop.
        id = nextEffectId_++;
        if (path.empty()) return id;
        effects_[id] = Effect{name};
        backend_->playEffect(id, path, loop, pitch, pan, gain);
    }
    emit(AudioEvent{AudioEventKind::EffectPlay, name, loop, id});
    return id;
}

void Audio::stopEffect(uint32_t id) {
    std::optional<AudioEvent> event;
    {
        std::lock_guard lock(mutex_);
        auto it = effects_.find(id);
        if (it == effects_.end()) return;
        event = AudioEvent{AudioEventKind::EffectStop, it->second.name, false, id};
        effects_.erase(it);
        backend_->stopEffect(id);
    }
    emit(event);
}

void Audio::pauseAllEffects() {
    {
        std::lock_guard lock(mutex_);
        bool anyPlaying = false;
        for (auto& [id, effect] : effects_) {
            // The old flag has to be read before the next line overwrites it. With no effects, or
            // all of them paused already, the backend and the observer hear nothing.
            anyPlaying = anyPlaying || !effect.paused;
            effect.paused = true;
        }
        if (!anyPlaying) return;
        backend_->pauseAllEffects();
    }
    emit(AudioEvent{AudioEventKind::EffectsPause, ""});
}

void Audio::resumeAllEffects() {
    {
        std::lock_guard lock(mutex_);
        bool anyPaused = false;
        for (auto& [id, effect] : effects_) {
            anyPaused = anyPaused || effect.paused;
            effect.paused = false;
        }
        if (!anyPaused) return;
        backend_->resumeAllEffects();
    }
    emit(AudioEvent{AudioEventKind::EffectsResume, ""});
}

void Audio::stopAllEffects() {
    {
        std::lock_guard lock(mutex_);
        if (effects_.empty()) return;
        effects_.clear();
        backend_->stopAllEffects();
    }
    emit(AudioEvent{AudioEventKind::EffectsStop, ""});
}

std::vector<uint32_t> Audio::playingEffects() const {
    std::lock_guard lock(mutex_);
    dropFinishedEffects();
    std::vector<uint32_t> ids;
    // The map is sorted by id and ids are handed out in rising order, so this is also the order of
    // starting.
    for (const auto& [id, effect] : effects_) ids.push_back(id);
    return ids;
}

bool Audio::effectsPaused() const {
    std::lock_guard lock(mutex_);
    dropFinishedEffects();
    for (const auto& [id, effect] : effects_)
        if (effect.paused) return true;
    return false;
}

void Audio::setBackgroundMusicVolume(float v) {
    std::lock_guard lock(mutex_);
    musicVolume_ = clampVolume(v);
    backend_->setMusicVolume(musicVolume_);
}

float Audio::backgroundMusicVolume() const {
    std::lock_guard lock(mutex_);
    return musicVolume_;
}

void Audio::setEffectsVolume(float v) {
    std::lock_guard lock(mutex_);
    effectsVolume_ = clampVolume(v);
    backend_->setEffectsVolume(effectsVolume_);
}

float Audio::effectsVolume() const {
    std::lock_guard lock(mutex_);
    return effectsVolume_;
}

void Audio::setBackend(std::unique_ptr<AudioBackend> backend) {
    std::lock_guard lock(mutex_);
    backend_ = orSilent(std::move(backend));
    // The new backend knows none of the old ids. They are forgotten without stop events.
    effects_.clear();
    // Volumes go first, so that the music does not start at the new backend's own level.
    backend_->setMusicVolume(musicVolume_);
    backend_->setEffectsVolume(effectsVolume_);
    std::erase_if(preloaded_, [this](const auto& entry) {
        const auto& [path, music] = entry.second;
        // A file the new backend cannot load loses its entry, and isPreloaded then answers false
        // for it.
        if (backend_->preload(path, music)) return false;
        log(LogLevel::Warning, logTag, "the new audio backend cannot preload \"" + entry.first + "\" from " + path);
        return true;
    });
    if (musicState_ == MusicState::Stopped) return;
    // No playing position is kept, so the track is started anew. Paused music is started and then
    // paused, which gives a later resume something to act on.
    backend_->playMusic(currentMusicPath_, musicLoop_);
    if (musicState_ == MusicState::Paused) backend_->pauseMusic();
}

}  // namespace pine
