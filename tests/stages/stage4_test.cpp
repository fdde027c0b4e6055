/*
 * Checks Stage 4, where the umbrella knocks a talisman off the wall and the talisman then seals
 * the wardrobe. Helpers bring the stage to the point of holding the talisman, and tests continue
 * from there with drops and presses, including misplaced drops and steps taken too early. Progress
 * shows in tags: the talisman's becomes 1 once it lies on the floor, and the phone's becomes 1
 * once the wardrobe is sealed. The screen value separates a playable stage from one that is busy
 * with an animation or a failure.
 */
#include <gtest/gtest.h>

#include "stages/Stage4.h"
#include "StageFixture.h"
#include "engine/MenuItem.h"

namespace {

constexpr const char* kUmbrella = "images/stage/stage2/stage2_umbrella_out.png";
constexpr const char* kTalisman = "images/stage/stage4/stage4_boo.png";
constexpr const char* kWardrobe = "images/stage/stage4/stage4_wardrobe1.png";
constexpr const char* kWardrobeOpen = "images/stage/stage4/stage4_wardrobe2.png";
constexpr const char* kDrawerSound = "sounds/sound_drawer_open.mp3";
constexpr const char* kJumpSound = "sounds/sound_jump.wav";
constexpr int kStage4Screen = 3004;
constexpr int kBusyScreen = 123123;
constexpr pine::Vec2 kTalismanOnWall{510, 1030};
constexpr pine::Vec2 kTalismanOnFloor{380, 500};
constexpr pine::Vec2 kWardrobeCentre{150, 720};

}  // namespace

class Stage4Test : public StageFixture {
protected:
    // Gives a fresh stage and renews each node pointer. Nodes are found by their starting picture,
    // so the lookup has to come before anything changes those pictures.
    void start() {
        stage = startStage<Stage4>(4);
        ASSERT_NE(stage, nullptr);
        phone = dynamic_cast<pine::MenuItemImage*>(nodeShowing("images/stage/stage2/stage2_phone.png"));
        wardrobe = dynamic_cast<pine::MenuItemImage*>(nodeShowing(kWardrobe));
        door = nodeShowing("images/stage/stage4/stage4_door_close.png");
        talisman = dynamic_cast<pine::MenuItemImage*>(nodeShowing(kTalisman));
        umbrella = dynamic_cast<pine::MenuItemImage*>(nodeShowing(kUmbrella));
        monster = nodeShowing("images/stage/stage4/stage4_monster.png");
        son = nodeShowing("images/stage/stage2/stage2_son_back.png");
        ASSERT_TRUE(phone && wardrobe && door && talisman && umbrella && monster && son);
    }
    void SetUp() override {
        StageFixture::SetUp();
        start();
    }

    // Null means that no item is held, which is how tests see that a drop has used the item up.
    pine::Sprite* held() const { return stage->getHeldItem(); }

    // The umbrella knocks the talisman down; 3.5 s later it lies on the floor.
    void knockTalismanDown() {
        takeItem(umbrella);
        dropHeldItemAt(kTalismanOnWall);
        advance(3.5);
        // Tag 1 marks the talisman as fallen. It is checked here so that a missed drop is reported
        // at this step and not as a puzzling failure later.
        ASSERT_EQ(talisman->getTag(), 1);
    }
    void holdTalisman() {
        knockTalismanDown();
        takeItem(talisman);
        ASSERT_NE(held(), nullptr);
        // The held item carries tag 1 for the talisman and 0 for the umbrella, so this confirms
        // which of the two is in the slot.
        ASSERT_EQ(held()->getTag(), 1);
    }

    // The wardrobe still shut and tappable, nothing sealed.
    void expectWardrobeUntouched() const {
        EXPECT_EQ(wardrobe->currentImage(), kWardrobe);
        EXPECT_TRUE(wardrobe->isEnabled());
        EXPECT_EQ(wardrobe->getChildrenCount(), 0u);
        EXPECT_FALSE(monster->isVisible());
        EXPECT_EQ(phone->getTag(), 0);
    }

    Stage4* stage = nullptr;
    pine::MenuItemImage* phone = nullptr;
    pine::MenuItemImage* wardrobe = nullptr;
    pine::Node* door = nullptr;
    pine::MenuItemImage* talisman = nullptr;
    pine::MenuItemImage* umbrella = nullptr;
    pine::Node* monster = nullptr;
    pine::Node* son = nullptr;
};

TEST_F(Stage4Test, UmbrellaStandsAtTheRightEdgeByItsOwnSize) {
    pine::Size size = umbrella->getContentSize();
    EXPECT_EQ(size, (pine::Size{60, 220}));  // the picture's size, unscaled
    // The position comes from the unscaled size: 720 - 30 = 690 and 110 + 598 = 708. Using the
    // size scaled by 0.9, 54 by 198, would give 693 and 697 instead.
    EXPECT_TRUE(isAt(umbrella, {720 - size.width / 2, size.height / 2 + 598}));
    EXPECT_TRUE(isAt(umbrella, {690, 708}));
    EXPECT_FLOAT_EQ(umbrella->getScale(), 0.9f);
}

TEST_F(Stage4Test, KnockedTalismanLandsOnTheFloorAndCanBeTakenAtThreeAndAHalf) {
    takeItem(umbrella);
    dropHeldItemAt(kTalismanOnWall);
    EXPECT_EQ(screen(), kBusyScreen);

    // 3.5 s is 210 frames, so this stops one frame short to show that the talisman is not ready
    // early. Position, tag and screen are then checked together on the next frame.
    frames(209);
    EXPECT_EQ(talisman->getTag(), 0);
    EXPECT_EQ(screen(), kBusyScreen);
    frames(1);
    EXPECT_TRUE(isAt(talisman, kTalismanOnFloor));
    EXPECT_EQ(talisman->getTag(), 1);
    EXPECT_EQ(screen(), kStage4Screen);
    advance(1.0);
    EXPECT_TRUE(isAt(talisman, kTalismanOnFloor));
}

TEST_F(Stage4Test, UmbrellaDroppedOnTheWardrobeReturnsToTheSlot) {
    takeItem(umbrella);
    dropHeldItemAt(kWardrobeCentre);
    ASSERT_NE(held(), nullptr);
    // Tag 0 shows that the umbrella is still the held item; it goes back to the slot without an
    // animation, so the stage stays playable.
    EXPECT_EQ(held()->getTag(), 0);
    EXPECT_TRUE(isAt(held(), kSlot));
    EXPECT_EQ(screen(), kStage4Screen);
    expectWardrobeUntouched();
}

TEST_F(Stage4Test, TalismanDroppedAnywhereButTheWardrobeReturnsToTheSlot) {
    holdTalisman();
    // The pointer is kept to show that the same sprite comes back after each drop. One pickup
    // serves the whole table, since a refused drop has to leave the item ready for the next.
    pine::Sprite* item = held();
    struct Drop {
        const char* name;
        pine::Vec2 centre;
    };
    const Drop drops[] = {
        {"where it landed", kTalismanOnFloor},  // on the talisman's own box, which takes only the umbrella
        {"where it hung", kTalismanOnWall},
        {"the door", {510, 783}},
        {"the phone", {190, 468}},
        {"where the umbrella stood", {690, 708}},
        {"the floor", {600, 300}},
    };
    for (const Drop& drop : drops) {
        SCOPED_TRACE(drop.name);
        dropHeldItemAt(drop.centre);
        EXPECT_EQ(held(), item);
        EXPECT_TRUE(isAt(item, kSlot));
        EXPECT_TRUE(item->isVisible());
        EXPECT_EQ(screen(), kStage4Screen);
        // A hidden son shows that the misplaced drop did not set off the jump either.
        EXPECT_FALSE(son->isVisible());
        expectWardrobeUntouched();
    }
}

TEST_F(Stage4Test, SealedWardrobeCarriesTheTiltedTalismanAndNoLongerOpens) {
    holdTalisman();
    dropHeldItemAt(kWardrobeCentre);
    EXPECT_EQ(held(), nullptr);
    EXPECT_EQ(phone->getTag(), 1);
    EXPECT_EQ(screen(), kStage4Screen);  // sealing is no animation: the stage stays playable

    EXPECT_FALSE(wardrobe->isEnabled());
    ASSERT_EQ(wardrobe->getChildrenCount(), 1u);
    // The seal is a child of the wardrobe showing the talisman's picture, so it moves and hides
    // along with the wardrobe.
    pine::Node* seal = wardrobe->getChildren()[0];
    EXPECT_EQ(seal->currentImage(), kTalisman);
    EXPECT_FLOAT_EQ(seal->getRotation(), 45);
    EXPECT_EQ(seal->getAnchorPoint(), (pine::Vec2{0.5f, 0.5f}));
    EXPECT_TRUE(isAt(seal, {110, 180}));

    // Clears earlier sounds so that the zero drawer count below speaks for the press on the sealed
    // wardrobe alone.
    audioEvents.clear();
    press(wardrobe);
    // Gives an opening half a second to show itself, as the monster appears a frame after the
    // press and not at once.
    advance(0.5);
    EXPECT_EQ(wardrobe->currentImage(), kWardrobe);
    EXPECT_FALSE(monster->isVisible());
    EXPECT_EQ(effectCount(kDrawerSound), 0u);
    EXPECT_EQ(screen(), kStage4Screen);

    // The door's response also proves that input was live, so the wardrobe stayed shut because it
    // is sealed and not because the stage was blocked.
    press(door);  // the door still fails
    EXPECT_EQ(screen(), kBusyScreen);
}

TEST_F(Stage4Test, TappingTheHangingTalismanWithTheUmbrellaHeldIsTheJumpNotTheWarning) {
    takeItem(umbrella);
    pine::Sprite* item = held();
    press(talisman);

    // Neither an item layer nor the warning text may appear: the press has to start the jump
    // straight away, and the umbrella stays in its slot, unused.
    EXPECT_EQ(stage->getItemLayer(), nullptr);
    EXPECT_EQ(findByText(kWarningText), nullptr);
    EXPECT_EQ(screen(), kBusyScreen);
    EXPECT_TRUE(talisman->isVisible());
    EXPECT_EQ(held(), item);
    EXPECT_TRUE(isAt(item, kSlot));
    // The screen is busy at once, but the son and the first jump sound are checked after one frame
    // has run.
    frames(1);
    EXPECT_TRUE(son->isVisible());
    EXPECT_EQ(effectCount(kJumpSound), 1u);

    advance(4.4);
    EXPECT_EQ(overlaysNamed(stage, "StageFailLayer").size(), 1u);
}

TEST_F(Stage4Test, EarlyPhoneOpensTheWardrobeSilentlyUnlikeTheWardrobeItself) {
    struct Opening {
        const char* name;
        bool byPhone;
        size_t drawerSounds, jumpSounds;
    };
    // Both ways show the open wardrobe and end in failure, and they differ in sound: the phone
    // gives neither effect, while the wardrobe gives one drawer sound and three jumps.
    const Opening openings[] = {
        {"phone", true, 0, 0},
        {"wardrobe", false, 1, 3},
    };
    for (const Opening& opening : openings) {
        SCOPED_TRACE(opening.name);
        // The first opening ends in failure, so the second needs its own stage, and the sounds are
        // cleared so that each row is counted from zero.
        start();
        audioEvents.clear();
        press(opening.byPhone ? static_cast<pine::Node*>(phone) : wardrobe);

        EXPECT_EQ(screen(), kBusyScreen);
        EXPECT_EQ(wardrobe->getNormalImage()->currentImage(), kWardrobeOpen);
        EXPECT_EQ(wardrobe->getSelectedImage()->currentImage(), kWardrobeOpen);
        // The disabled picture has to exist and show the open wardrobe as well, so that the item
        // looks open in whichever state it is drawn.
        ASSERT_NE(wardrobe->getDisabledImage(), nullptr);
        EXPECT_EQ(wardrobe->getDisabledImage()->currentImage(), kWardrobeOpen);
        frames(1);
        EXPECT_TRUE(monster->isVisible());

        // With the frame above this is just over 2.9 s, by which time the monster has come and
        // gone and one failure overlay is up.
        advance(2.9);
        EXPECT_EQ(effectCount(kDrawerSound), opening.drawerSounds);
        EXPECT_EQ(effectCount(kJumpSound), opening.jumpSounds);
        EXPECT_FALSE(monster->isVisible());
        EXPECT_EQ(overlaysNamed(stage, "StageFailLayer").size(), 1u);
    }
}
