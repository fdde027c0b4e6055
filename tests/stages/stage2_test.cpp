/*
 * Checks the timed animations of Stage 2: the umbrella knocking the phone down, the ladder set
 * against the shelf, and the son's jumps that end in failure. Each test starts from a fresh stage
 * whose nodes are found by their picture, begins an animation by a press or by dropping a held
 * item, and then steps simulated time to the frame of interest. The screen value tells whether the
 * stage is playable or busy, and it is what most timing checks rest on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "stages/Stage2.h"
#include "StageFixture.h"
#include "engine/MenuItem.h"

namespace {

constexpr const char* kLadder = "images/stage/stage2/stage2_ladder.png";
constexpr const char* kPhone = "images/stage/stage2/stage2_phone.png";
constexpr const char* kSon = "images/stage/stage2/stage2_son_back.png";
constexpr int kStage2Screen = 3002;
constexpr int kBusyScreen = 123123;
// One drop point serves both items: the umbrella starts the phone's fall here and the ladder takes
// its stand.
constexpr pine::Vec2 kOverShelf{225, 770};

}  // namespace

class Stage2Test : public StageFixture {
protected:
    // Replaces the stage and looks up its nodes again, so a test may call it repeatedly; pointers
    // from the earlier stage must not be kept. Called from SetUp, a fatal failure here keeps the
    // test body from running.
    void start() {
        stage = startStage<Stage2>(2);
        ASSERT_NE(stage, nullptr);
        phone = dynamic_cast<pine::MenuItemImage*>(nodeShowing(kPhone));
        ladder = dynamic_cast<pine::MenuItemImage*>(nodeShowing(kLadder));
        son = nodeShowing(kSon);
        // A cast gives null both for a missing node and for one of another type, so this one check
        // catches either.
        ASSERT_TRUE(phone && ladder && son);
    }
    void SetUp() override {
        StageFixture::SetUp();
        start();
    }

    // Taps the drawer picture before taking the umbrella, and leaves the umbrella held for the
    // caller to drop.
    void takeUmbrella() {
        tap(centreOf(nodeShowing("images/stage/stage1/stage1_drawer.png", 1)));
        takeItem(nodeShowing("images/stage/stage2/stage2_umbrella_in.png"));
    }

    Stage2* stage = nullptr;
    pine::MenuItemImage* phone = nullptr;
    pine::MenuItemImage* ladder = nullptr;
    pine::Node* son = nullptr;
};

TEST_F(Stage2Test, KnockedDownPhoneLandsOnTheFloor) {
    takeUmbrella();
    dropHeldItemAt(kOverShelf);
    ASSERT_TRUE(isAt(phone, {220, 926}));

    // 2.5 s of swinging, then 1.0 s of falling.
    frames(209);
    EXPECT_EQ(phone->getTag(), 0);
    EXPECT_EQ(screen(), kBusyScreen);
    frames(1);
    EXPECT_TRUE(isAt(phone, {350, 396}));
    EXPECT_EQ(phone->getTag(), 1);
    EXPECT_EQ(screen(), kStage2Screen);
    // A further second shows that no leftover action moves the phone after it has landed.
    advance(1.0);
    EXPECT_TRUE(isAt(phone, {350, 396}));
}

TEST_F(Stage2Test, DroppedLadderStandsUprightAgainstTheShelfAndCannotBeTaken) {
    takeItem(ladder);
    dropHeldItemAt(kOverShelf);

    EXPECT_TRUE(ladder->isVisible());
    EXPECT_FLOAT_EQ(ladder->getRotation(), 0);
    EXPECT_TRUE(isAt(ladder, {175, 570}));
    EXPECT_FALSE(ladder->isEnabled());
    EXPECT_EQ(stage->getHeldItem(), nullptr);
    EXPECT_EQ(screen(), kBusyScreen);
}

TEST_F(Stage2Test, SonJumpsThreeTimesAndLandsWhereHeStarted) {
    const pine::Vec2 start = son->getPosition();
    ASSERT_TRUE(isAt(son, {240, 566}));
    press(phone);
    EXPECT_FALSE(phone->isEnabled());

    // Each jump is 0.5 s (30 frames) followed by 0.3 s (18 frames) on the floor.
    const int landings[] = {30, 78, 126};
    int frame = 0;
    for (int landing : landings) {
        float highest = start.y;
        // Samples the height before each step, so the peak inside the jump is caught without
        // knowing its frame. The counter carries on across jumps: 30 + 18 + 30 = 78, then 126.
        for (; frame < landing; frames(1), ++frame) highest = std::max(highest, son->getPositionY());
        SCOPED_TRACE(::testing::Message() << "landing at frame " << landing);
        EXPECT_NEAR(highest, start.y + 50, 0.5);
        EXPECT_TRUE(isAt(son, start));
    }
    // The last landing is at 126, and its 18 frames on the floor bring the failure at 144, which
    // is 2.4 s.
    frames(144 - frame);
    EXPECT_FALSE(son->isVisible());
    EXPECT_TRUE(isAt(son, start));
    EXPECT_EQ(overlaysNamed(stage, "StageFailLayer").size(), 1u);
}

TEST_F(Stage2Test, BackKeyIsIgnoredThroughEveryAnimation) {
    struct Animation {
        const char* name;
        std::function<void()> begin;
        double seconds;  // until its end: a failure, or the stage enabled again
    };
    const Animation animations[] = {
        {"jump", [this] { press(phone); }, 2.4},
        {"ladder", [this] { takeItem(ladder); dropHeldItemAt(kOverShelf); }, 3.3},
        {"umbrella", [this] { takeUmbrella(); dropHeldItemAt(kOverShelf); }, 3.5},
    };
    for (const Animation& animation : animations) {
        SCOPED_TRACE(animation.name);
        // A used stage cannot run the next animation from its beginning. The lambdas read the
        // nodes through `this`, so they pick up the pointers that this call renews.
        start();
        animation.begin();
        // The key is pressed at the start of each quarter second. For 3.5 s the last press is at
        // 3.25, and the final advance lands exactly on the end.
        for (double t = 0; t < animation.seconds; t += 0.25) {
            pressBack();
            EXPECT_EQ(screen(), kBusyScreen) << "at " << t << " s";
            EXPECT_FALSE(director()->hasPendingScene()) << "at " << t << " s";
            advance(0.25);
        }
    }
    // The umbrella ends with the stage playable again, and the key works again.
    ASSERT_EQ(screen(), kStage2Screen);
    pressBack();
    EXPECT_TRUE(director()->hasPendingScene());
}
