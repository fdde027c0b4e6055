/*
 * Plays Stage6 frame by frame and checks the time and place of what each tap or drop sets off. The
 * fixture builds the stage and finds its nodes by their starting images; tags, enabled flags and
 * screen() then tell how far play has got. Order decides the outcome: lid, blanket, mat, phone
 * ends in a clear overlay, whereas a bare blanket or the left curtain ends in a fail overlay. The
 * opening timetable has a test that runs the scene directly, so that it can count from the first
 * frame.
 */
#include <gtest/gtest.h>

#include "common/KZUtils.h"
#include "stages/Stage6.h"
#include "StageFixture.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"

namespace {

constexpr const char* kPhone = "images/stage/stage2/stage2_phone.png";
constexpr const char* kMat = "images/stage/stage6/stage6_blanket1.png";
constexpr const char* kBlanket = "images/stage/stage6/stage6_blanket2.png";
constexpr const char* kLiftedBlanket = "images/stage/stage6/stage6_blanket3.png";
constexpr const char* kLid = "images/stage/stage6/stage6_pot1.png";
constexpr const char* kGhost = "images/stage/stage6/stage6_ghost.png";
constexpr const char* kFleeingGhost = "images/stage/stage6/stage6_ghost2.png";
constexpr const char* kMotherInWindow = "images/stage/stage6/stage6_mother_fail1.png";
constexpr const char* kLeftCurtain = "images/stage/stage6/stage6_curtain_left_1.png";
constexpr const char* kRightCurtain = "images/stage/stage6/stage6_curtain_right_1.png";
constexpr int kStage6Screen = 3006;
constexpr int kBusyScreen = 123123;
constexpr pine::Vec2 kOnBlanket{190, 300};

}  // namespace

class Stage6Test : public StageFixture {
protected:
    void start() {
        stage = startStage<Stage6>(6);
        ASSERT_NE(stage, nullptr);
        find();
    }
    // Has to run while the stage is untouched: a lifted blanket shows another image, and kBlanket
    // would no longer find it.
    void find() {
        phone = dynamic_cast<pine::MenuItemImage*>(nodeShowing(kPhone));
        mat = dynamic_cast<pine::MenuItemImage*>(nodeShowing(kMat));
        blanket = dynamic_cast<pine::MenuItemImage*>(nodeShowing(kBlanket));
        ghost = dynamic_cast<pine::MenuItemImage*>(nodeShowing(kGhost));
        fleeingGhost = nodeShowing(kFleeingGhost);
        lid = nodeShowing(kLid);
        leftCurtain = dynamic_cast<pine::MenuItemImage*>(nodeShowing(kLeftCurtain));
        rightCurtain = dynamic_cast<pine::MenuItemImage*>(nodeShowing(kRightCurtain));
        ASSERT_TRUE(phone && mat && blanket && ghost && fleeingGhost && lid && leftCurtain && rightCurtain);
    }
    void SetUp() override {
        StageFixture::SetUp();
        start();
    }

    size_t failOverlays() const { return overlaysNamed(stage, "StageFailLayer").size(); }
    size_t clearOverlays() const { return overlaysNamed(stage, "StageClearLayer").size(); }
    // The placed lid is a further node with the same image. Up to two such nodes mean that none
    // has been placed, which gives null; with more, the second one is returned.
    pine::Node* placedLid() { return nodesShowing(kLid).size() > 2 ? nodeShowing(kLid, 1) : nullptr; }

    void coverBlanketWithLid() {
        takeItem(lid);
        dropHeldItemAt(kOnBlanket);
        // Tag 1 marks the blanket as covered. Without the lid, the next press on it would bring
        // the ghost out.
        ASSERT_EQ(blanket->getTag(), 1);
    }
    // Lid, blanket and mat: 1.0 s later the phone may be taken.
    void uncoverPhone() {
        coverBlanketWithLid();
        // The order matters: pressing the blanket before the lid is on it fails the stage, and the
        // mat starts out disabled and is live once the covered blanket has been pressed. The phone
        // follows when the mat's slide of 1.0 s is over.
        press(blanket);
        press(mat);
        advance(1.0);
        ASSERT_TRUE(phone->isEnabled());
    }

    Stage6* stage = nullptr;
    pine::MenuItemImage* phone = nullptr;
    pine::MenuItemImage* mat = nullptr;
    pine::MenuItemImage* blanket = nullptr;
    pine::MenuItemImage* ghost = nullptr;
    pine::Node* fleeingGhost = nullptr;
    pine::Node* lid = nullptr;
    pine::MenuItemImage* leftCurtain = nullptr;
    pine::MenuItemImage* rightCurtain = nullptr;
};

// The room's timed start, counted from the first frame of the stage scene.
using Stage6StartTest = StageFixture;

TEST_F(Stage6StartTest, RoomFillsOnItsOwnTimetable) {
    KZRunState::get().playingStage = 6;
    director()->runWithScene(Stage6::createScene());
    auto* phone = dynamic_cast<pine::MenuItemImage*>(nodeShowing(kPhone));
    auto* ghost = dynamic_cast<pine::MenuItemImage*>(nodeShowing(kGhost));
    auto* mat = dynamic_cast<pine::MenuItemImage*>(nodeShowing(kMat));
    ASSERT_TRUE(phone && ghost && mat);
    pine::Node* sign = findByText("위험");
    ASSERT_NE(sign, nullptr);
    EXPECT_FLOAT_EQ(sign->getRotation(), -30);
    EXPECT_EQ(sign->getParent(), nodeShowing("images/stage/stage6/stage6_window.png"));
    EXPECT_TRUE(isAt(sign, {280, 150}));  // half the window's height
    EXPECT_EQ(dynamic_cast<pine::Label*>(sign)->getTextColor(), (pine::Color4B{255, 0, 0, 255}));

    struct Entrance {
        const char* what;
        pine::Node* node;
        int frame;
    };
    // Frames are seconds times 60, so 1.7 s is 102, 1.8 s is 108 and 2.0 s is 120.
    const Entrance entrances[] = {
        {"mother in the window, 1.7 s", nodeShowing(kMotherInWindow), 102},
        {"phone, 1.8 s", phone, 108},
        {"ghost, 1.8 s", ghost, 108},
        {"danger sign, 2.0 s", sign, 120},
    };
    // 0 stands for not shown yet, which works because frames count from 1. A node that never
    // appears stays at 0 and fails the comparison; the loop runs ten frames past the last
    // entrance.
    int shownAt[4] = {0, 0, 0, 0};
    for (int frame = 1; frame <= 130; ++frame) {
        frames(1);
        for (int i = 0; i < 4; ++i) {
            if (!shownAt[i] && entrances[i].node->isVisible()) shownAt[i] = frame;
        }
    }
    for (int i = 0; i < 4; ++i) EXPECT_EQ(shownAt[i], entrances[i].frame) << entrances[i].what;
    // Being visible does not make them usable yet: the phone waits for the mat, and the mat for
    // the blanket.
    EXPECT_FALSE(phone->isEnabled());
    EXPECT_FALSE(ghost->isEnabled());
    EXPECT_FALSE(mat->isEnabled());
}

TEST_F(Stage6Test, EachCurtainOpensOnceTowardsItsOuterEdge) {
    struct Curtain {
        const char* name;
        pine::MenuItemImage* item;
        float outerEdge;
        bool fails;
    };
    for (bool left : {false, true}) {
        // start() comes before the Curtain is built, because it replaces leftCurtain and
        // rightCurtain. The new stage also keeps one curtain's result out of the other's round.
        start();
        const Curtain c = left ? Curtain{"left", leftCurtain, 294, true} : Curtain{"right", rightCurtain, 647, false};
        SCOPED_TRACE(c.name);
        audioEvents.clear();
        press(c.item);
        EXPECT_FALSE(c.item->isEnabled());
        EXPECT_EQ(screen(), c.fails ? kBusyScreen : kStage6Screen);
        // The second press must do nothing, which the single curtain sound below shows.
        press(c.item);
        EXPECT_EQ(effectCount("sounds/sound_curtain.mp3"), 1u);

        frames(30);  // 0.5 s to a third of its width, the outer edge kept
        EXPECT_FLOAT_EQ(c.item->getScaleX(), 0.3f);
        EXPECT_FLOAT_EQ(c.item->getScaleY(), 1.0f);
        // At scale 0.3 the width is 176 × 0.3 = 52.8, so the left curtain covers x 294 to 346.8
        // and the right one 594.2 to 647.
        pine::Rect box = c.item->getWorldBoundingBox();
        EXPECT_NEAR(left ? box.minX() : box.maxX(), c.outerEdge, 1e-3);
        EXPECT_NEAR(box.size.width, 176 * 0.3f, 1e-3);

        frames(59);
        EXPECT_EQ(failOverlays(), 0u);
        frames(1);  // 1.5 s after the tap
        EXPECT_EQ(failOverlays(), c.fails ? 1u : 0u);
        EXPECT_EQ(nodeShowing(kMotherInWindow)->isVisible(), !c.fails);
        EXPECT_EQ(screen(), c.fails ? kBusyScreen : kStage6Screen);
    }
}

TEST_F(Stage6Test, GhostUnderTheBlanketStopsTheMusicAndFailsAtTwoPointNine) {
    ASSERT_TRUE(KZUtils::isBackgroundMusicPlaying());
    // Read before the tap, because the ghost lying here is hidden at 0.6 s and another node with
    // the same image rises from its spot.
    pine::Vec2 ghostAt = ghost->getPosition();
    press(blanket);
    EXPECT_FALSE(KZUtils::isBackgroundMusicPlaying());
    EXPECT_EQ(screen(), kBusyScreen);
    EXPECT_FALSE(blanket->isEnabled());
    EXPECT_EQ(blanket->getNormalImage()->currentImage(), kLiftedBlanket);
    EXPECT_EQ(blanket->getSelectedImage()->currentImage(), kLiftedBlanket);
    // The tap leaves the blanket disabled, so its disabled image has to change along with the
    // other two for the lifted blanket to show.
    ASSERT_NE(blanket->getDisabledImage(), nullptr);
    EXPECT_EQ(blanket->getDisabledImage()->currentImage(), kLiftedBlanket);
    EXPECT_TRUE(isAt(blanket, {168, 204}));

    frames(35);
    EXPECT_EQ(effectCount("sounds/sound_girl_shouting.mp3"), 0u);
    frames(1);  // 0.6 s: the ghost rises from where it lay
    EXPECT_EQ(effectCount("sounds/sound_girl_shouting.mp3"), 1u);
    EXPECT_FALSE(ghost->isVisible());
    pine::Node* attack = nodeShowing(kGhost, 1);
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(attack->getLocalZOrder(), 30);
    EXPECT_TRUE(isAt(attack, ghostAt));
    EXPECT_FLOAT_EQ(attack->getScale(), 0.3f);

    frames(18);  // 0.3 s to the centre of the screen, grown to 1.4
    EXPECT_TRUE(isAt(attack, {360, 640}));
    EXPECT_NEAR(attack->getScale(), 1.4f, 1e-5);
    // 36 + 18 + 119 = 173 frames is one short of 2.9 s, so the attack is still on show and nothing
    // has failed.
    frames(119);
    EXPECT_TRUE(attack->isVisible());
    EXPECT_EQ(failOverlays(), 0u);
    frames(1);  // 2.9 s after the tap
    EXPECT_FALSE(attack->isVisible());
    EXPECT_EQ(failOverlays(), 1u);
}

TEST_F(Stage6Test, LidOnTheBlanketSendsTheGhostOffBobbingAndLeavesTheRoomLive) {
    coverBlanketWithLid();
    EXPECT_EQ(stage->getHeldItem(), nullptr);
    EXPECT_EQ(screen(), kStage6Screen);
    EXPECT_TRUE(stage->isInputEnabled());
    pine::Node* placed = placedLid();
    ASSERT_NE(placed, nullptr);
    EXPECT_TRUE(isAt(placed, {180, 370}));
    EXPECT_EQ(placed->getLocalZOrder(), 40);
    EXPECT_TRUE(fleeingGhost->isVisible());
    EXPECT_FLOAT_EQ(fleeingGhost->getScale(), 0.7f);

    // Bobbing: up 30 in 0.3 s, down 60 in 0.6 s, up 30 in 0.3 s, over and over,
    // while it drifts to 720 + 150 over 5.0 s.
    const float y = 390;
    // One bob is 18 + 36 + 18 = 72 frames. The drift ends at frame 300, and frame 378 is 5 × 72 +
    // 18, the top of the sixth bob.
    frames(18);
    EXPECT_NEAR(fleeingGhost->getPositionY(), y + 30, 1e-3);
    frames(36);
    EXPECT_NEAR(fleeingGhost->getPositionY(), y - 30, 1e-3);
    frames(18);
    EXPECT_NEAR(fleeingGhost->getPositionY(), y, 1e-3);
    frames(300 - 72);
    EXPECT_NEAR(fleeingGhost->getPositionX(), 870, 1e-3);
    frames(78);  // past the edge, still bobbing
    EXPECT_NEAR(fleeingGhost->getPositionX(), 870, 1e-3);
    EXPECT_NEAR(fleeingGhost->getPositionY(), y + 30, 1e-2);

    // The press that fails the stage on a bare blanket now hides the lid, enables the mat and lets
    // the music play on.
    press(blanket);  // no longer the ghost's
    EXPECT_EQ(screen(), kStage6Screen);
    EXPECT_FALSE(ghost->isVisible());
    EXPECT_FALSE(placed->isVisible());
    EXPECT_TRUE(mat->isEnabled());
    EXPECT_TRUE(KZUtils::isBackgroundMusicPlaying());
}

TEST_F(Stage6Test, MatSlidesAsideOnceAndFreesThePhoneAfterOneSecond) {
    coverBlanketWithLid();
    press(blanket);
    press(mat);
    press(mat);
    EXPECT_FALSE(mat->isEnabled());
    EXPECT_EQ(effectCount("sounds/sound_tree_attack.mp3"), 3u);  // lid, blanket, mat
    // A tap during the slide must not clear the stage: the phone is disabled with tag 0 through
    // frame 59, and both change on frame 60.
    press(phone);
    EXPECT_EQ(clearOverlays(), 0u);

    frames(59);
    EXPECT_FALSE(phone->isEnabled());
    EXPECT_EQ(phone->getTag(), 0);
    frames(1);
    EXPECT_TRUE(isAt(mat, {90, 413}));
    EXPECT_TRUE(phone->isEnabled());
    EXPECT_EQ(phone->getTag(), 1);

    press(phone);
    EXPECT_FALSE(phone->isVisible());
    EXPECT_EQ(clearOverlays(), 1u);
}

TEST_F(Stage6Test, PhoneAndMatStayLiveWhenTheRoomIsDisabled) {
    uncoverPhone();
    press(leftCurtain);
    EXPECT_EQ(screen(), kBusyScreen);
    // The failing curtain disables the menu that holds the blanket. The phone sits in a different
    // menu, which stays enabled.
    EXPECT_FALSE(dynamic_cast<pine::Menu*>(blanket->getParent())->isEnabled());
    EXPECT_TRUE(dynamic_cast<pine::Menu*>(phone->getParent())->isEnabled());
    EXPECT_TRUE(phone->isEnabled());
}
