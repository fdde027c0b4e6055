/*
 * Covers touches and the back key on stage select, mostly as questions of timing: what happens in
 * the frame of the tap, and what only some frames later. The tests step the engine by hand at 60
 * frames a second, so the frame counts are exact and each helper that runs a frame adds to them.
 * Guards against double taps are checked for the bottom menu, which locks for a second, and for
 * the stage buttons, which stay disabled.
 */
#include <string>

#include "env/KZEnvironment.h"
#include "app/KZNatives.h"
#include "net/holders/MemberInfo.h"
#include "SelectFixture.h"

namespace {

class SelectInputTest : public SelectFixture {
protected:
    // Down, one frame, up: the button acts on the up.
    void tapAndHold(const pine::Node* node) {
        // The frame between down and up counts towards the caller's timing: each call moves the
        // clock on by one frame.
        pine::Rect box = node->getWorldBoundingBox();
        pine::Vec2 centre{box.midX(), box.midY()};
        touchDown(centre);
        frames(1);
        touchUp(centre);
    }
};

TEST_F(SelectInputTest, ASecondShareTapWithinASecondIsIgnored) {
    ASSERT_NE(startSelect(), nullptr);
    pine::MenuItemImage* share = shareButton();
    ASSERT_NE(share, nullptr);
    tapAndHold(share);
    EXPECT_FALSE(bottomMenu()->isEnabled());
    EXPECT_EQ(countEffect(kClick), 1);
    // 0.1 s is 6 frames, so after 5 nothing may have opened and the next one opens the share.
    frames(5);
    EXPECT_EQ(countHostCalls("JniShowFaceBookShare"), 0) << "the share opens 0.1 s after the tap";
    frames(1);
    EXPECT_EQ(countHostCalls("JniShowFaceBookShare"), 1);

    frames(12);  // 0.3 s after the first tap
    // These two taps take a frame each: 6 + 12 + 2 = 20 frames since the first tap, and the 39
    // below make 59.
    tapAndHold(share);
    tapAndHold(freeChargeButton());
    EXPECT_EQ(countEffect(kClick), 1) << "the whole bottom menu waits";
    frames(39);  // 59 frames after the first tap
    EXPECT_FALSE(bottomMenu()->isEnabled());
    frames(1);
    EXPECT_TRUE(bottomMenu()->isEnabled()) << "1.0 s after the first tap";
    EXPECT_EQ(countHostCalls("JniShowFaceBookShare"), 1);
    EXPECT_TRUE(stageButton(1)->isEnabled()) << "the stage menu never took part";

    tapAndHold(share);
    frames(6);
    EXPECT_EQ(countHostCalls("JniShowFaceBookShare"), 2) << "after the second the button works again";
}

TEST_F(SelectInputTest, AShareTapAfterTheRewardWasTakenDoesNothing) {
    ASSERT_NE(startSelect(), nullptr);
    // Set after the scene was built, so the button still looks and acts enabled. The tap handler
    // has to check the value itself.
    MemberInfo::FaceBookShare = 1;  // taken while the screen was up, the button not yet changed
    tapNode(shareButton());
    // Longer than the 6 frames a share takes to open, so a late call would be caught.
    frames(10);
    EXPECT_EQ(countHostCalls("JniShowFaceBookShare"), 0);
    EXPECT_EQ(countEffect(kClick), 0);
    EXPECT_TRUE(bottomMenu()->isEnabled());
}

class SelectStageButtonTest : public SelectFixture, public ::testing::WithParamInterface<int> {};

TEST_P(SelectStageButtonTest, TheTappedButtonIsDisabledBeforeTheStageReplacesTheScene) {
    const int n = GetParam();
    // Progress 11 unlocks all four stages under test.
    MemberInfo::CurStage = 11;
    ASSERT_NE(startSelect(), nullptr);
    pine::MenuItemImage* button = stageButton(n);
    ASSERT_NE(button, nullptr);
    press(button);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_TRUE(director()->hasPendingScene());
    EXPECT_EQ(KZRunState::get().playingStage, n);
    // The scene changes only at the end of the frame, so the old button can still be touched.
    // Being disabled is what stops a second click and a second start.
    press(button);
    EXPECT_EQ(countEffect(kClick), 1) << "a second tap in the same frame does nothing";

    frames(1);
    // The stage number appears in the class name, the layer's tag and the screen number: stage 2
    // gives Stage2, 3002 and 3002.
    EXPECT_EQ(scene()->className(), "Stage" + std::to_string(n));
    EXPECT_NE(scene()->getChildByTag(3000 + n), nullptr);
    EXPECT_EQ(screen(), 3000 + n);
}

INSTANTIATE_TEST_SUITE_P(Stages, SelectStageButtonTest, ::testing::Values(1, 2, 3, 4));

TEST_F(SelectInputTest, TheBackKeyOnStageSelectLeadsToTheTitleScreen) {
    for (bool fromHost : {false, true}) {
        SCOPED_TRACE(fromHost ? "the host's back key" : "the key listener");
        // The result is not checked here: in the second round the title screen is still running,
        // and the new layer appears only after the frame below.
        startSelect();
        if (director()->hasPendingScene()) frames(1);  // it replaces the title screen at the frame's end
        ASSERT_NE(layer(), nullptr);
        ASSERT_EQ(screen(), KZScreen::StageSelect);
        hostLog.clear();
        if (fromHost) KZNatives::onBackPressed();
        else pressBack();
        frames(1);
        EXPECT_EQ(scene()->className(), "MainScene");
        EXPECT_EQ(screen(), KZScreen::Main);
        EXPECT_EQ(countHostCalls("JniAppExit"), 0);
    }
}

}  // namespace
