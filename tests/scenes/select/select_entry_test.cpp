/*
 * Checks what happens while the stage-select screen is built and entered: the host calls and their
 * order, the optional review prompt, and the choice of background music. Building the scene and
 * running it are separate steps with separate effects, so some tests create the scene by hand and
 * look between the two. The parameterised tests go through startSelect(), which does both at once.
 */
#include <string>
#include <vector>

#include "env/KZEnvironment.h"
#include "app/KZNatives.h"
#include "common/KZUtils.h"
#include "SelectFixture.h"

namespace {

using pine::AudioEventKind;
using pine::JavaValue;

const char* const kTrack1 = "sounds/sound_bgm1.mp3";
const char* const kTrack2 = "sounds/sound_bgm2.mp3";

class SelectEntryTest : public SelectFixture {};

TEST_F(SelectEntryTest, ConstructionPreloadsTheFullScreenAdAndClaimsTheScreen) {
    // Starts from a stage's screen number, so that the change to StageSelect can be seen to come
    // from building the scene.
    KZEnvironment::getInstance()->setCurSceneScreen(3001);
    // This scene is never run, so the director does not hold it; the reference keeps it alive for
    // the checks.
    pine::RefPtr<pine::Scene> built = StageScene::createScene(false);
    ASSERT_TRUE(built);
    EXPECT_EQ(screen(), KZScreen::StageSelect);
    // Exactly one call: the banner and the reward check must wait until the scene is entered.
    ASSERT_EQ(hostLog.size(), 1u);
    EXPECT_EQ(hostLog[0].method, "JniAdmobInterstitialLoad");
    EXPECT_NE(dynamic_cast<StageScene*>(built->getChildByTag(2001)), nullptr);
}

TEST_F(SelectEntryTest, EnteringShowsTheBannerAndAsksForOfferWallRewards) {
    pine::Scene* built = StageScene::createScene(false);
    ASSERT_NE(built, nullptr);
    // Drops the ad preload made during construction, leaving only the calls made on entering.
    hostLog.clear();
    director()->runWithScene(built);
    EXPECT_EQ(methodsCalled(), (std::vector<std::string>{"JniShowAdBanner", "JniOfferWallPointCheck"}));
    EXPECT_EQ(callsOf("JniShowAdBanner"), (std::vector<std::vector<JavaValue>>{{JavaValue(true)}}));
}

class SelectReviewOnEntryTest : public SelectFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(SelectReviewOnEntryTest, TheReviewFlagOpensThePromptAsTheScreenEnters) {
    const bool review = GetParam();
    ASSERT_NE(startSelect(review), nullptr);
    std::vector<std::string> expectedCalls{"JniAdmobInterstitialLoad", "JniShowAdBanner", "JniOfferWallPointCheck"};
    // The prompt belongs at index 1, after the preload from construction and before the banner.
    if (review) expectedCalls.insert(expectedCalls.begin() + 1, "JniShowAlertDialog");
    EXPECT_EQ(methodsCalled(), expectedCalls);
    if (!review) return;

    // The closing 0 is the dialog's tag, the same number the answers below are sent with.
    const std::vector<JavaValue> prompt{std::string("리뷰"),
                                        std::string("재미있으셨나요?\n좋은리뷰 주시면 바로 업데이트 달려갑니다!"),
                                        std::string("리뷰쓰기"), std::string("취소"), 0};
    EXPECT_EQ(callsOf("JniShowAlertDialog"), std::vector<std::vector<JavaValue>>{prompt});
    // Cancel is answered first, while no store page has been opened yet, so a count of 0 proves
    // that it opens none.
    KZNatives::alertDialogCancel(0);
    EXPECT_EQ(countHostCalls("JniShowAndroidMarket"), 0);
    KZNatives::alertDialogDone(0);
    EXPECT_EQ(callsOf("JniShowAndroidMarket"),
              (std::vector<std::vector<JavaValue>>{{JavaValue(std::string("org.quindle.game"))}}));
    EXPECT_EQ(scene()->className(), "StageScene");
}

INSTANTIATE_TEST_SUITE_P(Flags, SelectReviewOnEntryTest, ::testing::Bool());

// The track number in the environment and the music really playing are set separately, because
// they can disagree: the first case has number 1 with nothing playing, and the track must still
// start.
struct MusicCase {
    const char* name;
    const char* playing;  // null: no music
    int curBMG;
    bool switches;
};

// GoogleTest finds this by overload and prints the case's name in failure messages instead of its
// raw bytes.
void PrintTo(const MusicCase& c, std::ostream* out) { *out << c.name; }

class SelectMusicTest : public SelectFixture, public ::testing::WithParamInterface<MusicCase> {};

TEST_P(SelectMusicTest, TrackOnePlaysUnlessItAlreadyDoes) {
    const MusicCase& c = GetParam();
    pine::Audio& audio = director()->audio();
    if (c.playing) KZUtils::playBackgroundMusic(c.playing, true);
    KZEnvironment::getInstance()->setCurBMG(c.curBMG);
    // Half volume serves as a marker: a switch of track sets both volumes to 1.0, while a track
    // left alone must keep 0.5.
    audio.setBackgroundMusicVolume(0.5f);
    audio.setEffectsVolume(0.5f);
    // The setup above may itself have started a track; its events must not count as the scene's.
    audioEvents.clear();

    ASSERT_NE(startSelect(), nullptr);
    auto music = musicEvents();
    if (!c.switches) {
        EXPECT_TRUE(music.empty());
        EXPECT_FLOAT_EQ(audio.backgroundMusicVolume(), 0.5f);
        EXPECT_EQ(KZEnvironment::getInstance()->getCurBMG(), c.curBMG);
        return;
    }
    ASSERT_FALSE(music.empty());
    EXPECT_EQ(music.back().kind, AudioEventKind::MusicPlay);
    EXPECT_EQ(music.back().name, kTrack1);
    EXPECT_TRUE(music.back().loop);
    // The old track's stop has to come before the new track's play, hence the first and last
    // events. With no music before, no stop is required.
    if (c.playing) {
        EXPECT_EQ(music.front().kind, AudioEventKind::MusicStop);
    }
    EXPECT_EQ(KZEnvironment::getInstance()->getCurBMG(), 1);
    EXPECT_FLOAT_EQ(audio.backgroundMusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio.effectsVolume(), 1.0f);
    EXPECT_TRUE(KZUtils::isBackgroundMusicPlaying());
}

// The names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Tracks, SelectMusicTest,
                         ::testing::Values(MusicCase{"NoMusic", nullptr, 1, true},
                                           MusicCase{"NoMusicAfterASilentStage", nullptr, 2, true},
                                           MusicCase{"TrackTwoPlaying", kTrack2, 2, true},
                                           MusicCase{"TrackOnePlaying", kTrack1, 1, false}),
                         [](const ::testing::TestParamInfo<MusicCase>& info) { return std::string(info.param.name); });

}  // namespace
