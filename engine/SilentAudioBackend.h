#pragma once

#include "engine/Audio.h"

namespace pine {

// Plays nothing audible, for tests, the simulator and machines without a sound device.
// Preloading still checks that the file can be read and is not empty.
class SilentAudioBackend : public AudioBackend {
public:
    bool preload(const std::string& fullPath, bool music) override;
    void playMusic(const std::string&, bool) override {}
    void stopMusic() override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    void setMusicVolume(float) override {}
    void setEffectsVolume(float) override {}
    void playEffect(uint32_t, const std::string&, bool, float, float, float) override {}
    void stopEffect(uint32_t) override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void stopAllEffects() override {}
};

}  // namespace pine
