#include <gtest/gtest.h>

#include "stages/Stage10.h"
#include "StageFixture.h"

namespace {

constexpr const char* kCup = "images/stage/stage10/stage10_cup1.png";
constexpr const char* kPlant = "images/stage/stage10/stage10_bean2.png";
constexpr const char* kGhost = "images/stage/stage10/stage10_ghost1.png";
constexpr const char* kPhone = "images/stage/stage2/stage2_phone.png";
constexpr const char* kMotherWithPhone = "images/stage/stage10/stage10_mother1.png";
constexpr const char* kMotherTurned = "images/stage/stage10/stage10_mother2.png";
constexpr const char* kAttacker = "images/stage/stage10/stage10_ghost2.png";
constexpr pine::Vec2 kHeavyRain{234, 590};
constexpr pine::Vec2 kPot{70, 230};
constexpr pine::Vec2 kSprout{97, 263};
constexpr pine::Vec2 kGhostCentre{500, 550};
constexpr int kStage10Screen = 3010;
constexpr int kBusyScreen = 123123;

}  // namespace

class Stage10Test : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        stage = startStage<Stage10>(10);
        ASSERT_NE(stage, nullptr);
    }

    // Taking the bean after the wetting: two taps of two frames each.
    static constexpr int kFramesToTakeBean = 4;

    // Curtains open, three portions caught, the bean grown by two of them and the
    // ghost wet with the last; the picked bean in hand, kFramesToTakeBean later.
    void holdBeanBesideWetGhost() {
        tapImage("images/stage/stage6/stage6_curtain_left_1.png");
        tapImage("images/stage/stage6/stage6_curtain_right_1.png");
        advance(0.8);
        takeItem(nodeShowing(kCup));
        for (int portion = 0; portion < 3; ++portion) dropHeldItemAt(kHeavyRain);
        ASSERT_EQ(stage->getWaterLevel(), 3);
        dropHeldItemAt(kPot);
        advance(1.0);
        dropHeldItemAt(kSprout);
        advance(1.0);
        dropHeldItemAt(kGhostCentre);
        ASSERT_EQ(stage->getHeldItem(), nullptr);
        takeItem(nodeShowing(kPlant));
        ASSERT_NE(stage->getHeldItem(), nullptr);
        ASSERT_EQ(stage->getHeldItem()->getTag(), 5);
    }

    // The bean dropped on the ghost `framesAfterWetting` frames after the wetting banishes it, or finds
    // the room disabled by its attack and stays in the slot.
    void expectBeanDroppedAfter(int framesAfterWetting, bool banished) {
        holdBeanBesideWetGhost();
        frames(framesAfterWetting - kFramesToTakeBean);
        EXPECT_EQ(screen(), banished ? kStage10Screen : kBusyScreen);
        dropHeldItemAt(kGhostCentre);
        EXPECT_EQ(stage->getHeldItem() == nullptr, banished);
        advance(5.0);
        EXPECT_EQ(overlaysNamed(stage, "StageFailLayer").size(), banished ? 0u : 1u);
        EXPECT_EQ(findByImage(kMotherWithPhone) != nullptr, banished);
        EXPECT_EQ(findByImage(kAttacker, false) != nullptr, !banished);
    }

    Stage10* stage = nullptr;
};

// 4 s are 240 frames: the attack starts on the 240th.
TEST_F(Stage10Test, TheBeanDroppedOnTheLastFrameOfTheFourSecondsBanishesTheGhost) {
    expectBeanDroppedAfter(239, true);
}

TEST_F(Stage10Test, TheBeanDroppedOneFrameLaterFindsTheGhostAttacking) { expectBeanDroppedAfter(240, false); }

TEST_F(Stage10Test, HerWalkEndsWithThePhoneInHerHandOverThePhoneItemAndWhereSheTurns) {
    holdBeanBesideWetGhost();
    dropHeldItemAt(kGhostCentre);
    // 1 s of fading, then 2 s of walking; the room is disabled until she stops.
    frames(179);
    EXPECT_EQ(screen(), kBusyScreen);
    frames(1);
    EXPECT_EQ(screen(), kStage10Screen);

    pine::Node* mother = nodeShowing(kMotherWithPhone);
    pine::Node* inHand = nodeShowing(kPhone, 0);
    pine::Node* item = nodeShowing(kPhone, 1);
    ASSERT_TRUE(mother && inHand && item);
    EXPECT_EQ(inHand->getParent(), mother);
    EXPECT_TRUE(isAt(mother, nodeShowing(kMotherTurned)->getPosition()));
    pine::Vec2 held = mother->convertToWorldSpace(inHand->getPosition());
    EXPECT_NEAR(held.x, 475, 1e-3);
    EXPECT_NEAR(held.y, 390, 1e-3);
    EXPECT_TRUE(isAt(item, {475, 390}));
    EXPECT_FALSE(inHand->isVisible());
    EXPECT_TRUE(item->isVisible());
    EXPECT_FALSE(nodeShowing(kGhost)->isVisible());
}
