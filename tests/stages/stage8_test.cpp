#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "common/KZUtils.h"
#include "env/KZRunState.h"
#include "stages/stage8/Stage8.h"
#include "StageFixture.h"
#include "engine/Layer.h"
#include "engine/MenuItem.h"

namespace {

constexpr const char* kTape = "images/stage/stage8/stage8_tape1.png";
constexpr const char* kPhone = "images/stage/stage2/stage2_phone.png";
constexpr const char* kSaw = "images/stage/stage8/stage8_saw.png";
constexpr const char* kBat = "images/stage/stage8/stage8_item_bat.png";
constexpr const char* kBall = "images/stage/stage8/stage8_ball.png";
constexpr const char* kSafe = "images/stage/stage8/stage8_safe.png";
constexpr const char* kRoomMusic = "sounds/stage8_saw_ost.wav";
constexpr const char* kHitSound = "sounds/sound_tree_attack.mp3";
constexpr const char* kWarningSound = "sounds/sound_warning.mp3";
constexpr int kBusyScreen = 123123;
constexpr pine::Vec2 kOnFigure{150, 430};
constexpr pine::Vec2 kPhoneInFigure{150, 430};
constexpr pine::Vec2 kPhoneLanded{200, 330};

// Where a cubic Bézier from the origin through c1 and c2 to `end` is at fraction t.
pine::Vec2 bezierAt(float t, pine::Vec2 c1, pine::Vec2 c2, pine::Vec2 end) {
    float a = 3 * (1 - t) * (1 - t) * t, b = 3 * (1 - t) * t * t, c = t * t * t;
    return {a * c1.x + b * c2.x + c * end.x, a * c1.y + b * c2.y + c * end.y};
}

}  // namespace

class Stage8Test : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        stage = startStage<Stage8>(8);
        ASSERT_NE(stage, nullptr);
        tape = dynamic_cast<pine::MenuItemImage*>(nodeShowing(kTape));
        ASSERT_NE(tape, nullptr);
    }

    // Picks the tape up and starts its playback; the playback begins now.
    void playTape() {
        press(tape);
        advance(0.4);
        press(tape);
    }
    // Plays the intro through to the room, with the figure arrived and the buttons enabled.
    void enterRoom() {
        playTape();
        advance(13.4);  // 9.8 s to the figure, 3.5 s for its entrance
        ASSERT_EQ(screen(), 3008);
        phone = dynamic_cast<pine::MenuItemImage*>(nodeShowing(kPhone));
        saw = nodeShowing(kSaw);
        ASSERT_TRUE(phone && saw);
    }
    // One hit on the figure with the bat or the ball, played out until the stage answers again.
    void hitFigure(const char* weapon, double settle) {
        takeItem(nodeShowing(weapon));
        dropHeldItemAt(kOnFigure);
        advance(settle);
    }

    float musicVolume() const { return KZUtils::getBackgroundMusicVolume(); }
    bool musicPlaying() const { return KZUtils::isBackgroundMusicPlaying(); }

    // The full-screen veil that flickers over the intro.
    pine::Node* flickerVeil() {
        for (pine::Node* node : nodesOfKind("LayerColor")) {
            if (node->getOpacity() == 140 && node->getContentSize() == pine::Size{720, 1280}) return node;
        }
        return nullptr;
    }
    std::vector<pine::Node*> nodesOfKind(const std::string& kind) const {
        std::vector<pine::Node*> found;
        std::function<void(pine::Node*)> visit = [&](pine::Node* n) {
            if (n->kind() == kind) found.push_back(n);
            for (pine::Node* child : n->getChildren()) visit(child);
        };
        visit(pine::Director::getInstance()->getRunningScene());
        return found;
    }

    Stage8* stage = nullptr;
    pine::MenuItemImage* tape = nullptr;
    pine::MenuItemImage* phone = nullptr;
    pine::Node* saw = nullptr;
};

TEST_F(Stage8Test, EnteringStopsTheMusicAndRestoresFullVolumes) {
    // A fade of an earlier attempt, then the replay.
    KZUtils::playBackgroundMusic("sounds/sound_bgm2.mp3", true);
    KZUtils::setBackgroundMusicVolume(0);
    KZUtils::setEffectsVolume(0.3f);
    ASSERT_NE(startStage<Stage8>(8), nullptr);
    EXPECT_FALSE(musicPlaying());
    EXPECT_EQ(musicVolume(), 1.0f);
    EXPECT_EQ(director()->audio().effectsVolume(), 1.0f);
    EXPECT_EQ(KZRunState::get().curBMG, 2);
}

TEST_F(Stage8Test, MusicFadeStepsATenthEveryTenthOfASecondAndEndsAtExactlyZero) {
    struct Fade {
        float from;
        std::vector<float> steps;  // the volume after each tick, the last one 0
    };
    const Fade fades[] = {
        {1.0f, {0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f, 0.2f, 0.1f, 0.0f}},
        {0.25f, {0.15f, 0.05f, 0.0f}},  // the third step goes below 0: clamped, and the fade ends
        {0.05f, {0.0f}},
    };
    enterRoom();
    for (const Fade& fade : fades) {
        SCOPED_TRACE(fade.from);
        KZUtils::playBackgroundMusic(kRoomMusic, true);
        KZUtils::setBackgroundMusicVolume(fade.from);
        stage->scheduleBGVolumeDown(0);  // a tick at once, so that the next comes 0.1 s later
        for (size_t i = 1; i < fade.steps.size(); ++i) {
            EXPECT_NEAR(musicVolume(), fade.steps[i - 1], 1e-6);
            ASSERT_TRUE(musicPlaying());
            stage->scheduleBGVolumeDown(0.1f);
        }
        EXPECT_EQ(musicVolume(), 0.0f);
        EXPECT_FALSE(musicPlaying());
    }
}

TEST_F(Stage8Test, ClearFadesTheMusicOutInTenTicksOverOneSecond) {
    enterRoom();
    ASSERT_TRUE(musicPlaying());
    hitFigure(kBat, 2.2);
    hitFigure(kBall, 1.0);
    ASSERT_EQ(phone->getTag(), 1);
    press(phone);
    std::vector<float> volumes;
    for (int frame = 1; frame <= 66; ++frame) {
        frames(1);
        if (frame % 6 == 0) volumes.push_back(musicVolume());
        if (frame == 59) {
            EXPECT_TRUE(musicPlaying());
        }
    }
    ASSERT_EQ(volumes.size(), 11u);
    for (size_t i = 0; i < 9; ++i) EXPECT_NEAR(volumes[i], 0.9f - 0.1f * static_cast<float>(i), 1e-6) << i;
    EXPECT_EQ(volumes[9], 0.0f);   // the tenth tick, at 1.0 s
    EXPECT_FALSE(musicPlaying());
    EXPECT_EQ(volumes[10], 0.0f);  // and no further tick
    EXPECT_FALSE(stage->isScheduled("scheduleBGVolumeDown"));
}

TEST_F(Stage8Test, TapeFlickersThreeTimesThenTwiceThenOnce) {
    playTape();
    pine::Node* veil = flickerVeil();
    ASSERT_NE(veil, nullptr);
    // The intervals in which the veil shows, in frames from the tap (as drawn: after each update).
    std::vector<std::pair<int, int>> shown;
    for (int frame = 1; frame <= 420; ++frame) {
        frames(1);
        if (!veil->isVisible()) continue;
        if (shown.empty() || shown.back().second != frame - 1) shown.push_back({frame, frame});
        shown.back().second = frame;
    }
    // Hidden 2 s; three blinks over 0.7 s; hidden 1 s; two over 0.4 s; hidden 2 s; one over 0.2 s.
    struct Window {
        int from, to;
        size_t flashes;
    };
    const Window windows[] = {{120, 162, 3}, {222, 246, 2}, {366, 378, 1}};
    size_t next = 0;
    for (const Window& window : windows) {
        for (size_t i = 0; i < window.flashes; ++i, ++next) {
            ASSERT_LT(next, shown.size());
            EXPECT_GE(shown[next].first, window.from) << "flash " << next;
            EXPECT_LE(shown[next].second, window.to) << "flash " << next;
        }
    }
    EXPECT_EQ(shown.size(), next);
}

TEST_F(Stage8Test, PhoneDropsAlongItsCurveEasedInAndLandsAfterOneSecond) {
    enterRoom();
    hitFigure(kBat, 2.2);
    takeItem(nodeShowing(kBall));
    dropHeldItemAt(kOnFigure);
    ASSERT_TRUE(phone->isVisible());
    ASSERT_TRUE(isAt(phone, kPhoneInFigure));

    frames(30);  // half the time, a quarter of the course: eased in at rate 2
    pine::Vec2 off = bezierAt(0.25f, {30, -50}, {40, -70}, {50, -100});
    EXPECT_TRUE(isAt(phone, {kPhoneInFigure.x + off.x, kPhoneInFigure.y + off.y}));
    frames(29);
    EXPECT_EQ(phone->getTag(), 0);
    EXPECT_EQ(screen(), kBusyScreen);
    frames(1);
    EXPECT_TRUE(isAt(phone, kPhoneLanded));
    EXPECT_EQ(phone->getTag(), 1);
    EXPECT_TRUE(phone->isEnabled());
    EXPECT_EQ(screen(), 3008);
}

TEST_F(Stage8Test, PhoneTappedBeforeItHasLandedOnlyDisablesItself) {
    enterRoom();
    hitFigure(kBat, 2.2);
    takeItem(nodeShowing(kBall));
    dropHeldItemAt(kOnFigure);
    advance(0.5);
    stage->buttonEnable();  // as a cancelled hint does
    audioEvents.clear();
    press(phone);
    EXPECT_EQ(effectCount("sounds/sound_item_get.mp3"), 1u);
    EXPECT_FALSE(phone->isEnabled());
    EXPECT_TRUE(phone->isVisible());
    EXPECT_TRUE(overlaysNamed(stage, "StageClearLayer").empty());

    advance(0.5);  // landed: enabled again, and now it clears
    press(phone);
    EXPECT_FALSE(phone->isVisible());
    EXPECT_EQ(overlaysNamed(stage, "StageClearLayer").size(), 1u);
}

TEST_F(Stage8Test, FurtherHitRepeatsTheTipOverAndMovesThePhoneAgain) {
    enterRoom();
    hitFigure(kBat, 2.2);
    hitFigure(kBall, 1.0);
    ASSERT_TRUE(isAt(phone, kPhoneLanded));
    pine::Vec2 figure = saw->getPosition();
    float leaning = saw->getRotation();

    stage->actionStageClear();  // no weapon is left in the room: the hit itself
    advance(2.0);
    EXPECT_TRUE(isAt(phone, {kPhoneLanded.x + 50, kPhoneLanded.y - 100}));
    EXPECT_TRUE(isAt(saw, {figure.x - 200, figure.y + 200}));
    EXPECT_NEAR(saw->getRotation(), leaning - 45, 1e-3);
}

TEST_F(Stage8Test, SafeRuleWinsWhenTheItemAlsoTouchesTheFigure) {
    enterRoom();
    pine::Node* safe = nodeShowing(kSafe);
    ASSERT_NE(safe, nullptr);
    saw->setPosition(300, 100);  // right against the safe: the figure reaches x 560, the safe starts at 540
    ASSERT_TRUE(saw->getWorldBoundingBox().intersectsRect(safe->getWorldBoundingBox()));
    takeItem(nodeShowing(kBat));
    dropHeldItemAt({550, 300});  // the bat spans x 529 to 571

    EXPECT_EQ(effectCount(kWarningSound), 1u);
    EXPECT_EQ(effectCount(kHitSound), 0u);
    EXPECT_EQ(screen(), kBusyScreen);
    advance(2.2);
    EXPECT_FLOAT_EQ(saw->getRotation(), 0);  // no sway
    EXPECT_FALSE(phone->isVisible());
}
