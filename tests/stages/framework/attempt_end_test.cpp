#include <algorithm>

#include "HintFixture.h"
#include "env/KZScreen.h"
#include "stages/Stage2.h"
#include "stages/framework/KZItemStage.h"
#include "common/KZUtils.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Menu.h"

namespace {

constexpr const char* kPhone = "images/stage/stage2/stage2_phone.png";
constexpr const char* kItemDone = "images/stage/game_getItem_done_btn_n.png";
constexpr pine::Vec2 kSlot{360, 86};
constexpr pine::Vec2 kLeftCurtain{380, 980};  // above the hint view's card

// An attempt ends once: whatever ending begins first, nothing gives the room back
// afterwards, no second ending starts and progress is written at most once.
class AttemptEndTest : public HintFixture {
protected:
    void SetUp() override {
        HintFixture::SetUp();
        answerSpends(200, kAccepted);
        pine::Director::getInstance()->settings().onWrite = [this](const std::string&, const std::string&) {
            ++settingsWrites;
        };
        director()->audio().onEvent = [this](const pine::AudioEvent& e) {
            if (e.kind == pine::AudioEventKind::EffectPlay && e.name == "sounds/sound_jump.wav") ++jumps;
        };
    }

    // Stage n is the highest unlocked: its first clear would store n + 1.
    void storeProgress(int n) {
        pine::Director::getInstance()->settings().setInteger("UDKey_CurStage", n);
        settingsWrites = 0;
    }
    size_t overlays(const char* className) const {
        const auto& children = stage()->getChildren();
        return static_cast<size_t>(std::count_if(children.begin(), children.end(),
                                                 [&](pine::Node* n) { return n->className() == className; }));
    }
    bool roomEnabled() const { return stage()->getObjectMenu()->isEnabled(); }

    // Buys Stage 6's hint, closes it and opens it again: free, the room left live under it.
    void hintShownAgain() {
        storeProgress(6);
        ASSERT_NE(startStage(6), nullptr);
        tapHint();
        confirm();
        ASSERT_TRUE(settle());
        tapNode(doneButton());
        tapHint();
        ASSERT_TRUE(hintView()->isVisible());
        ASSERT_EQ(screen(), 3006);
    }
    // Lid on the blanket, blanket lifted, mat slid aside: the phone may be taken.
    void uncoverStage6Phone() {
        tapNode(findByImage("images/stage/stage6/stage6_pot1.png"));
        tapNode(findByImage(kItemDone));
        touchDown(kSlot);
        touchMove({190, 230});
        touchUp({190, 230});
        tap({190, 250});
        tapNode(findByImage("images/stage/stage6/stage6_blanket1.png"));
        advance(1.0);
        ASSERT_TRUE(findByImage(kPhone) && static_cast<pine::MenuItem*>(findByImage(kPhone))->isEnabled());
    }

    int settingsWrites = 0;
    int jumps = 0;
};

TEST_F(AttemptEndTest, HintDoneDuringAFailureGivesNothingBack) {
    hintShownAgain();
    tap(kLeftCurtain);  // through the veil: the mother sees the player
    EXPECT_EQ(stage()->getAttempt(), KZStageLayer::Attempt::Failing);

    tapNode(doneButton());
    EXPECT_FALSE(hintView()->isVisible());
    EXPECT_FALSE(roomEnabled());
    EXPECT_FALSE(hintButton()->isEnabled());
    EXPECT_FALSE(dynamic_cast<KZItemStage*>(stage())->isInputEnabled());
    expectBackIgnored("after done, while the failure runs");
    tap({190, 250});  // the blanket: no second failure
    EXPECT_TRUE(KZUtils::isBackgroundMusicPlaying());

    advance(1.5);
    EXPECT_EQ(overlays("StageFailLayer"), 1u);
    EXPECT_EQ(stage()->getAttempt(), KZStageLayer::Attempt::Failed);
    expectBackIgnored("under the fail overlay");
    EXPECT_EQ(settingsWrites, 0);
}

TEST_F(AttemptEndTest, HintDoneUnderTheClearOverlayGivesNothingBack) {
    hintShownAgain();
    uncoverStage6Phone();
    tapNode(findByImage(kPhone));  // through the veil
    ASSERT_EQ(overlays("StageClearLayer"), 1u);
    EXPECT_EQ(settingsWrites, 1);

    tapNode(doneButton());
    EXPECT_FALSE(roomEnabled());
    expectBackIgnored("under the clear overlay");
    tap(kLeftCurtain);  // the room stays dead: no failure after the clear
    advance(2.0);
    EXPECT_EQ(overlays("StageFailLayer"), 0u);
    EXPECT_EQ(overlays("StageClearLayer"), 1u);
    EXPECT_EQ(settingsWrites, 1);
}

TEST_F(AttemptEndTest, PhoneTakenWhileAFailureRunsIsTheFirstOverlayAndTheOnlyOne) {
    storeProgress(6);
    ASSERT_NE(startStage(6), nullptr);
    uncoverStage6Phone();
    tap(kLeftCurtain);
    ASSERT_EQ(stage()->getAttempt(), KZStageLayer::Attempt::Failing);
    advance(0.5);
    tapNode(findByImage(kPhone));  // the phone is outside the object menu: still live
    EXPECT_EQ(overlays("StageClearLayer"), 1u);
    EXPECT_EQ(stage()->getAttempt(), KZStageLayer::Attempt::Cleared);
    EXPECT_EQ(settingsWrites, 1);

    advance(2.0);  // past the moment the mother's failure would have shown
    EXPECT_EQ(overlays("StageFailLayer"), 0u);
    EXPECT_EQ(settingsWrites, 1);
    EXPECT_EQ(screen(), KZScreen::Busy);
}

TEST_F(AttemptEndTest, ItemPanelDoneDuringAFailureGivesNothingBack) {
    storeProgress(2);
    Stage2* stage2 = dynamic_cast<Stage2*>(startStage(2));
    ASSERT_NE(stage2, nullptr);
    tapNode(findByImage("images/stage/stage2/stage2_ladder.png"));
    ASSERT_NE(stage2->getItemLayer(), nullptr);
    stage2->actionSonJumpFail();  // a failure that starts while the panel is open
    stage2->actionSonJumpFail();  // and a second one, which must not start

    tapNode(findByImage(kItemDone));
    EXPECT_FALSE(roomEnabled());
    EXPECT_FALSE(stage2->isInputEnabled());
    expectBackIgnored("after done, while the son jumps");
    advance(2.4);
    EXPECT_EQ(jumps, 3) << "one son jumping, three times";
    EXPECT_EQ(overlays("StageFailLayer"), 1u);

    stage2->showStageClear();  // and no clear after the failure
    advance(1.0);
    EXPECT_EQ(overlays("StageClearLayer"), 0u);
    EXPECT_EQ(overlays("StageFailLayer"), 1u);
    EXPECT_EQ(settingsWrites, 0);
}

}  // namespace
