/*
 * Forwards each audio call to a C function, passing strings as C pointers and flags as ints.
 * Effects are known by the id the caller gives when starting them; the same id stops one and comes
 * back once it has finished. Path pointers are good only during the call, so a receiver that works
 * on later must copy the text.
 */
#include "engine/web/WebAudioBackend.h"

extern "C" {
void pine_audio_unlock();
int pine_audio_preload(const char* path);
void pine_audio_play_music(const char* path, int loop);
void pine_audio_stop_music();
void pine_audio_pause_music();
void pine_audio_resume_music();
void pine_audio_set_music_volume(float v);
void pine_audio_set_effects_volume(float v);
void pine_audio_play_effect(uint32_t id, const char* path, int loop, float pitch, float pan, float gain);
void pine_audio_stop_effect(uint32_t id);
void pine_audio_pause_effects();
void pine_audio_resume_effects();
void pine_audio_stop_effects();
int pine_audio_take_finished(uint32_t* out, int max);
}

namespace pine {

// The second argument changes nothing here.
bool WebAudioBackend::preload(const std::string& fullPath, bool) { return pine_audio_preload(fullPath.c_str()) != 0; }
void WebAudioBackend::playMusic(const std::string& fullPath, bool loop) { pine_audio_play_music(fullPath.c_str(), loop); }
void WebAudioBackend::stopMusic() { pine_audio_stop_music(); }
void WebAudioBackend::pauseMusic() { pine_audio_pause_music(); }
void WebAudioBackend::resumeMusic() { pine_audio_resume_music(); }
void WebAudioBackend::setMusicVolume(float v) { pine_audio_set_music_volume(v); }
void WebAudioBackend::setEffectsVolume(float v) { pine_audio_set_effects_volume(v); }

void WebAudioBackend::playEffect(uint32_t id, const std::string& fullPath, bool loop, float pitch, float pan,
                                 float gain) {
    pine_audio_play_effect(id, fullPath.c_str(), loop, pitch, pan, gain);
}

void WebAudioBackend::stopEffect(uint32_t id) { pine_audio_stop_effect(id); }
void WebAudioBackend::pauseAllEffects() { pine_audio_pause_effects(); }
void WebAudioBackend::resumeAllEffects() { pine_audio_resume_effects(); }
void WebAudioBackend::stopAllEffects() { pine_audio_stop_effects(); }

std::vector<uint32_t> WebAudioBackend::takeFinishedEffects() {
    std::vector<uint32_t> ids;
    uint32_t batch[32];
    // Collects in batches until a call yields none: 40 finished effects come as 32, 8, then 0.
    // This relies on each call removing the ids it hands out; otherwise the loop would not end.
    for (int n; (n = pine_audio_take_finished(batch, 32)) > 0;) ids.insert(ids.end(), batch, batch + n);
    return ids;
}

void WebAudioBackend::unlock() { pine_audio_unlock(); }

}  // namespace pine
