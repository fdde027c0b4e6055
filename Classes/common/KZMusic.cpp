/*
 * Decides whether a screen's entry keeps the running music or restarts it, from two facts: whether
 * background music is playing, and the track number in KZRunState, which is updated here with each
 * start and stop.
 */
#include "common/KZMusic.h"

#include <cassert>

#include "common/KZAssets.h"
#include "common/KZUtils.h"
#include "env/KZRunState.h"

namespace KZMusic {

const char* fileOf(int track) {
    assert((track == kTrack1 || track == kTrack2) && "a music track is 1 or 2");
    return track == kTrack2 ? KZAssets::Sound::Bgm2 : KZAssets::Sound::Bgm1;
}

namespace {

void restartWith(int track) {
    KZUtils::stopBackgroundMusic();
    KZUtils::setBackgroundMusicVolume(1.0f);
    KZUtils::setEffectsVolume(1.0f);
    KZUtils::resumeAllEffects();
    KZUtils::playBackgroundMusic(fileOf(track), true);
    KZRunState::get().curBMG = track;
}

}  // namespace

void enterWith(int track) {
    int other = track == kTrack1 ? kTrack2 : kTrack1;
    // Track 1 requested while 1 plays returns here; with 2 as the current track it restarts.
    if (KZUtils::isBackgroundMusicPlaying() && KZRunState::get().curBMG != other) return;
    restartWith(track);
}

void startIfSilent(int track) {
    if (!KZUtils::isBackgroundMusicPlaying()) restartWith(track);
}

void enterSilent() {
    KZUtils::stopBackgroundMusic();
    KZRunState::get().curBMG = kTrack2;
}

}  // namespace KZMusic
