#pragma once

// The two background-music tracks and the rule by which a screen starts its own.
namespace KZMusic {

inline constexpr int kTrack1 = 1;
inline constexpr int kTrack2 = 2;

// "sounds/sound_bgm1.mp3" for track 1, "sounds/sound_bgm2.mp3" for track 2.
const char* fileOf(int track);

// A screen that plays `track` enters: when no music plays or the current track is the
// other one, the music stops, music and effects go to full volume, paused effects resume and
// `track` starts looped from the top, becoming the current track.
void enterWith(int track);

// A screen that keeps whatever plays enters (the title screen): only when no music
// plays, the music goes to full volume with the effects, paused effects resume and
// `track` starts looped, becoming the current track.
void startIfSilent(int track);

// A screen that starts in silence enters: the music stops, and the current track counts
// as track 2, so that the next screen of track 1 starts its own.
void enterSilent();

}  // namespace KZMusic
