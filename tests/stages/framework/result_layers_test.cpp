/*
 * Checks the overlays that end a stage: the progress a clear stores, the sounds, the layout, the
 * timing of picture, veil and buttons, and where the buttons lead. clearStage1 reaches the clear
 * overlay by playing Stage 1, showFail puts a fail overlay on a running stage, and showClear uses
 * a bare scene with a chosen stage number. Buttons take taps only after the picture has played, so
 * tests advance the clock first. Many mark the scene beforehand and then ask whether the marked
 * one is still running.
 */
#include <filesystem>
#include <optional>

#include "GameFixture.h"
#include "env/KZEnvironment.h"
#include "net/holders/MemberInfo.h"
#include "stages/Stage1.h"
#include "stages/framework/StageClearLayer.h"
#include "stages/framework/StageFailLayer.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"

namespace {

const char* const kReplay = "images/stage/game_clear_replay_btn_n.png";
const char* const kMain = "images/stage/game_clear_main_btn_n.png";
const char* const kNext = "images/stage/game_clear_next_btn_n.png";
const char* const kClick = "sounds/sound_btn_click.mp3";
const char* const kSon = "images/stage/game_clear_son.png";
const char* const kFailPicture = "images/stage/stage1/stage1_phone1.png";

class ResultLayerTest : public GameFixture {
protected:
    // A Stage 1 whose phone, behind cushion 1, has just been found.
    StageClearLayer* clearStage1() {
        // Draw 0 is the one that hides the phone behind cushion 1; it has to be set before the
        // stage is built.
        setDraws({0});
        Stage1* stage = startStage1();
        if (!stage) return nullptr;
        skipBanner();
        Stage1Room room(stage);
        if (!room.complete()) return nullptr;
        tapNode(room.cushion1);
        tapNode(room.phone);
        auto overlays = clearOverlays();
        // Null also when several overlays came up, so a doubled clear fails the caller's
        // assertion.
        return overlays.size() == 1 ? overlays[0] : nullptr;
    }

    // A fail overlay over a running Stage 1, as a stage shows it.
    StageFailLayer* showFail(const std::function<void(StageFailLayer*)>& supplyPicture) {
        Stage1* stage = startStage1();
        if (!stage) return nullptr;
        skipBanner();
        stage->buttonDisable();
        StageFailLayer* fail = StageFailLayer::create();
        if (!fail) return nullptr;
        // The picture is handed over before addChild, so the overlay already has it when it
        // enters. A null function leaves the overlay without one.
        if (supplyPicture) supplyPicture(fail);
        stage->addChild(fail, 2000);
        return fail;
    }

    static pine::LayerColor* veilOf(pine::Node* overlay) {
        for (pine::Node* n : overlay->getChildren()) {
            auto* layer = dynamic_cast<pine::LayerColor*>(n);
            // Told from any other colour layer by its yellow.
            if (layer && layer->getColor() == pine::Color3B{255, 234, 3}) return layer;
        }
        return nullptr;
    }
    static pine::Node* contentOf(pine::Node* overlay) {
        for (pine::Node* n : overlay->getChildren()) {
            // Compares the exact kind name, so the veil, a LayerColor, is passed over. The
            // std::string makes this a comparison of text and not of pointers.
            if (n->kind() == std::string("Layer")) return n;
        }
        return nullptr;
    }
    static pine::Node* inOverlay(pine::Node* overlay, const std::string& image) {
        // Searches the whole subtree, because the buttons sit in a menu inside the content layer
        // and not directly on the overlay.
        auto found = nodesWhere(overlay, [&](pine::Node* n) { return n->currentImage() == image; });
        return found.empty() ? nullptr : found.front();
    }
    static pine::Label* labelIn(pine::Node* root, const std::string& text) {
        auto found = nodesWhere(root, [&](pine::Node* n) { return n->currentText() == text; });
        return found.empty() ? nullptr : dynamic_cast<pine::Label*>(found.front());
    }

    // Opens the file in a second store, so it sees what was really written and not what the
    // director's store holds in memory. No file gives nullopt, while a file without the key gives
    // -1.
    std::optional<int> storedOnDisk() {
        auto file = writable / "settings.json";
        if (!std::filesystem::exists(file)) return std::nullopt;
        pine::SettingsStore reopened(file);
        return reopened.getInteger("UDKey_CurStage", -1);
    }
};

// --- progress

struct ProgressCase {
    const char* name;
    std::optional<int> stored;  // "UDKey_CurStage" before the clear, if set
    int playing;
    std::optional<int> after;   // on disk afterwards, if written
    int curStage;               // MemberInfo::CurStage afterwards (it starts at 77)
};

class ProgressTest : public ResultLayerTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(ProgressTest, ClearingTheHighestStageUnlocksTheNextOne) {
    const ProgressCase& c = GetParam();
    // Without a stored value no settings file is written here, so a file found afterwards must
    // come from the clear itself.
    if (c.stored) {
        director()->settings().setInteger("UDKey_CurStage", *c.stored);
        ASSERT_TRUE(director()->settings().flush());
    }
    // The overlay takes the number of the cleared stage from here, so it is set before the overlay
    // exists.
    KZRunState::get().playingStage = c.playing;
    // 77 matches no expected stage, so finding it again means that the clear left the field alone.
    MemberInfo::CurStage = 77;
    director()->runWithScene(pine::Scene::create());
    StageClearLayer* overlay = StageClearLayer::create();
    ASSERT_NE(overlay, nullptr);
    scene()->addChild(overlay);

    // Read without advancing a frame, so the progress must be on disk when addChild returns.
    EXPECT_EQ(storedOnDisk(), c.after);
    // Falls back in the same order as the game: the value written by the clear, else the one
    // stored before, else the default 1.
    EXPECT_EQ(director()->settings().getInteger("UDKey_CurStage", 1), c.after ? *c.after : c.stored.value_or(1));
    EXPECT_EQ(MemberInfo::CurStage, c.curStage);
}

// Progress moves only when the stage played equals the stored one, and nothing stored counts as 1.
// Stored 5 and playing 5 gives 6; stored 4 and playing 2, or stored 3 and playing 5, changes
// nothing. The names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Clears, ProgressTest,
    ::testing::Values(ProgressCase{"FirstEver", std::nullopt, 1, 2, 2},
                      ProgressCase{"StageOne", 1, 1, 2, 2},
                      ProgressCase{"StageFive", 5, 5, 6, 6},
                      ProgressCase{"StageTen", 10, 10, 11, 11},
                      ProgressCase{"ReplayOfAnEarlierStage", 4, 2, 4, 77},
                      ProgressCase{"EarlierStageNothingStored", std::nullopt, 3, std::nullopt, 77},
                      ProgressCase{"StageBeyondTheStored", 3, 5, 3, 77}),
    [](const ::testing::TestParamInfo<ProgressCase>& info) { return std::string(info.param.name); });

TEST_F(ResultLayerTest, FindingThePhoneRecordsProgressOnceAndReplayingRecordsNothing) {
    ASSERT_NE(clearStage1(), nullptr);
    EXPECT_EQ(storedOnDisk(), 2);
    EXPECT_EQ(MemberInfo::CurStage, 2);

    // Past the 1.45 s after which the buttons are known to take taps.
    advance(1.6);
    tapImage(kReplay);
    // Replay has built another stage, so its nodes are looked up again.
    Stage1Room room(runningStage1());
    ASSERT_TRUE(room.complete());
    skipBanner();
    tapNode(room.cushion1);
    tapNode(room.phone);
    ASSERT_EQ(clearOverlays().size(), 1u);
    // The stored stage is now 2 while stage 1 was played, so the second clear has nothing to
    // raise.
    EXPECT_EQ(storedOnDisk(), 2);
    EXPECT_EQ(MemberInfo::CurStage, 2);
}

// --- the sounds on entry

struct SoundCase {
    bool clear;
    const char* sound;
};

class ResultSoundTest : public ResultLayerTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(ResultSoundTest, PlaysItsResultSoundWhenItEnters) {
    director()->runWithScene(pine::Scene::create());
    // The two create calls return unrelated pointer types, so both are cast to the common base for
    // the conditional expression.
    pine::Node* overlay = GetParam().clear ? static_cast<pine::Node*>(StageClearLayer::create())
                                           : static_cast<pine::Node*>(StageFailLayer::create());
    ASSERT_NE(overlay, nullptr);
    // Creating an overlay is silent; the sound belongs to its entering the scene.
    EXPECT_TRUE(effectsPlayed().empty());
    scene()->addChild(overlay);
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{GetParam().sound});
}

INSTANTIATE_TEST_SUITE_P(Overlays, ResultSoundTest,
                         ::testing::Values(SoundCase{true, "sounds/sound_result_s.mp3"},
                                           SoundCase{false, "sounds/sound_result_f.mp3"}));

TEST_F(ResultLayerTest, ClearRecordsProgressBeforeItsSound) {
    std::vector<std::string> order;
    // Both callbacks append to one list, which makes the order between a settings write and a
    // sound visible.
    director()->settings().onWrite = [&](const std::string& key, const std::string&) { order.push_back(key); };
    director()->audio().onEvent = [&](const pine::AudioEvent& e) {
        // Other audio events are left out, so music cannot disturb the expected list.
        if (e.kind == pine::AudioEventKind::EffectPlay) order.push_back(e.name);
    };
    director()->runWithScene(pine::Scene::create());
    scene()->addChild(StageClearLayer::create());
    EXPECT_EQ(order, (std::vector<std::string>{"UDKey_CurStage", "sounds/sound_result_s.mp3"}));
}

// --- the clear overlay

TEST_F(ResultLayerTest, ClearOverlayLayout) {
    StageClearLayer* overlay = clearStage1();
    ASSERT_NE(overlay, nullptr);
    const auto& kids = overlay->getChildren();
    // Fatal, because the checks below index the children directly.
    ASSERT_EQ(kids.size(), 4u);
    // Drawing order: veil and content under the picture and the headline.
    EXPECT_EQ(kids[0], veilOf(overlay));
    EXPECT_EQ(kids[1], contentOf(overlay));
    EXPECT_EQ(kids[2]->currentImage(), kSon);
    EXPECT_EQ(kids[3]->currentText(), "성공!");

    pine::Node* son = kids[2];
    EXPECT_EQ(son->getLocalZOrder(), 1);
    EXPECT_EQ(son->getPosition(), (pine::Vec2{360, 50}));
    // Anchored at the middle of its lower edge, so the picture grows upwards from (360, 50) when
    // it is scaled.
    EXPECT_EQ(son->getAnchorPoint(), (pine::Vec2{0.5f, 0}));
    auto* headline = dynamic_cast<pine::Label*>(kids[3]);
    ASSERT_NE(headline, nullptr);
    EXPECT_EQ(headline->getLocalZOrder(), 1);
    EXPECT_EQ(headline->getPosition(), (pine::Vec2{360, 680}));
    EXPECT_EQ(headline->getAnchorPoint(), (pine::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(headline->getFontSize(), 140);
    EXPECT_EQ(headline->getTextColor(), (pine::Color4B{0, 0, 0, 255}));
    EXPECT_EQ(headline->getOutlineColor(), (pine::Color4B{255, 222, 3, 255}));
    EXPECT_EQ(headline->getOutlineWidth(), 10);

    pine::LayerColor* veil = veilOf(overlay);
    EXPECT_EQ(veil->getContentSize(), (pine::Size{720, 1280}));
    EXPECT_FALSE(veil->isVisible());
    EXPECT_EQ(veil->getOpacity(), 0);
    pine::Node* content = contentOf(overlay);
    EXPECT_FALSE(content->isVisible());
    EXPECT_EQ(content->getOpacity(), 0);
    // The fade changes the opacity of the content layer alone; without the cascade the buttons and
    // the title inside would not fade with it.
    EXPECT_TRUE(content->isCascadeOpacityEnabled());

    pine::Node* replay = inOverlay(overlay, kReplay);
    pine::Node* main = inOverlay(overlay, kMain);
    pine::Node* next = inOverlay(overlay, kNext);
    ASSERT_TRUE(replay && main && next);
    EXPECT_EQ(overlay->getNextButton(), next);
    float rw = replay->getContentSize().width;
    EXPECT_EQ(replay->getPosition(), (pine::Vec2{360, 980}));
    // The buttons stand 20 apart, edge to edge. If main and replay were both 100 wide, main's
    // centre would be at 360 - 50 - 50 - 20 = 240.
    EXPECT_EQ(main->getPosition(), (pine::Vec2{360 - main->getContentSize().width / 2 - rw / 2 - 20, 980}));
    EXPECT_EQ(next->getPosition(), (pine::Vec2{360 + next->getContentSize().width / 2 + rw / 2 + 20, 980}));
    EXPECT_EQ(replay->getParent()->getParent(), content);
    // The menu keeps the order replay, main, next.
    EXPECT_LT(replay->getArrivalOrder(), main->getArrivalOrder());
    EXPECT_LT(main->getArrivalOrder(), next->getArrivalOrder());

    pine::Label* title = labelIn(content, "1");
    ASSERT_NE(title, nullptr);
    pine::Node* word = title->getChildren()[0];
    // The number and the word beside it are centred as a pair with 14 between them. Half the total
    // width is cut to a whole number: widths of 40 and 101 give 155 / 2 = 77.5, so 77, and the
    // title goes to x 283.
    int half = static_cast<int>((title->getContentSize().width + 14 + word->getContentSize().width) / 2);
    EXPECT_EQ(title->getPosition(), (pine::Vec2{360.0f - static_cast<float>(half), 790}));
    EXPECT_EQ(title->getFontSize(), 70);
    EXPECT_TRUE(title->isCascadeOpacityEnabled());
}

TEST_F(ResultLayerTest, PictureAndHeadlineGrowThenTheVeilAndButtonsFadeIn) {
    StageClearLayer* overlay = clearStage1();
    ASSERT_NE(overlay, nullptr);
    pine::Node* son = inOverlay(overlay, kSon);
    pine::Node* headline = labelIn(overlay, "성공!");
    EXPECT_LT(son->getScale(), 0.1);
    EXPECT_LT(headline->getScale(), 0.1);
    advance(0.2);
    // Half size after 0.2 s fits a steady growth over 0.4 s; the next check, at 0.45 s, is just
    // past its end.
    EXPECT_NEAR(son->getScale(), 0.5, 0.05);
    advance(0.25);
    EXPECT_FLOAT_EQ(son->getScale(), 1);
    EXPECT_FLOAT_EQ(headline->getScale(), 1);

    // The steps add up: 0.2 + 0.25 + 0.9 = 1.35. The veil has to appear between here and 1.45 s,
    // together with the full-screen banner.
    advance(0.9);  // 1.35 s
    EXPECT_FALSE(veilOf(overlay)->isVisible());
    EXPECT_FALSE(contentOf(overlay)->isVisible());
    EXPECT_EQ(countHostCalls("JniShowFullBanner"), 0);
    advance(0.1);  // 1.45 s
    EXPECT_TRUE(veilOf(overlay)->isVisible());
    EXPECT_TRUE(contentOf(overlay)->isVisible());
    EXPECT_EQ(countHostCalls("JniShowFullBanner"), 1);
    advance(0.4);
    // The veil stops at 235 and stays slightly transparent, while the content becomes fully
    // opaque.
    EXPECT_EQ(veilOf(overlay)->getOpacity(), 235);
    EXPECT_EQ(contentOf(overlay)->getOpacity(), 255);
    // Waits well beyond the fade to show that the banner is not requested again.
    advance(3);
    EXPECT_EQ(countHostCalls("JniShowFullBanner"), 1);
}

class ClearButtonsEarlyTest : public ResultLayerTest, public ::testing::WithParamInterface<double> {};

TEST_P(ClearButtonsEarlyTest, ButtonsTakeNoTapBeforeThePictureHasPlayed) {
    StageClearLayer* overlay = clearStage1();
    ASSERT_NE(overlay, nullptr);
    audioEvents.clear();
    // Marks the running scene, so a tap that replaced it would be noticed by the missing mark.
    markScene();
    advance(GetParam());
    for (const char* image : {kReplay, kMain, kNext}) {
        // The buttons have their place while still hidden, so the taps land exactly where they
        // will appear.
        pine::Rect box = inOverlay(overlay, image)->getWorldBoundingBox();
        tap({box.midX(), box.midY()});
    }
    EXPECT_EQ(countEffect(kClick), 0);
    EXPECT_TRUE(sceneIsMarked());
    EXPECT_EQ(KZRunState::get().playingStage, 1);
    EXPECT_EQ(clearOverlays().size(), 1u);
}

// Seconds after the clear; the last one stays short of the 1.35 s at which the veil is still
// hidden.
INSTANTIATE_TEST_SUITE_P(Instants, ClearButtonsEarlyTest, ::testing::Values(0.0, 0.5, 1.0, 1.25));

TEST_F(ResultLayerTest, ButtonsTakeTapsOnceThePictureHasPlayed) {
    ASSERT_NE(clearStage1(), nullptr);
    advance(1.45);
    markScene();
    tapImage(kReplay);
    EXPECT_EQ(countEffect(kClick), 1);
    EXPECT_FALSE(sceneIsMarked());
    EXPECT_NE(runningStage1(), nullptr);
}

TEST_F(ResultLayerTest, ReplayBuildsANewStageWithANewDraw) {
    // One draw for each build of the stage: 0 puts the phone behind cushion 1, 3 puts it into
    // drawer 2.
    setDraws({0, 3});
    Stage1* first = startStage1();
    ASSERT_NE(first, nullptr);
    skipBanner();
    Stage1Room before(first);
    ASSERT_TRUE(before.complete());
    EXPECT_EQ(before.phone->currentImage(), "images/stage/stage1/stage1_phone1.png");
    tapNode(before.cushion1);
    tapNode(before.phone);
    ASSERT_EQ(clearOverlays().size(), 1u);
    advance(1.6);
    markScene();
    // Both logs are emptied here, so the ad request and the music events checked below belong to
    // the replay alone.
    audioEvents.clear();
    hostLog.clear();

    tapImage(kReplay);
    ASSERT_NE(scene(), nullptr);
    EXPECT_FALSE(sceneIsMarked());
    Stage1* second = runningStage1();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(clearOverlays().empty());
    EXPECT_EQ(KZEnvironment::getInstance()->getCurSceneScreen(), 3001);
    EXPECT_EQ(countHostCalls("JniAdmobInterstitialLoad"), 1);
    // The second draw put the phone into drawer 2.
    Stage1Room after(second);
    ASSERT_TRUE(after.complete());
    EXPECT_EQ(after.phone->currentImage(), "images/stage/stage1/stage1_phone2.png");
    EXPECT_EQ(after.phone->getLocalZOrder(), 100);
    // In the drawer the phone starts out hidden; opening drawer 2 at the end brings it up.
    EXPECT_FALSE(after.phone->isVisible());
    EXPECT_TRUE(after.cushion1->isEnabled());
    EXPECT_EQ(after.cushion1->currentImage(), "images/stage/stage1/stage1_sofa_ef1.png");
    // A new banner, and track 1 goes on playing untouched.
    EXPECT_NE(findByText("STAGE"), nullptr);
    EXPECT_FALSE(after.sofa->getParent()->isVisible());
    EXPECT_TRUE(musicEvents().empty());
    skipBanner();
    tapNode(after.drawer2);
    EXPECT_TRUE(after.phone->isVisible());
}

class ResultButtonTest : public ResultLayerTest {
protected:
    // A clear overlay over a plain scene, past its picture.
    StageClearLayer* showClear(int playing) {
        // Set before the overlay is created, since Next and Replay go by this number.
        KZRunState::get().playingStage = playing;
        director()->runWithScene(pine::Scene::create());
        StageClearLayer* overlay = StageClearLayer::create();
        if (!overlay) return nullptr;
        scene()->addChild(overlay);
        markScene();
        // 1.5 s is past the picture, so the buttons take taps when this returns.
        advance(1.5);
        // The result sound and the banner call of the entry are dropped, which leaves the tests
        // with what their own tap causes.
        audioEvents.clear();
        hostLog.clear();
        return overlay;
    }
    int reviewPrompts() const {
        int prompts = 0;
        for (const HostCall& call : hostLog) {
            // The empty check comes before args[0] is read; the first argument is the dialog's
            // title.
            if (call.method == "JniShowAlertDialog" && !call.args.empty() &&
                call.args[0] == pine::JavaValue(std::string("리뷰")))
                ++prompts;
        }
        return prompts;
    }
};

TEST_F(ResultButtonTest, NextAfterTheLastStageLeadsToStageSelectWithTheReviewPrompt) {
    StageClearLayer* overlay = showClear(10);
    ASSERT_NE(overlay, nullptr);
    tapNode(overlay->getNextButton());
    // The number goes on to 11 although there is no stage 11; stage select is opened in its place.
    EXPECT_EQ(KZRunState::get().playingStage, 11);
    // Just the first sound is compared, because the scene that follows may play its own.
    EXPECT_EQ(effectsPlayed().front(), kClick);
    EXPECT_FALSE(sceneIsMarked());
    EXPECT_EQ(scene()->className(), "StageScene");
    EXPECT_EQ(reviewPrompts(), 1);
}

TEST_F(ResultButtonTest, NextAfterStageSixLeadsIntoStageSeven) {
    StageClearLayer* overlay = showClear(6);
    ASSERT_NE(overlay, nullptr);
    tapNode(overlay->getNextButton());
    EXPECT_EQ(KZRunState::get().playingStage, 7);
    EXPECT_FALSE(sceneIsMarked());
    EXPECT_EQ(scene()->className(), "Stage7");
}

TEST_F(ResultButtonTest, NextBeyondTheLastStageOnlyCounts) {
    StageClearLayer* overlay = showClear(11);
    ASSERT_NE(overlay, nullptr);
    tapNode(overlay->getNextButton());
    EXPECT_EQ(KZRunState::get().playingStage, 12);
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{kClick});
    // Gives a scene change, had one been asked for, time to take place before the mark is checked.
    frames(2);
    EXPECT_TRUE(sceneIsMarked());
}

TEST_F(ResultButtonTest, MainLeadsToStageSelectWithoutAReviewPrompt) {
    StageClearLayer* overlay = showClear(3);
    ASSERT_NE(overlay, nullptr);
    tapNode(inOverlay(overlay, kMain));
    EXPECT_EQ(effectsPlayed().front(), kClick);
    EXPECT_FALSE(sceneIsMarked());
    EXPECT_EQ(scene()->className(), "StageScene");
    EXPECT_EQ(KZEnvironment::getInstance()->getCurSceneScreen(), 2001);
    // Unlike Next, Main leaves the stage number as it was.
    EXPECT_EQ(KZRunState::get().playingStage, 3);
    EXPECT_EQ(reviewPrompts(), 0);
}

class ReplayOutOfRangeTest : public ResultButtonTest, public ::testing::WithParamInterface<int> {};

TEST_P(ReplayOutOfRangeTest, OnlyClicks) {
    StageClearLayer* overlay = showClear(GetParam());
    ASSERT_NE(overlay, nullptr);
    tapNode(inOverlay(overlay, kReplay));
    // The whole list is compared, so any sound besides the click would fail the test.
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{kClick});
    frames(2);
    EXPECT_TRUE(sceneIsMarked());
    EXPECT_EQ(KZRunState::get().playingStage, GetParam());
}

// Values on both sides of the playable stages 1 to 10, one of them negative.
INSTANTIATE_TEST_SUITE_P(Stages, ReplayOutOfRangeTest, ::testing::Values(0, 11, -3));

// --- the fail overlay

struct OwnSpriteCase {
    float from;
    float to;
};

class FailOwnSpriteTest : public ResultLayerTest, public ::testing::WithParamInterface<OwnSpriteCase> {};

TEST_P(FailOwnSpriteTest, KeepsTheStagesPlacementAndScalesFromItsOwnScale) {
    const OwnSpriteCase& c = GetParam();
    pine::Sprite* picture = nullptr;
    // The function runs before the overlay joins the stage, and the picture is kept by reference
    // so that the test can follow it afterwards.
    StageFailLayer* fail = showFail([&](StageFailLayer* overlay) {
        picture = pine::Sprite::create(kFailPicture);
        picture->setPosition(100, 200);
        picture->setAnchorPoint({0.2f, 0.3f});
        picture->setScale(c.from);
        overlay->setFailSprite(picture, c.to);
    });
    ASSERT_NE(fail, nullptr);
    EXPECT_EQ(picture->getParent(), fail);
    EXPECT_EQ(picture->getLocalZOrder(), 1);
    // The picture enters at the scale the stage gave it; the overlay does not reset it to 0.
    EXPECT_FLOAT_EQ(picture->getScale(), c.from);
    advance(0.2);
    // Halfway through the 0.4 s: from 0.5 to 1.5 gives 1.0, from 2.0 to 1.0 gives 1.5.
    EXPECT_NEAR(picture->getScale(), (c.from + c.to) / 2, 0.05);
    advance(0.25);
    EXPECT_FLOAT_EQ(picture->getScale(), c.to);
    EXPECT_EQ(picture->getPosition(), (pine::Vec2{100, 200}));
    EXPECT_EQ(picture->getAnchorPoint(), (pine::Vec2{0.2f, 0.3f}));
    advance(1.0);
    // The veil follows even when both scales are equal and there is no growth to be seen.
    EXPECT_TRUE(veilOf(fail)->isVisible());
    EXPECT_EQ(countHostCalls("JniShowFullBanner"), 1);
}

// Growing, shrinking, starting from nothing, and no change at all.
INSTANTIATE_TEST_SUITE_P(Scales, FailOwnSpriteTest,
                         ::testing::Values(OwnSpriteCase{0.5f, 1.5f}, OwnSpriteCase{2.0f, 1.0f},
                                           OwnSpriteCase{0.0f, 1.0f}, OwnSpriteCase{1.0f, 1.0f}));

class FailImageTest : public ResultLayerTest, public ::testing::WithParamInterface<float> {};

TEST_P(FailImageTest, PlacesANewPictureAtTheBottomCentre) {
    // Passes an image path instead of a sprite, so the overlay makes and places the picture
    // itself. GetParam is static, which is why the lambda needs no capture.
    StageFailLayer* fail = showFail([](StageFailLayer* overlay) { overlay->setFailSprite(kFailPicture, GetParam()); });
    ASSERT_NE(fail, nullptr);
    pine::Node* picture = inOverlay(fail, kFailPicture);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getParent(), fail);
    EXPECT_EQ(picture->getLocalZOrder(), 1);
    EXPECT_EQ(picture->getPosition(), (pine::Vec2{360, 50}));
    EXPECT_EQ(picture->getAnchorPoint(), (pine::Vec2{0.5f, 0}));
    // A picture made by the overlay starts at 0, unlike a sprite supplied by the stage, which
    // keeps its own scale.
    EXPECT_EQ(picture->getScale(), 0);
    advance(0.45);
    EXPECT_FLOAT_EQ(picture->getScale(), GetParam());
    advance(0.9);  // 1.35 s
    EXPECT_FALSE(veilOf(fail)->isVisible());
    advance(0.1);
    EXPECT_TRUE(veilOf(fail)->isVisible());
    EXPECT_TRUE(contentOf(fail)->isVisible());
    EXPECT_EQ(countHostCalls("JniShowFullBanner"), 1);
    advance(0.4);
    EXPECT_EQ(veilOf(fail)->getOpacity(), 235);
}

INSTANTIATE_TEST_SUITE_P(Scales, FailImageTest, ::testing::Values(1.0f, 0.8f, 2.0f));

TEST_F(ResultLayerTest, FailOverlayLayout) {
    StageFailLayer* fail = showFail([](StageFailLayer* overlay) { overlay->setFailSprite(kFailPicture, 1); });
    ASSERT_NE(fail, nullptr);
    EXPECT_EQ(fail->getLocalZOrder(), 2000);
    pine::Label* headline = labelIn(fail, "실패...");
    ASSERT_NE(headline, nullptr);
    EXPECT_EQ(headline->getPosition(), (pine::Vec2{360, 680}));
    EXPECT_EQ(headline->getFontSize(), 140);
    EXPECT_EQ(inOverlay(fail, kNext), nullptr);
    pine::Node* replay = inOverlay(fail, kReplay);
    pine::Node* main = inOverlay(fail, kMain);
    ASSERT_TRUE(replay && main);
    float rw = replay->getContentSize().width;
    // With no Next button the remaining two move right by 120: replay to 360 + 120 = 480, and main
    // by the same amount from its place on the clear overlay.
    EXPECT_EQ(replay->getPosition(), (pine::Vec2{480, 980}));
    EXPECT_EQ(main->getPosition(), (pine::Vec2{360 - main->getContentSize().width / 2 - rw / 2 - 20 + 120, 980}));
    EXPECT_EQ(replay->getParent()->getParent(), contentOf(fail));
    EXPECT_LT(replay->getArrivalOrder(), main->getArrivalOrder());
}

TEST_F(ResultLayerTest, WithoutAPictureTheFailOverlayNeverShowsItsButtons) {
    StageFailLayer* fail = showFail(nullptr);
    ASSERT_NE(fail, nullptr);
    markScene();
    EXPECT_EQ(countEffect("sounds/sound_result_f.mp3"), 1);
    // Far beyond the 1.45 s at which veil and buttons show otherwise; they wait for the picture's
    // animation, which never runs here.
    advance(5);
    EXPECT_FALSE(veilOf(fail)->isVisible());
    EXPECT_EQ(veilOf(fail)->getOpacity(), 0);
    EXPECT_FALSE(contentOf(fail)->isVisible());
    EXPECT_EQ(countHostCalls("JniShowFullBanner"), 0);
    audioEvents.clear();
    // The hidden buttons are tapped where they lie and must neither click nor leave the scene.
    tapNode(inOverlay(fail, kReplay));
    tapNode(inOverlay(fail, kMain));
    EXPECT_EQ(countEffect(kClick), 0);
    EXPECT_TRUE(sceneIsMarked());
}

TEST_F(ResultLayerTest, ReplayAfterAFailBuildsTheStageAgain) {
    StageFailLayer* fail = showFail([](StageFailLayer* overlay) { overlay->setFailSprite(kFailPicture, 1); });
    ASSERT_NE(fail, nullptr);
    advance(1.5);
    markScene();
    tapImage(kReplay);
    ASSERT_NE(runningStage1(), nullptr);
    EXPECT_FALSE(sceneIsMarked());
    EXPECT_EQ(KZEnvironment::getInstance()->getCurSceneScreen(), 3001);
    // The fail overlay was a child of the old stage and must not turn up in the new scene.
    EXPECT_TRUE(nodesWhere(scene(), [](pine::Node* n) { return dynamic_cast<StageFailLayer*>(n); }).empty());
}

}  // namespace
