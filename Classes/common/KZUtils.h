#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace pine {
class Label;
}

enum ToastPos { ToastPosUpper = 0, ToastPosMiddle = 1, ToastPosLower = 2 };

// Stateless helpers for sound, random numbers, number texts and the toast strip.
class KZUtils {
public:
    static uint32_t playEffect(const std::string& name);
    static void stopEffect(uint32_t id);
    static void preloadEffect(const std::string& name);
    static void pauseAllEffects();
    static void resumeAllEffects();
    static void stopAllEffects();
    static void playBackgroundMusic(const std::string& name, bool loop);
    static void preloadBackgroundMusic(const std::string& name);
    static void pauseBackgroundMusic();
    static void resumeBackgroundMusic();
    static void stopBackgroundMusic();
    static bool isBackgroundMusicPlaying();
    // 0.0 to 1.0.
    static void setBackgroundMusicVolume(float volume);
    static float getBackgroundMusicVolume();
    static void setEffectsVolume(float volume);

    // Uniform in 0 … n − 1, from the operating system's cryptographic source.
    static int getArc4random(int n);
    // Replaces the random source with a repeatable one (the simulator and tests);
    // an empty function restores the operating system's.
    static void setRandomSource(std::function<uint32_t()> source);

    // "1234567" -> "1,234,567"; three characters or fewer stay as they are.
    static std::string toComma(const std::string& text);
    static std::string to_string(int n);
    // The leading decimal number of a text, as a host's version reads; 0 when there is none.
    static int toInt(const std::string& text);

    static void showToast(const std::string& text, int pos);
    static void labelSystemDefinition(pine::Label* label, bool widenWidth, bool widenHeight);
};
