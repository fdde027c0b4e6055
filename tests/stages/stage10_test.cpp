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
constexpr const char* kHeavyRainImage = "images/stage/stage10/stage10_rain_big3.png";
constexpr const char* kMotherFail = "images/stage/stage8/stage8_mother_fail.png";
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

    // Curtains open, `portions` caught in the cup, the bean grown by two of them.
    void growBeanWith(int portions) {
        tapImage("images/stage/stage6/stage6_curtain_left_1.png");
        tapImage("images/stage/stage6/stage6_curtain_right_1.png");
        advance(0.8);
        takeItem(nodeShowing(kCup));
        for (int portion = 0; portion < portions; ++portion) dropHeldItemAt(kHeavyRain);
        ASSERT_EQ(stage->getWaterLevel(), portions);
        dropHeldItemAt(kPot);
        advance(1.0);
        dropHeldItemAt(kSprout);
        advance(1.0);
    }

    // The bean grown with two of three portions and the ghost wet with the last; the
    // picked bean in hand, kFramesToTakeBean later.
    void holdBeanBesideWetGhost() {
        growBeanWith(3);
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

// In play the bean comes to hand only once the cup is gone, and the cup goes only on the
// ghost or with the third watering, which makes the plant a trap instead: so the bean
// always meets a wet ghost and rain with no portion left. With the cup set aside by hand
// after two waterings, the bean meets what play never shows: rain still to catch and a
// ghost still dry. It catches nothing and drives nothing away.
TEST_F(Stage10Test, TheBeanCatchesNoRainAndLeavesADryGhostAlone) {
    growBeanWith(2);
    ASSERT_EQ(stage->getWaterLevel(), 0);
    stage->usedItem();
    takeItem(nodeShowing(kPlant));
    ASSERT_NE(stage->getHeldItem(), nullptr);
    ASSERT_EQ(stage->getHeldItem()->getTag(), 5);

    dropHeldItemAt(kHeavyRain);
    EXPECT_TRUE(isAt(stage->getHeldItem(), kSlot));
    EXPECT_EQ(stage->getWaterLevel(), 0);
    EXPECT_EQ(nodeShowing(kHeavyRainImage)->getTag(), 2);
    EXPECT_EQ(effectCount("sounds/sound_water.mp3"), 2u);

    dropHeldItemAt(kGhostCentre);
    ASSERT_NE(stage->getHeldItem(), nullptr);
    EXPECT_TRUE(isAt(stage->getHeldItem(), kSlot));
    pine::Node* ghost = nodeShowing(kGhost);
    EXPECT_EQ(ghost->getTag(), 0);
    EXPECT_EQ(ghost->getOpacity(), 3);
    EXPECT_EQ(effectCount("sounds/sound_tree_attack.mp3"), 0u);
    EXPECT_EQ(screen(), kStage10Screen);

    advance(5.0);
    EXPECT_EQ(screen(), kStage10Screen);
    EXPECT_TRUE(overlaysNamed(stage, "StageFailLayer").empty());
    EXPECT_FALSE(nodeShowing(kMotherWithPhone)->isVisible());
    EXPECT_EQ(findByImage(kMotherFail, false), nullptr);
}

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
