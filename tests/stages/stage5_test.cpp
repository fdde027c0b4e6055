/*
 * Drives a live Stage5 with presses, item drops and counted frames, and checks positions, sounds
 * and overlays at 60 frames a second. The fixture fixes the random draw before it builds the
 * stage, then looks the nodes up by image, so a test knows which jar hides which tool. Power off
 * plus the screwdriver brings the phone out, while a wrong tool or the skull jar ends in a fail
 * overlay. A further call of start() gives a new stage and new node pointers.
 */
#include <gtest/gtest.h>

#include "common/KZUtils.h"
#include "stages/Stage5.h"
#include "StageFixture.h"
#include "engine/MenuItem.h"

namespace {

constexpr const char* kPot = "images/stage/stage5/stage5_pot1.png";
constexpr const char* kPhone = "images/stage/stage2/stage2_phone.png";
constexpr const char* kSwitch = "images/stage/stage5/stage5_elec.png";
constexpr const char* kTurningDriver = "images/stage/stage5/stage5_item_driver2.png";
constexpr const char* kTools[3] = {
    "images/stage/stage5/stage5_item_driver.png",
    "images/stage/stage5/stage5_item_gun.png",
    "images/stage/stage5/stage5_item_hammer.png",
};
constexpr int kStage5Screen = 3005;
constexpr int kBusyScreen = 123123;
// Centre of the hiding area: x is (320 + 420) / 2 = 370 and y is (609 + 839) / 2 = 724.
constexpr pine::Vec2 kOnHidingArea{370, 724};

}  // namespace

class Stage5Test : public StageFixture {
protected:
    // Builds the stage with the shuffle drawing `r`.
    void start(uint32_t r) {
        // The source has to be in place before startStage, since the tools are already hidden when
        // that returns. The lambda outlives this call, so it captures r by value.
        KZUtils::setRandomSource([r] { return r; });
        stage = startStage<Stage5>(5);
        ASSERT_NE(stage, nullptr);
        for (int i = 0; i < 3; ++i) {
            jars[i] = dynamic_cast<pine::MenuItemImage*>(nodeShowing(kPot, i));
            tools[i] = dynamic_cast<pine::MenuItemImage*>(nodeShowing(kTools[i]));
            ASSERT_TRUE(jars[i] && tools[i]);
        }
        phone = dynamic_cast<pine::MenuItemImage*>(nodeShowing(kPhone));
        powerSwitch = dynamic_cast<pine::MenuItemImage*>(nodeShowing(kSwitch));
        ASSERT_TRUE(phone && powerSwitch);
    }
    void SetUp() override {
        StageFixture::SetUp();
        start(0);
    }
    void TearDown() override {
        // The random source is kept outside the fixture, so it is reset here to keep this draw out
        // of later tests.
        KZUtils::setRandomSource(nullptr);
        StageFixture::TearDown();
    }

    pine::Sprite* held() const { return stage->getHeldItem(); }
    size_t failOverlays() const { return overlaysNamed(stage, "StageFailLayer").size(); }

    // Draw 0 hides tool i under jar i + 1: break it and take the tool.
    void holdTool(int i) {
        // Relies on draw 0. After start(1), breaking jar 1 would show the hammer and leave tool 0
        // hidden.
        press(jars[i]);
        takeItem(tools[i]);
        ASSERT_NE(held(), nullptr);
    }
    void switchPowerOff() {
        press(powerSwitch);
        // The switch counts as off from its first frame of turning, so one frame is enough and the
        // full half second need not pass.
        frames(1);
    }

    // These pointers are set afresh by each start(); one saved before a restart refers to the
    // earlier stage.
    Stage5* stage = nullptr;
    pine::MenuItemImage* jars[3] = {};
    pine::MenuItemImage* tools[3] = {};
    pine::MenuItemImage* phone = nullptr;
    pine::MenuItemImage* powerSwitch = nullptr;
};

TEST_F(Stage5Test, EachDrawHidesTheToolsUnderItsJars) {
    struct Draw {
        uint32_t r;
        int jarOf[3];  // screwdriver, gun, hammer
    };
    const Draw draws[] = {
        {0, {1, 2, 3}},
        {1, {2, 3, 1}},
        {2, {3, 1, 2}},
        {3, {1, 3, 2}},
        {7, {1, 3, 2}},  // the draw is taken modulo 4
    };
    for (const Draw& draw : draws) {
        SCOPED_TRACE(::testing::Message() << "r = " << draw.r);
        start(draw.r);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(kTools[i]);
            int jar = draw.jarOf[i];
            // The tag holds the jar number and the name the tool number, both counted from 1: for
            // r = 1 the screwdriver has tag 2 and name "1".
            EXPECT_EQ(tools[i]->getTag(), jar);
            EXPECT_EQ(tools[i]->getName(), std::to_string(i + 1));
            EXPECT_TRUE(isAt(tools[i], jars[jar - 1]->getPosition()));
            EXPECT_FALSE(tools[i]->isVisible());
        }
        // Breaking jar N shows the tool tagged N, and only that one.
        for (int n = 1; n <= 3; ++n) {
            press(jars[n - 1]);
            EXPECT_FALSE(jars[n - 1]->isEnabled());
            // Jars broken earlier keep their tools on show, hence <= and not ==. For r = 1, jar 1
            // shows the hammer, and after jar 2 the screwdriver is visible as well.
            for (int i = 0; i < 3; ++i) EXPECT_EQ(tools[i]->isVisible(), draw.jarOf[i] <= n) << kTools[i];
        }
    }
}

TEST_F(Stage5Test, HeldToolsCarryTagsOfTheirOwn) {
    start(1);  // the screwdriver in jar 2, the gun in jar 3, the hammer in jar 1
    const int heldTags[3] = {0, 1, 2};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(kTools[i]);
        // Before it is taken, a tool's tag is its jar number, so tag 2 leads to jars[1]. Once
        // held, the sprite's tag is the tool's index instead.
        press(jars[tools[i]->getTag() - 1]);
        takeItem(tools[i]);
        ASSERT_NE(held(), nullptr);
        EXPECT_EQ(held()->getTag(), heldTags[i]);
        EXPECT_EQ(held()->currentImage(), kTools[i]);
        EXPECT_FLOAT_EQ(held()->getScale(), 1.0f);
        stage->usedItem();
    }
}

TEST_F(Stage5Test, PowerIsOffFromTheFirstFrameOfTheSwitchsTurn) {
    press(powerSwitch);
    EXPECT_FALSE(powerSwitch->isEnabled());
    EXPECT_EQ(screen(), kStage5Screen);  // the turn is no busy spell
    frames(1);
    EXPECT_FLOAT_EQ(powerSwitch->getRotation(), 1);  // 30° over 30 frames

    holdTool(0);
    dropHeldItemAt(kOnHidingArea);
    EXPECT_NE(findByImage(kTurningDriver), nullptr);
    // The pop goes with the explosion, so its absence means that the screwdriver was accepted with
    // the switch still early in its turn.
    EXPECT_EQ(effectCount("sounds/sound_pop.mp3"), 0u);

    frames(29);
    EXPECT_FLOAT_EQ(powerSwitch->getRotation(), 30);
    advance(1.0);
    EXPECT_FLOAT_EQ(powerSwitch->getRotation(), 30);
}

TEST_F(Stage5Test, ScrewdriverTurnsTwiceInTwoPlacesThenThePhoneFallsOut) {
    switchPowerOff();
    holdTool(0);
    dropHeldItemAt(kOnHidingArea);
    EXPECT_EQ(held(), nullptr);
    EXPECT_EQ(screen(), kBusyScreen);
    pine::Node* driver = findByImage(kTurningDriver);
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(driver->getName(), "driver");
    EXPECT_EQ(driver->getLocalZOrder(), 10);
    EXPECT_TRUE(isAt(driver, {500, 600}));

    // Frames add up from the drop: 60 + 59 + 1 = 120 is 2.0 s, another 119 + 1 makes 4.0 s, and 59
    // + 1 ends at 300, or 5.0 s. Stopping one frame short each time pins the change to its exact
    // frame.
    frames(60);
    EXPECT_FLOAT_EQ(driver->getRotationX3D(), 360);  // one full turn a second
    frames(59);
    EXPECT_TRUE(isAt(driver, {500, 600}));
    frames(1);  // 2.0 s: two more turns, higher up
    EXPECT_TRUE(isAt(driver, {500, 760}));
    EXPECT_FALSE(phone->isVisible());
    frames(119);
    EXPECT_TRUE(driver->isVisible());
    frames(1);  // 4.0 s: the phone falls out
    EXPECT_FALSE(driver->isVisible());
    EXPECT_TRUE(phone->isVisible());
    EXPECT_TRUE(isAt(phone, {360, 609}));
    EXPECT_EQ(screen(), kBusyScreen);

    frames(59);
    EXPECT_EQ(screen(), kBusyScreen);
    frames(1);  // 5.0 s
    EXPECT_TRUE(isAt(phone, {310, 309}));
    EXPECT_EQ(screen(), kStage5Screen);
}

TEST_F(Stage5Test, FallingPhoneFollowsItsEasedCurve) {
    switchPowerOff();
    holdTool(0);
    dropHeldItemAt(kOnHidingArea);
    advance(4.0);
    ASSERT_TRUE(isAt(phone, {360, 609}));
    // Half-way in time, eased in at rate 2, is a quarter of the curve:
    // 3·(3/4)²·(1/4)·(100, −100) + 3·(3/4)·(1/4)²·(70, −200) + (1/4)³·(−50, −300) = (51.25, −75).
    frames(30);
    EXPECT_TRUE(isAt(phone, {411.25f, 534}));
    frames(30);
    EXPECT_TRUE(isAt(phone, {310, 309}));
    advance(1.0);
    EXPECT_TRUE(isAt(phone, {310, 309}));
}

TEST_F(Stage5Test, EveryWrongToolExplodesAndFailsAfterOnePointThreeSeconds) {
    struct Wrong {
        const char* name;
        int tool;
        bool powerOff;
    };
    const Wrong wrongs[] = {
        {"gun, power on", 1, false},
        {"gun, power off", 1, true},
        {"hammer, power on", 2, false},
        {"hammer, power off", 2, true},
        {"screwdriver, power on", 0, false},
    };
    for (const Wrong& wrong : wrongs) {
        SCOPED_TRACE(wrong.name);
        start(0);
        // The sound log runs on when a new stage is built, so it is cleared to make the pop count
        // below belong to this round alone.
        audioEvents.clear();
        if (wrong.powerOff) switchPowerOff();
        holdTool(wrong.tool);
        dropHeldItemAt(kOnHidingArea);
        EXPECT_EQ(held(), nullptr);
        EXPECT_EQ(screen(), kBusyScreen);
        EXPECT_EQ(effectCount("sounds/sound_pop.mp3"), 1u);
        EXPECT_EQ(findByImage(kTurningDriver), nullptr);
        pine::Node* explosion = findByImage("images/stage/stage5/stage5_bomb.png");
        ASSERT_NE(explosion, nullptr);

        frames(18);  // 0.3 s: grown to full size, then 1.0 s fading
        EXPECT_FLOAT_EQ(explosion->getScale(), 1.0f);
        EXPECT_EQ(explosion->getOpacity(), 255);
        // 18 + 59 = 77 frames is one short of 1.3 s, so the overlay must still be absent.
        frames(59);
        EXPECT_EQ(failOverlays(), 0u);
        frames(1);
        EXPECT_EQ(explosion->getOpacity(), 0);
        EXPECT_EQ(failOverlays(), 1u);
        EXPECT_NE(findByImage("images/stage/stage5/stage5_son_fail.png", false), nullptr);
    }
}

TEST_F(Stage5Test, ToolMissingTheHidingAreaByAPointGoesBackToTheSlot) {
    holdTool(1);  // the gun, 120 x 70 in the slot
    pine::Sprite* gun = held();
    // The hiding area spans x 320 … 420, y 609 … 839.
    const pine::Vec2 misses[] = {{259, 724}, {481, 724}, {370, 573}, {370, 875}};
    // Half the gun is 60 x 35, so each centre leaves its edge one point outside: 259 + 60 = 319,
    // 481 − 60 = 421, 573 + 35 = 608 and 875 − 35 = 840.
    for (pine::Vec2 centre : misses) {
        SCOPED_TRACE(::testing::Message() << "centre (" << centre.x << ", " << centre.y << ")");
        dropHeldItemAt(centre);
        EXPECT_EQ(held(), gun);
        EXPECT_TRUE(isAt(gun, kSlot));
        EXPECT_EQ(screen(), kStage5Screen);
    }
    // 261 + 60 = 321 reaches one point into the area, and the gun is a wrong tool, so it explodes.
    dropHeldItemAt({261, 724});
    EXPECT_EQ(held(), nullptr);
    EXPECT_EQ(effectCount("sounds/sound_pop.mp3"), 1u);
}

TEST_F(Stage5Test, SkullHopsOffTheLeftEdgeAndFailsAtThreeSeconds) {
    pine::Node* skullJar = nodeShowing("images/stage/stage5/stage5_pot3.png");
    press(skullJar);
    EXPECT_EQ(screen(), kBusyScreen);
    pine::Node* skull = findByImage("images/stage/stage5/stage5_item_skull.png");
    ASSERT_NE(skull, nullptr);
    EXPECT_TRUE(isAt(skull, {630, 296}));
    EXPECT_FLOAT_EQ(skull->getScale(), 0.7f);
    EXPECT_EQ(skull->getAnchorPoint(), (pine::Vec2{0.5f, 0}));

    // Four hops of 0.75 s: the first peaks 90 above the floor.
    float highest = 0;
    // A hop takes 45 frames, so its midpoint falls between frames 22 and 23; the tolerance of 0.5
    // below allows for a peak that no frame hits exactly.
    for (int f = 0; f < 45; ++f, frames(1)) highest = std::max(highest, skull->getPositionY());
    EXPECT_NEAR(highest, 296 + 90, 0.5);
    frames(134);
    EXPECT_EQ(failOverlays(), 0u);
    frames(1);
    EXPECT_TRUE(isAt(skull, {-45, 296}));  // half its unscaled width past the edge
    EXPECT_EQ(failOverlays(), 1u);
    EXPECT_NE(findByImage("images/stage/stage5/stage5_son_fail2.png", false), nullptr);
}
