#pragma once

#include "engine/Audio.h"

namespace pine {

// Sound through the browser's Web Audio (web_audio.js): it decodes MP3 and WAV itself.
// Silent until the page's first touch resumes the audio context.
class WebAudioBackend : public AudioBackend {
public:
    bool preload(const std::string& fullPath, bool music) override;
    void playMusic(const std::string& fullPath, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float v) override;
    void setEffectsVolume(float v) override;
    void playEffect(uint32_t id, const std::string& fullPath, bool loop, float pitch, float pan,
                    float gain) override;
    void stopEffect(uint32_t id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    std::vector<uint32_t> takeFinishedEffects() override;

    // From a touch or key handler: browsers let sound start only in one.
    static void unlock();
};

}  // namespace pine
