/*
 * Checks what Stage1 sets up around its room: the title that slides across the screen, the room
 * and bar that fade in after it, the lock on controls and back key, the clear overlay, the ad
 * calls and the music at entry. Nodes are found by walking the live scene and matching text, font
 * size, colour or image, so the helpers depend on those exact values. The timing tests share one
 * timeline: title centred at 0.35 s, off screen by 1.45 s, then removed as the room appears at
 * about 1.5 s. Run state, audio and track number are set before startStage1, because the stage
 * takes them up as it enters.
 */
#include "GameFixture.h"
#include "env/KZEnvironment.h"
#include "common/KZUtils.h"
#include "stages/Stage1.h"
#include "stages/framework/StageClearLayer.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"

namespace {

using pine::AudioEventKind;

const char* const kHintButton = "images/stage/game_hint_btn_n.png";
const char* const kCushionSound = "sounds/sound_tree_attack.mp3";

// Gives null both for a node of another type and for a null node, so a missing parent needs no
// check of its own.
pine::Label* asLabel(pine::Node* n) { return dynamic_cast<pine::Label*>(n); }

// The helpers search the scene afresh on each call and keep nothing, so a null result after a time
// step means that the node has left the scene.
class StageLayerTest : public GameFixture {
protected:
    // The sliding title: the number label whose "STAGE" child has size 58.
    pine::Label* banner() {
        for (pine::Node* n : allNodes(scene())) {
            pine::Label* label = asLabel(n);
            // The bar's title is built the same way, a number with a "STAGE" child, but its child
            // has size 28; the size keeps the two apart. The match is on the child, the result is
            // its parent.
            if (label && label->getString() == "STAGE" && label->getFontSize() == 58) return asLabel(label->getParent());
        }
        return nullptr;
    }
    // Returns the first layer with exactly this colour and size. Both must match: the two black
    // lines of the UI differ only in height, 5 against 2.
    pine::LayerColor* colourLayer(pine::Color3B colour, pine::Size size) {
        for (pine::Node* n : allNodes(scene())) {
            auto* layer = dynamic_cast<pine::LayerColor*>(n);
            if (layer && layer->getColor() == colour && layer->getContentSize() == size) return layer;
        }
        return nullptr;
    }
    // The UI layer has no mark of its own here, so it is reached as the parent of the 720 by 172
    // bar.
    pine::Node* uiLayer() {
        pine::Node* bar = colourLayer({255, 192, 81}, {720, 172});
        return bar ? bar->getParent() : nullptr;
    }
    // Reached through the sofa, which is a direct child of the room layer. Null when the running
    // stage has no sofa.
    pine::Node* roomLayer() {
        Stage1Room room(runningStage1());
        return room.sofa ? room.sofa->getParent() : nullptr;
    }
    pine::MenuItemImage* hintButton() {
        return dynamic_cast<pine::MenuItemImage*>(findByImage(kHintButton, false));
    }
};

TEST_F(StageLayerTest, SceneHoldsTheStageUnderItsTag) {
    ASSERT_NE(startStage1(), nullptr);
    EXPECT_EQ(scene()->getChildByTag(3001)->className(), "Stage1");
    EXPECT_EQ(scene()->className(), "Stage1");
    // The current screen number equals the tag of the stage in its scene; other tests read it to
    // tell whether the stage is taking input.
    EXPECT_EQ(KZEnvironment::getInstance()->getCurSceneScreen(), 3001);
}

TEST_F(StageLayerTest, BannerSlidesInPausesSlidesOutAndIsRemoved) {
    Stage1* stage = startStage1();
    ASSERT_NE(stage, nullptr);
    // The counted reference keeps the label alive after the stage removes it, so its null parent
    // can still be read at the end.
    pine::RefPtr<pine::Label> title = banner();
    ASSERT_TRUE(title);
    EXPECT_EQ(title->getParent(), stage);
    EXPECT_EQ(title->getString(), "1");
    EXPECT_EQ(title->getFontSize(), 70);
    EXPECT_EQ(title->getAnchorPoint(), (pine::Vec2{0, 0}));
    EXPECT_EQ(title->getTextColor(), (pine::Color4B{0, 0, 0, 255}));
    EXPECT_EQ(title->getPosition(), (pine::Vec2{720, 640}));
    pine::Node* stageWord = title->getChildren()[0];
    EXPECT_EQ(stageWord->getPosition(), (pine::Vec2{title->getContentSize().width + 14, 4}));
    // Width of number, gap and word together, cut to a whole number as the expected positions
    // below need it.
    int whole = static_cast<int>(title->getContentSize().width + 14 + stageWord->getContentSize().width);

    advance(0.35);  // in the middle, waiting
    // Integer halving matters: a whole of 201 gives 360 - 100 = 260, not 259.5.
    EXPECT_FLOAT_EQ(title->getPositionX(), 360.0f - static_cast<float>(whole / 2));
    EXPECT_FLOAT_EQ(title->getPositionY(), 640);
    advance(1.1);  // 1.45 s: out at the left, not yet removed
    EXPECT_FLOAT_EQ(title->getPositionX(), static_cast<float>(-whole));
    EXPECT_EQ(title->getParent(), stage);
    // The slide has ended but the room is still hidden: it waits for the removal of the title, not
    // for the end of the movement.
    EXPECT_FALSE(roomLayer()->isVisible());

    advance(0.1);  // 1.55 s
    EXPECT_EQ(title->getParent(), nullptr);
    EXPECT_EQ(banner(), nullptr);
    EXPECT_TRUE(roomLayer()->isVisible());
    EXPECT_TRUE(uiLayer()->isVisible());
}

TEST_F(StageLayerTest, GameStartFadesTheRoomAndTheBarIn) {
    startStage1();
    pine::Node* room = roomLayer();
    pine::Node* ui = uiLayer();
    ASSERT_NE(room, nullptr);
    ASSERT_NE(ui, nullptr);
    EXPECT_FALSE(room->isVisible());
    EXPECT_EQ(room->getOpacity(), 0);
    // Without cascading, fading the layer would leave the objects in it at full opacity.
    EXPECT_TRUE(room->isCascadeOpacityEnabled());
    EXPECT_FALSE(ui->isVisible());
    EXPECT_EQ(ui->getOpacity(), 0);

    // gameStart comes when the banner has gone, 1.5 s in.
    while (!room->isVisible() && director()->getTotalTime() < 3) frames(1);
    // The clock moves in whole frames, so one and a half frames, 0.025 s, are allowed either way.
    // If the room never shows, the loop gives up at 3 s and this check fails.
    EXPECT_NEAR(director()->getTotalTime(), 1.5, 1.5 / 60);
    EXPECT_TRUE(ui->isVisible());
    advance(0.25);
    EXPECT_EQ(room->getOpacity(), 255);
    EXPECT_EQ(ui->getOpacity(), 255);
    Stage1Room objects(runningStage1());
    ASSERT_TRUE(objects.complete());
    // The displayed opacity includes that of the parents, so this shows that the fade reached an
    // object inside the room.
    EXPECT_EQ(objects.cushion1->getDisplayedOpacity(), 255);
}

// The parameter is the time in seconds at which the taps begin, counted from the start of the
// stage.
class BannerTapTest : public StageLayerTest, public ::testing::WithParamInterface<double> {};

TEST_P(BannerTapTest, TapsDuringTheBannerDoNothing) {
    startStage1();
    Stage1Room room(runningStage1());
    ASSERT_TRUE(room.complete());
    advance(GetParam());
    tapNode(room.cushion1);
    tapNode(room.drawer1);
    tapNode(hintButton());
    EXPECT_TRUE(effectsPlayed().empty());
    // An accepted tap would disable the cushion, as FirstTapWorksAsSoonAsTheRoomShows checks, so
    // staying enabled means that the tap was ignored.
    EXPECT_TRUE(room.cushion1->isEnabled());
    EXPECT_TRUE(room.drawer1->isEnabled());
    EXPECT_FALSE(room.drawerOpen1->isVisible());
}

// The values span the slide in, the wait and the slide out. The last leaves 0.12 s, about seven
// frames, for three taps before the room shows at 1.5 s; a later value could let a tap through.
INSTANTIATE_TEST_SUITE_P(Instants, BannerTapTest, ::testing::Values(0.0, 0.3, 0.8, 1.2, 1.38));

TEST_F(StageLayerTest, FirstTapWorksAsSoonAsTheRoomShows) {
    startStage1();
    Stage1Room room(runningStage1());
    ASSERT_TRUE(room.complete());
    // The box is measured while the room is still hidden; the cushion keeps its place, so the same
    // point serves for every press.
    pine::Rect box = room.cushion1->getWorldBoundingBox();
    pine::Vec2 centre{box.midX(), box.midY()};
    // Press on every frame until one is taken.
    while (!roomLayer()->isVisible()) {
        touchDown(centre);
        frames(1);
        touchUp(centre);
        // This also runs on the pass in which the room appears, so a press begun while it was
        // hidden must not count even if it is released once the room is visible.
        ASSERT_EQ(countEffect(kCushionSound), 0) << "tap taken at " << director()->getTotalTime();
    }
    // No time passes between the room showing and this tap, so any delay before input is accepted
    // would fail the test.
    tap(centre);
    EXPECT_EQ(countEffect(kCushionSound), 1);
    EXPECT_FALSE(room.cushion1->isEnabled());
}

TEST_F(StageLayerTest, ButtonDisableTakesTheBackKeyAndTheControlsUntilButtonEnable) {
    Stage1* stage = startStage1();
    skipBanner();
    Stage1Room room(stage);
    ASSERT_TRUE(room.complete());
    KZEnvironment* env = KZEnvironment::getInstance();

    stage->buttonDisable();
    EXPECT_EQ(env->getCurSceneScreen(), 123123);
    EXPECT_FALSE(hintButton()->isEnabled());
    // Drops the host calls made while the stage started, so that whatever is logged below comes
    // from the back key.
    hostLog.clear();
    markScene();
    pressBack();
    frames(1);
    EXPECT_TRUE(hostLog.empty());
    // Stops the test if the back key replaced the scene, since the stage and room pointers used
    // below belong to the marked one.
    ASSERT_TRUE(sceneIsMarked());
    EXPECT_EQ(env->getCurSceneScreen(), 123123);
    tapNode(room.cushion1);
    tapNode(hintButton());
    EXPECT_TRUE(effectsPlayed().empty());
    EXPECT_TRUE(room.cushion1->isEnabled());

    stage->buttonEnable();
    // Enabling puts back the stage's own screen number, not just the enabled state of the
    // controls.
    EXPECT_EQ(env->getCurSceneScreen(), 3001);
    EXPECT_TRUE(hintButton()->isEnabled());
    tapNode(room.cushion1);
    EXPECT_EQ(countEffect(kCushionSound), 1);
    EXPECT_FALSE(room.cushion1->isEnabled());
    tapNode(hintButton());
    EXPECT_EQ(countEffect("sounds/sound_btn_click.mp3"), 1);
}

TEST_F(StageLayerTest, ShowStageClearAddsOneOverlayAtZ100AndDisablesTheStage) {
    Stage1* stage = startStage1();
    skipBanner();
    stage->showStageClear();
    // The repeated call is deliberate: it must not stack a second overlay on the first.
    stage->showStageClear();
    auto overlays = clearOverlays();
    ASSERT_EQ(overlays.size(), 1u);
    EXPECT_EQ(overlays[0]->getParent(), stage);
    EXPECT_EQ(overlays[0]->getLocalZOrder(), 100);
    EXPECT_EQ(KZEnvironment::getInstance()->getCurSceneScreen(), 123123);
    EXPECT_FALSE(hintButton()->isEnabled());
    for (pine::Node* n : allNodes(uiLayer())) {
        pine::Label* label = asLabel(n);
        // Size 40 picks out the number in the bar's title, which showStageClear hides.
        if (label && label->getFontSize() == 40) {
            EXPECT_FALSE(label->isVisible());
        }
    }
    // Nothing gives the stage back its buttons.
    advance(3);
    EXPECT_EQ(KZEnvironment::getInstance()->getCurSceneScreen(), 123123);
    EXPECT_EQ(clearOverlays().size(), 1u);
}

TEST_F(StageLayerTest, UiLayerHoldsTheBarLinesTitleAndHintButton) {
    startStage1();
    // The full-screen background is the root of the visible tree: it is a child of the stage and
    // the UI layer hangs below it.
    pine::LayerColor* background = colourLayer({255, 234, 3}, {720, 1280});
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getParent(), runningStage1());
    EXPECT_EQ(background->getOpacity(), 255);
    EXPECT_TRUE(background->isCascadeOpacityEnabled());

    pine::LayerColor* bar = colourLayer({255, 192, 81}, {720, 172});
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getPosition(), (pine::Vec2{0, 0}));
    EXPECT_EQ(bar->getOpacity(), 255);
    pine::Node* ui = bar->getParent();
    EXPECT_EQ(ui->getParent(), background);
    EXPECT_TRUE(ui->isCascadeOpacityEnabled());

    pine::LayerColor* edge = colourLayer({0, 0, 0}, {720, 5});
    pine::LayerColor* line = colourLayer({0, 0, 0}, {720, 2});
    ASSERT_NE(edge, nullptr);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(edge->getParent(), ui);
    // The bar covers y 0 to 172, so this 5 high line lies directly on its top edge.
    EXPECT_EQ(edge->getPosition(), (pine::Vec2{0, 172}));
    EXPECT_EQ(line->getParent(), ui);
    EXPECT_EQ(line->getPosition(), (pine::Vec2{0, 610}));

    pine::Label* number = nullptr;
    for (pine::Node* n : ui->getChildren()) {
        // Only direct children are looked at, so the "STAGE" word, a child of the number, cannot
        // be taken for it.
        if (asLabel(n)) number = asLabel(n);
    }
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->getString(), "1");
    EXPECT_EQ(number->getFontSize(), 40);
    EXPECT_EQ(number->getPosition(), (pine::Vec2{30, 1040}));
    EXPECT_EQ(number->getAnchorPoint(), (pine::Vec2{0, 0}));
    EXPECT_EQ(number->getTextColor(), (pine::Color4B{0, 0, 0, 255}));
    EXPECT_EQ(number->getHorizontalAlignment(), pine::TextHAlign::Left);
    EXPECT_EQ(number->getVerticalAlignment(), pine::TextVAlign::Bottom);
    // Compares the end alone, so a directory in front of the font's path does not matter.
    EXPECT_TRUE(number->fontFile().ends_with("fonts/BMDOHYEON_ttf.ttf"));
    ASSERT_EQ(number->getChildrenCount(), 1u);
    pine::Label* word = asLabel(number->getChildren()[0]);
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(word->getString(), "STAGE");
    EXPECT_EQ(word->getFontSize(), 28);
    EXPECT_EQ(word->getAnchorPoint(), (pine::Vec2{0, 0}));
    // Same offset as in the sliding title: 14 to the right of the number and 4 up.
    EXPECT_EQ(word->getPosition(), (pine::Vec2{number->getContentSize().width + 14, 4}));
    EXPECT_EQ(word->getTextColor(), (pine::Color4B{0, 0, 0, 255}));

    pine::MenuItemImage* hint = hintButton();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->getAnchorPoint(), (pine::Vec2{0, 0}));
    EXPECT_EQ(hint->getPosition(), (pine::Vec2{30, 986}));
    ASSERT_NE(hint->getSelectedImage(), nullptr);
    EXPECT_EQ(hint->getSelectedImage()->currentImage(), "images/stage/game_hint_btn_s.png");
    ASSERT_NE(dynamic_cast<pine::Menu*>(hint->getParent()), nullptr);
    // With the menu at the origin of the UI layer, the button's (30, 986) can be read as a
    // position in that layer.
    EXPECT_EQ(hint->getParent()->getPosition(), (pine::Vec2{0, 0}));
    EXPECT_EQ(hint->getParent()->getParent(), ui);
}

TEST_F(StageLayerTest, TitlesShowThePlayingStage) {
    // Set before the start, since the titles are built from the run state and not from the class:
    // a Stage1 object shows "10" here.
    KZRunState::get().playingStage = 10;
    startStage1();
    EXPECT_EQ(banner()->getString(), "10");
    // The sliding title also reads "10" but is a child of the stage, outside the UI layer, so one
    // match is expected.
    int numbers = 0;
    for (pine::Node* n : allNodes(uiLayer())) {
        if (asLabel(n) && asLabel(n)->getString() == "10") ++numbers;
    }
    EXPECT_EQ(numbers, 1);
}

TEST_F(StageLayerTest, AdsLoadAtConstructionAndTheBannerHidesAtGameStart) {
    Stage1* stage = startStage1();
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(countHostCalls("JniAdmobInterstitialLoad"), 1);
    advance(1.45);
    EXPECT_EQ(countHostCalls("JniShowAdBanner"), 0);
    // From 1.45 s to 1.75 s, a span that contains the game start at 1.5 s.
    advance(0.3);
    ASSERT_EQ(countHostCalls("JniShowAdBanner"), 1);
    for (const HostCall& call : hostLog) {
        if (call.method != "JniShowAdBanner") continue;
        ASSERT_EQ(call.args.size(), 1u);
        EXPECT_EQ(call.args[0], pine::JavaValue(false));
    }
    // Runs on to 3.75 s to show that neither call is repeated during play.
    advance(2);
    EXPECT_EQ(countHostCalls("JniShowAdBanner"), 1);
    EXPECT_EQ(countHostCalls("JniAdmobInterstitialLoad"), 1);
}

// --- the music at entry

struct MusicCase {
    // Used as the suffix of the test's name, so it must hold only characters that GoogleTest
    // accepts there, with no spaces, and be unique.
    const char* name;
    const char* playing;  // track playing before the stage enters, or null
    bool paused;          // that track is paused
    // Track number stored in the environment before entry; 1 goes with sound_bgm1 and 2 with
    // sound_bgm2. It does not decide alone: with 1 stored, silence or a paused track still
    // restarts.
    int curBMG;
    bool restarts;
};

class StageMusicTest : public GameFixture, public ::testing::WithParamInterface<MusicCase> {};

TEST_P(StageMusicTest, TrackOneRunsLoopingWithoutARestart) {
    const MusicCase& c = GetParam();
    KZEnvironment* env = KZEnvironment::getInstance();
    pine::Audio& audio = director()->audio();
    if (c.playing) KZUtils::playBackgroundMusic(c.playing, true);
    if (c.paused) KZUtils::pauseBackgroundMusic();
    // A paused effect is left behind on purpose: a restart lifts the pause, an untouched track
    // leaves it, and the effect itself survives both.
    uint32_t effect = KZUtils::playEffect("sounds/sound_pop.mp3");
    KZUtils::pauseAllEffects();
    env->setCurBMG(c.curBMG);
    env->setIsBGM(false);  // the stage does not look at it
    // Volumes other than 1 make it visible whether the stage reset them.
    audio.setBackgroundMusicVolume(0.25f);
    audio.setEffectsVolume(0.5f);
    // Forgets the events of the preparation above, so an empty list later means that the stage
    // left the music alone.
    audioEvents.clear();

    startStage1();
    EXPECT_TRUE(KZUtils::isBackgroundMusicPlaying());
    EXPECT_EQ(audio.currentMusic(), "sounds/sound_bgm1.mp3");
    EXPECT_EQ(env->getCurBMG(), 1);
    auto music = musicEvents();
    if (c.restarts) {
        ASSERT_FALSE(music.empty());
        const pine::AudioEvent& last = music.back();
        EXPECT_EQ(last.kind, AudioEventKind::MusicPlay);
        EXPECT_EQ(last.name, "sounds/sound_bgm1.mp3");
        EXPECT_TRUE(last.loop);
        // Everything before the final play must be a stop, however many there are. For stop, play
        // the loop checks index 0; for a single play it checks nothing. Writing i + 1 < size
        // avoids subtracting from an unsigned size.
        for (size_t i = 0; i + 1 < music.size(); ++i) EXPECT_EQ(music[i].kind, AudioEventKind::MusicStop);
        EXPECT_EQ(audio.backgroundMusicVolume(), 1.0f);
        EXPECT_EQ(audio.effectsVolume(), 1.0f);
        EXPECT_FALSE(audio.effectsPaused());
    } else {
        EXPECT_TRUE(music.empty());
        EXPECT_EQ(audio.backgroundMusicVolume(), 0.25f);
        EXPECT_EQ(audio.effectsVolume(), 0.5f);
        EXPECT_TRUE(audio.effectsPaused());
    }
    EXPECT_EQ(audio.playingEffects(), std::vector<uint32_t>{effect});
}

INSTANTIATE_TEST_SUITE_P(
    Entries, StageMusicTest,
    ::testing::Values(MusicCase{"Silence", nullptr, false, 1, true},
                      MusicCase{"TrackOnePlaying", "sounds/sound_bgm1.mp3", false, 1, false},
                      MusicCase{"TrackTwoPlaying", "sounds/sound_bgm2.mp3", false, 2, true},
                      MusicCase{"SilenceAfterTrackTwo", nullptr, false, 2, true},
                      MusicCase{"TrackOnePaused", "sounds/sound_bgm1.mp3", true, 1, true}),
    [](const ::testing::TestParamInfo<MusicCase>& info) { return std::string(info.param.name); });

TEST_F(StageLayerTest, SwitchingFromTrackTwoStopsItFirst) {
    KZUtils::playBackgroundMusic("sounds/sound_bgm2.mp3", true);
    KZEnvironment::getInstance()->setCurBMG(2);
    audioEvents.clear();
    startStage1();
    auto music = musicEvents();
    // Stricter than the parameterised test, which accepts any number of stops: here exactly one
    // stop, then one play.
    ASSERT_EQ(music.size(), 2u);
    EXPECT_EQ(music[0].kind, AudioEventKind::MusicStop);
    EXPECT_EQ(music[0].name, "sounds/sound_bgm2.mp3");
    EXPECT_EQ(music[1].kind, AudioEventKind::MusicPlay);
    EXPECT_EQ(music[1].name, "sounds/sound_bgm1.mp3");
}

}  // namespace
