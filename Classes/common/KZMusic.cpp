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

void enterWith(int track) {
    KZRunState& run = KZRunState::get();
    int other = track == kTrack1 ? kTrack2 : kTrack1;
    if (KZUtils::isBackgroundMusicPlaying() && run.curBMG != other) return;
    KZUtils::stopBackgroundMusic();
    KZUtils::setBackgroundMusicVolume(1.0f);
    KZUtils::setEffectsVolume(1.0f);
    KZUtils::resumeAllEffects();
    KZUtils::playBackgroundMusic(fileOf(track), true);
    run.curBMG = track;
}

void enterSilent() {
    KZUtils::stopBackgroundMusic();
    KZRunState::get().curBMG = kTrack2;
}

}  // namespace KZMusic
