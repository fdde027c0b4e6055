/*
 * Drives the application's launch, background and foreground callbacks directly and checks their
 * effect on the director, the audio and the recorded host calls. The lifecycle tests launch first,
 * start a looping track, and then switch between background and foreground. The preload tests need
 * no launch and call the environment's sound preload alone. Audio is judged both by its state and
 * by the recorded events, whose order tells a resume from a fresh start; tests clear the events
 * once their setup is done, where the setup's own would get in the way.
 */
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "GameFixture.h"
#include "env/KZEnvironment.h"
#include "common/KZUtils.h"

namespace {

using pine::AudioEventKind;

class AppTest : public GameFixture {
protected:
    // The intro plays nothing; the title screen's track stands in for what a later screen plays.
    void launchWithMusic() {
        app.applicationDidFinishLaunching();
        KZUtils::playBackgroundMusic("sounds/sound_bgm1.mp3", true);
    }

    // Built anew for each test, after the fixture it derives from and destroyed before it.
    AppDelegate app;
};

TEST_F(AppTest, LaunchConfiguresTheViewAndRunsTheFirstScene) {
    // The attributes are set by a call of their own, so they are checked before the launch.
    app.initGLContextAttrs();
    pine::GLContextAttrs attrs = pine::GLView::getGLContextAttrs();
    EXPECT_EQ(attrs.redBits, 8);
    EXPECT_EQ(attrs.greenBits, 8);
    EXPECT_EQ(attrs.blueBits, 8);
    EXPECT_EQ(attrs.alphaBits, 8);
    EXPECT_EQ(attrs.depthBits, 24);
    EXPECT_EQ(attrs.stencilBits, 8);

    // Switched on first, so that finding it off below shows that the launch did it.
    director()->setDisplayStats(true);
    EXPECT_TRUE(app.applicationDidFinishLaunching());
    // Stops the test here on null, since the next lines dereference the view.
    ASSERT_NE(director()->getOpenGLView(), nullptr);
    EXPECT_EQ(director()->getOpenGLView()->getViewName(), "Quindle");
    EXPECT_EQ(director()->getOpenGLView()->getDesignResolutionSize(), (pine::Size{720, 1280}));
    EXPECT_EQ(director()->getWinSize(), (pine::Size{720, 1280}));
    EXPECT_FALSE(director()->isDisplayStats());
    // Sixty frames a second.
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60);
    ASSERT_NE(scene(), nullptr);
    EXPECT_EQ(scene()->className(), "IntroScene");
    EXPECT_EQ(countHostCalls("JniAndroid_M_Authority"), 1) << "the intro asks for the permissions at once";
}

// A view set before the launch must stay, the same object and not just an equal one, and still
// receive the 720 by 1280 design size.
TEST_F(AppTest, LaunchKeepsAViewTheEngineAlreadyHas) {
    pine::GLView* view = pine::GLView::create("host view");
    director()->setOpenGLView(view);
    app.applicationDidFinishLaunching();
    EXPECT_EQ(director()->getOpenGLView(), view);
    EXPECT_EQ(view->getDesignResolutionSize(), (pine::Size{720, 1280}));
}

TEST_F(AppTest, BackgroundStopsTheLoopAndPausesMusicAndEffects) {
    launchWithMusic();
    frames(2);
    uint32_t effect = KZUtils::playEffect("sounds/sound_pop.mp3");
    // Without this the check after the pause could pass simply because no music ever started.
    ASSERT_TRUE(KZUtils::isBackgroundMusicPlaying());

    app.applicationDidEnterBackground();
    EXPECT_FALSE(director()->isAnimating());
    EXPECT_FALSE(KZUtils::isBackgroundMusicPlaying());
    EXPECT_TRUE(director()->audio().effectsPaused());
    // A paused effect keeps its id in the playing list; an empty list would mean that it had been
    // stopped and could not resume.
    EXPECT_EQ(director()->audio().playingEffects(), std::vector<uint32_t>{effect});
    // The loop stands still: no frame advances the game.
    uint64_t frameCount = director()->getFrameCount();
    // Thirty frames are asked for, and the count must not move by even one.
    frames(30);
    EXPECT_EQ(director()->getFrameCount(), frameCount);
    // The offer wall check belongs to the return, so going to the background alone must not
    // trigger it.
    EXPECT_EQ(countHostCalls("JniOfferWallPointCheck"), 0);
}

TEST_F(AppTest, ForegroundResumesWhereItPausedAndChecksTheOfferWallOnce) {
    launchWithMusic();
    frames(2);
    uint32_t effect = KZUtils::playEffect("sounds/sound_pop.mp3");
    app.applicationDidEnterBackground();
    // Drops the events of the launch and the pause, leaving only what the return causes.
    audioEvents.clear();

    app.applicationWillEnterForeground();
    EXPECT_TRUE(director()->isAnimating());
    EXPECT_TRUE(KZUtils::isBackgroundMusicPlaying());
    EXPECT_EQ(director()->audio().currentMusic(), "sounds/sound_bgm1.mp3");
    EXPECT_FALSE(director()->audio().effectsPaused());
    // The same id as before the pause: the effect went on and was not played anew.
    EXPECT_EQ(director()->audio().playingEffects(), std::vector<uint32_t>{effect});
    // Resumed, not started again from the top.
    std::vector<AudioEventKind> kinds;
    for (const pine::AudioEvent& e : audioEvents) kinds.push_back(e.kind);
    // The exact list fixes the order, effects before music, and leaves no room for a play event,
    // which a restarted track would add.
    EXPECT_EQ(kinds, (std::vector<AudioEventKind>{AudioEventKind::EffectsResume, AudioEventKind::MusicResume}));
    EXPECT_EQ(countHostCalls("JniOfferWallPointCheck"), 1);

    uint64_t frameCount = director()->getFrameCount();
    frames(3);
    // Measured against the count just before, so frames run earlier in the test do not matter.
    EXPECT_EQ(director()->getFrameCount(), frameCount + 3);
}

TEST_F(AppTest, EveryReturnToTheForegroundChecksTheOfferWallOnce) {
    launchWithMusic();
    for (int i = 1; i <= 3; ++i) {
        app.applicationDidEnterBackground();
        app.applicationWillEnterForeground();
        // The calls add up over the test: 1 after the first round trip, 2 after the second, 3
        // after the third. A missed or doubled check fails in the round where it happens.
        EXPECT_EQ(countHostCalls("JniOfferWallPointCheck"), i);
    }
    EXPECT_TRUE(KZUtils::isBackgroundMusicPlaying());
}

// Coming back resumes only what going away paused; a track stopped before that has to stay silent.
TEST_F(AppTest, ForegroundAfterAStoppedTrackDoesNotStartIt) {
    launchWithMusic();
    KZUtils::stopBackgroundMusic();
    app.applicationDidEnterBackground();
    app.applicationWillEnterForeground();
    EXPECT_FALSE(KZUtils::isBackgroundMusicPlaying());
}

// --- sound preloading

const std::vector<std::string> kAllSounds = {
    "sounds/sound_bgm1.mp3",        "sounds/sound_bgm2.mp3",         "sounds/stage8_saw_ost.wav",
    "sounds/sound_btn_click_game.wav", "sounds/sound_btn_click.mp3", "sounds/sound_result_f.mp3",
    "sounds/sound_result_s.mp3",    "sounds/sound_type3_fail.mp3",   "sounds/sound_type3_success.wav",
    "sounds/sound_warning.mp3",     "sounds/stage8_saw_smile.wav",   "sounds/stage8_playgame.wav",
    "sounds/stage8_tape_click.wav", "sounds/stage8_tape_play.wav",   "sounds/stage8_safe.mp3",
    "sounds/sound_drawer_open.mp3", "sounds/sound_jump.wav",         "sounds/sound_tree_attack.mp3",
    "sounds/sound_door_open.mp3",   "sounds/sound_switch.mp3",       "sounds/sound_item_get.mp3",
    "sounds/sound_ladder.mp3",      "sounds/sound_ghost_fadein.wav", "sounds/sound_man_shouting.mp3",
    "sounds/sound_tv.mp3",          "sounds/sound_broken.wav",       "sounds/sound_key.mp3",
    "sounds/sound_pop.mp3",         "sounds/sound_curtain.mp3",      "sounds/sound_girl_shouting.mp3",
    "sounds/sound_scissors.mp3",    "sounds/sound_ghost_screen.mp3", "sounds/sound_water.mp3",
    "sounds/sound_water2.mp3",
};

using SoundPreloadTest = GameFixture;

TEST_F(SoundPreloadTest, PreloadsAllThirtyFourSoundsInOrder) {
    // Guards the expected list itself, so that an entry lost from it is noticed as such.
    ASSERT_EQ(kAllSounds.size(), 34u);
    KZEnvironment::getInstance()->soundPreload();
    std::vector<std::string> preloaded;
    for (const pine::AudioEvent& e : audioEvents) {
        // Other kinds are skipped, because the preload may also record stop events.
        if (e.kind == AudioEventKind::Preload) preloaded.push_back(e.name);
    }
    // Compares order as well as content, so moving a sound in the preload means moving it in
    // kAllSounds too.
    EXPECT_EQ(preloaded, kAllSounds);
    // Recorded events show what was asked for; this shows that the audio engine holds each sound
    // as loaded.
    for (const std::string& name : kAllSounds) EXPECT_TRUE(director()->audio().isPreloaded(name)) << name;
    EXPECT_TRUE(effectsPlayed().empty());
    EXPECT_TRUE(musicEvents().empty());
}

TEST_F(SoundPreloadTest, StopsWhatPlaysBeforePreloadingAndStartsNothing) {
    KZUtils::playBackgroundMusic("sounds/sound_bgm2.mp3", true);
    KZUtils::playEffect("sounds/sound_pop.mp3");
    // Removes the two play events above, so that index 0 is the first thing the preload does.
    audioEvents.clear();

    KZEnvironment::getInstance()->soundPreload();
    // The next two lines index the events, so a shorter list has to end the test here.
    ASSERT_GE(audioEvents.size(), 2u);
    EXPECT_EQ(audioEvents[0].kind, AudioEventKind::MusicStop);
    EXPECT_EQ(audioEvents[1].kind, AudioEventKind::EffectsStop);
    // After the two stops, each remaining event must be a preload; a sound started at any point
    // would show up here as another kind.
    for (size_t i = 2; i < audioEvents.size(); ++i) EXPECT_EQ(audioEvents[i].kind, AudioEventKind::Preload);
    EXPECT_FALSE(KZUtils::isBackgroundMusicPlaying());
    EXPECT_TRUE(director()->audio().playingEffects().empty());
}

}  // namespace
