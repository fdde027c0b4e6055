/*
 * Follows two courses of Stage7 frame by frame: the remote used on the TV, which flickers on past
 * the fail overlay, and the remote dropped in the trash, after which the scissors free the phone
 * from the bear. Both tests compare images, positions and overlays or screen() at 60 frames a
 * second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stages/Stage7.h"
#include "StageFixture.h"
#include "engine/MenuItem.h"

namespace {

constexpr const char* kRemote = "images/stage/stage7/stage7_remote.png";
constexpr const char* kScissors = "images/stage/stage7/stage7_scissors.png";
constexpr const char* kPhone = "images/stage/stage2/stage2_phone.png";
constexpr const char* kTv = "images/stage/stage7/stage7_tv1.png";
constexpr const char* kTvFlicker1 = "images/stage/stage7/stage7_tv2.png";
constexpr const char* kTvFlicker2 = "images/stage/stage7/stage7_tv3.png";
constexpr pine::Vec2 kTrash{640, 300};
constexpr pine::Vec2 kTeddyBear{550, 700};
constexpr pine::Vec2 kPhoneInBear{550, 610};
constexpr pine::Vec2 kPhoneLanded{410, 310};

}  // namespace

class Stage7Test : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        stage = startStage<Stage7>(7);
        ASSERT_NE(stage, nullptr);
        phone = dynamic_cast<pine::MenuItemImage*>(nodeShowing(kPhone));
        tv = nodeShowing(kTv);
        ASSERT_TRUE(phone && tv);
    }

    Stage7* stage = nullptr;
    pine::MenuItemImage* phone = nullptr;
    // Kept as a pointer because the TV changes its image, after which kTv would no longer find it.
    pine::Node* tv = nullptr;
};

TEST_F(Stage7Test, TvFlickersEverySeventyMillisecondsUntilTheSceneGoes) {
    takeItem(nodeShowing(kRemote));
    dropHeldItemAt(tv->getPosition());
    ASSERT_EQ(tv->currentImage(), kTvFlicker1);

    // Frames at which the picture changed, over 5.5 s: past the fail overlay at 4.6 s.
    std::vector<int> changes;
    std::string shown = tv->currentImage();
    for (int frame = 1; frame <= 330; ++frame) {
        frames(1);
        std::string now = tv->currentImage();
        ASSERT_TRUE(now == kTvFlicker1 || now == kTvFlicker2) << now;
        if (now != shown) changes.push_back(frame);
        shown = now;
    }
    ASSERT_EQ(overlaysNamed(stage, "StageFailLayer").size(), 1u);
    // 5.5 / 0.07 is about 78.6, so 77 leaves a little room at the ends.
    ASSERT_GE(changes.size(), 77u);  // 5.5 s / 0.07 s
    for (size_t i = 1; i < changes.size(); ++i) {
        // 0.07 s is 4.2 frames, so a change comes after 4 frames or, once the remainders add up,
        // after 5.
        int gap = changes[i] - changes[i - 1];
        EXPECT_TRUE(gap == 4 || gap == 5) << "gap of " << gap << " frames at frame " << changes[i];
    }
    // With gaps of at most 5 frames, a flicker still running at frame 330 must have changed after
    // frame 320.
    EXPECT_GT(changes.back(), 320);
}

TEST_F(Stage7Test, PhoneFallsOutOfTheBearAlongItsCurveAndCanBeTakenAtThreePointNine) {
    takeItem(nodeShowing(kRemote));
    dropHeldItemAt(kTrash);
    takeItem(nodeShowing(kScissors));
    dropHeldItemAt(kTeddyBear);
    ASSERT_EQ(screen(), 123123);

    // Counted from the drop, 138 frames is 2.3 s, 36 more make 2.9 s, and 60 of falling end at
    // frame 234, or 3.9 s.
    frames(137);  // 2.3 s of snipping: still inside
    EXPECT_FALSE(phone->isVisible());
    frames(1);
    EXPECT_TRUE(phone->isVisible());
    EXPECT_TRUE(isAt(phone, kPhoneInBear));

    frames(36 + 30);  // 0.6 s still, then half the fall: a quarter of the course, eased in at rate 2
    // Control points (−100, −100) and (−120, −200), end (−140, −300): at a quarter, (−61.25, −75).
    EXPECT_TRUE(isAt(phone, {kPhoneInBear.x - 61.25f, kPhoneInBear.y - 75}));
    frames(29);
    EXPECT_FALSE(phone->isEnabled());
    EXPECT_EQ(screen(), 123123);
    frames(1);
    EXPECT_TRUE(isAt(phone, kPhoneLanded));
    EXPECT_TRUE(phone->isEnabled());
    EXPECT_EQ(screen(), 3007);
}
