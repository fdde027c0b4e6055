/*
 * Plays Stage 1 through simulated touches and checks where the phone hides, what reveals it and
 * what clears the stage. A test picks the hiding place by scripting the random draw, starts the
 * stage through the fixture, and then reads node state, played effects and clear overlays after
 * its taps. The stage pointer and the room's node pointers belong to the latest start, so a test
 * has to start the stage before it touches any of them. Most expectations depend on the earlier
 * taps of the same test, which makes the order of taps part of what is tested.
 */
#include <algorithm>
#include <string>

#include "GameFixture.h"
#include "env/KZEnvironment.h"
#include "common/KZUtils.h"
#include "stages/Stage1.h"
#include "stages/framework/StageClearLayer.h"
#include "engine/Sprite.h"

namespace {

const std::string kDir = "images/stage/stage1/";
const std::string kCushion = kDir + "stage1_sofa_ef1.png";
const std::string kKnockedCushion = kDir + "stage1_sofa_ef2.png";
const std::string kDrawer = kDir + "stage1_drawer.png";
const std::string kOpenDrawer = kDir + "stage1_drawer_open.png";
const std::string kPhoneBehind = kDir + "stage1_phone1.png";
const std::string kPhoneInDrawer = kDir + "stage1_phone2.png";
const char* const kCushionSound = "sounds/sound_tree_attack.mp3";
const char* const kDrawerSound = "sounds/sound_drawer_open.mp3";
const char* const kFoundSound = "sounds/sound_item_get.mp3";

// Maps a missing sprite to a text that matches no image path, so an absent picture fails the
// comparison instead of dereferencing null.
std::string imageOf(pine::Sprite* sprite) { return sprite ? sprite->currentImage() : std::string("(none)"); }

// Takes the larger minimum and the smaller maximum on each axis. Spans 0..10 and 6..20 share
// 6..10, width 4; spans 0..10 and 15..20 would give -5, which is clamped to 0. Callers therefore
// detect separate rectangles by a zero width or height.
pine::Rect overlap(const pine::Rect& a, const pine::Rect& b) {
    float x0 = std::max(a.minX(), b.minX()), x1 = std::min(a.maxX(), b.maxX());
    float y0 = std::max(a.minY(), b.minY()), y1 = std::min(a.maxY(), b.maxY());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Cushions and drawers are numbered 1 and 2, while phone places run from 0 to 3: places 0 and 1
// are cushions 1 and 2, places 2 and 3 are drawers 1 and 2.
class Stage1Test : public GameFixture {
protected:
    // Stage 1 with the phone in `place`, past its banner.
    Stage1* play(uint32_t draw) {
        // The draw has to be scripted before the stage starts, because the phone already has its
        // place when the start returns.
        setDraws({draw});
        stage = startStage1();
        // A failed start is handed back as null, so the caller's ASSERT_NE can end the test before
        // `room` is used.
        if (!stage) return nullptr;
        room = Stage1Room(stage);
        skipBanner();
        return stage;
    }

    pine::MenuItemImage* cushion(int n) { return n == 1 ? room.cushion1 : room.cushion2; }
    pine::MenuItemImage* drawer(int n) { return n == 1 ? room.drawer1 : room.drawer2; }
    pine::MenuItemImage* openDrawer(int n) { return n == 1 ? room.drawerOpen1 : room.drawerOpen2; }
    // The object that hides the phone in each place.
    pine::MenuItemImage* hider(int place) { return place < 2 ? cushion(place + 1) : drawer(place - 1); }

    // A point of the open drawer that the phone does not cover.
    void tapOpenDrawerBesideThePhone(int n) {
        pine::Rect box = openDrawer(n)->getWorldBoundingBox();
        // The phone is centred across the drawer, so a point 10 units in from the left edge at mid
        // height reaches the drawer itself.
        tap({box.minX() + 10, box.midY()});
    }

    Stage1* stage = nullptr;
    Stage1Room room{nullptr};
};

TEST_F(Stage1Test, RoomObjectsStartWhereTheyBelong) {
    ASSERT_NE(play(0), nullptr);
    ASSERT_TRUE(room.complete());
    ASSERT_NE(room.sofa, nullptr);
    EXPECT_EQ(room.sofa->getPosition(), (pine::Vec2{520, 564}));
    EXPECT_EQ(room.sofa->getAnchorPoint(), (pine::Vec2{0.5f, 0}));
    pine::Node* roomLayer = room.sofa->getParent();
    // The sofa has to be the first child and the menu the second, so that the tappable objects are
    // drawn over the sofa.
    ASSERT_EQ(roomLayer->getChildrenCount(), 2u);
    EXPECT_EQ(roomLayer->getChildren()[0], room.sofa);
    EXPECT_EQ(roomLayer->getChildren()[1], room.menu);
    EXPECT_EQ(room.menu->getPosition(), (pine::Vec2{0, 0}));

    // The upper drawer is placed from the picture's height: it stands h above the lower one, less
    // an overlap of 3. Each open drawer sits 35 below its closed one, as in 564 - 35 = 529.
    float h = room.drawer1->getContentSize().height;
    struct Row {
        const char* name;
        pine::MenuItemImage* item;
        std::string image;
        pine::Vec2 position;
        pine::Vec2 anchor;
        bool visible;
    };
    const Row rows[] = {
        {"drawer 1", room.drawer1, kDrawer, {45, 564}, {0, 0}, true},
        {"drawer 2", room.drawer2, kDrawer, {45, 564 + h - 3}, {0, 0}, true},
        {"open drawer 1", room.drawerOpen1, kOpenDrawer, {51, 529}, {0, 0}, false},
        {"open drawer 2", room.drawerOpen2, kOpenDrawer, {51, 564 + h - 3 - 35}, {0, 0}, false},
        {"cushion 1", room.cushion1, kCushion, {397, 724}, {0, 0.5f}, true},
        {"cushion 2", room.cushion2, kCushion, {627, 734}, {1, 0.5f}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(imageOf(row.item->getNormalImage()), row.image);
        EXPECT_EQ(imageOf(row.item->getSelectedImage()), row.image);
        EXPECT_EQ(row.item->getPosition(), row.position);
        EXPECT_EQ(row.item->getAnchorPoint(), row.anchor);
        EXPECT_EQ(row.item->isVisible(), row.visible);
        // Open drawers start hidden but enabled, so visibility alone keeps them from taking taps
        // at first.
        EXPECT_TRUE(row.item->isEnabled());
    }
    EXPECT_FALSE(room.phone->isVisible());
    EXPECT_EQ(room.phone->getAnchorPoint(), (pine::Vec2{0.5f, 0.5f}));
}

// --- the four phone places

struct PlaceCase {
    uint32_t draw;
    int place;
};

class PhonePlaceTest : public Stage1Test, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(PhonePlaceTest, PhoneSitsAndLooksAsItsPlaceSays) {
    const int place = GetParam().place;
    ASSERT_NE(play(GetParam().draw), nullptr);
    ASSERT_TRUE(room.complete());
    pine::MenuItemImage* phone = room.phone;
    EXPECT_FALSE(phone->isVisible());

    if (place < 2) {
        pine::MenuItemImage* c = cushion(place + 1);
        // The phone is shifted from its cushion towards the middle of the sofa: 397 + 43 = 440 for
        // place 0 and 627 - 43 = 584 for place 1. The absolute positions are checked as well, so a
        // moved cushion cannot hide a moved phone.
        float dx = place == 0 ? 43 : -43;
        EXPECT_EQ(phone->getPosition(), (pine::Vec2{c->getPositionX() + dx, c->getPositionY()}));
        EXPECT_EQ(phone->getPosition(), place == 0 ? (pine::Vec2{440, 724}) : (pine::Vec2{584, 734}));
        EXPECT_FLOAT_EQ(phone->getRotation(), 20);
        EXPECT_EQ(imageOf(phone->getNormalImage()), kPhoneBehind);
        EXPECT_EQ(imageOf(phone->getSelectedImage()), kPhoneBehind);
        EXPECT_EQ(phone->getLocalZOrder(), 0);
    } else {
        pine::MenuItemImage* open = openDrawer(place - 1);
        pine::Vec2 p = open->getPosition();
        pine::Size s = open->getContentSize();
        EXPECT_EQ(phone->getPosition(), (pine::Vec2{p.x + s.width / 2, p.y + s.height / 2 + 44}));
        EXPECT_FLOAT_EQ(phone->getRotation(), 0);
        EXPECT_EQ(imageOf(phone->getNormalImage()), kPhoneInDrawer);
        EXPECT_EQ(imageOf(phone->getSelectedImage()), kPhoneInDrawer);
        EXPECT_EQ(imageOf(phone->getDisabledImage()), kPhoneInDrawer);
        // The two phone pictures are different files, so the item's size has to follow the one now
        // in use; a stale size would misplace both the picture and the tap area.
        EXPECT_EQ(phone->getContentSize(), phone->getNormalImage()->getContentSize());
        // Place 3 is the one place with a raised z-order. EveryPlaceComesUpFromTheSystemSource
        // relies on this to tell the two drawers apart.
        EXPECT_EQ(phone->getLocalZOrder(), place == 3 ? 100 : 0);
        // Drawn above the open drawer that holds it.
        const auto& drawn = room.menu->getChildren();
        auto at = [&](pine::Node* n) { return std::find(drawn.begin(), drawn.end(), n) - drawn.begin(); };
        EXPECT_GT(at(phone), at(open));
    }
}

TEST_P(PhonePlaceTest, TappingTheHiderThenThePhoneClearsTheStage) {
    const int place = GetParam().place;
    ASSERT_NE(play(GetParam().draw), nullptr);
    tapNode(hider(place));
    ASSERT_TRUE(room.phone->isVisible());
    EXPECT_TRUE(clearOverlays().empty());

    tapNode(room.phone);
    EXPECT_FALSE(room.phone->isVisible());
    ASSERT_EQ(clearOverlays().size(), 1u);
    EXPECT_EQ(clearOverlays()[0]->getParent(), stage);
    EXPECT_EQ(clearOverlays()[0]->getLocalZOrder(), 100);
    EXPECT_EQ(countEffect(kFoundSound), 1);
    // A cushion makes no drawer sound. For a drawer the count stays at 1, from the opening, so
    // taking the phone must not also toggle the drawer.
    EXPECT_EQ(countEffect(kDrawerSound), place < 2 ? 0 : 1);
    // While the room is in play this value is 3001, so the change shows that the clear has taken
    // the stage out of play.
    EXPECT_EQ(KZEnvironment::getInstance()->getCurSceneScreen(), 123123);
}

TEST_P(PhonePlaceTest, OnlyItsOwnHiderRevealsThePhone) {
    const int place = GetParam().place;
    ASSERT_NE(play(GetParam().draw), nullptr);
    // The wrong hiders are tapped one after another in the same room, so their effects add up. For
    // place 2 these are cushion 1, cushion 2 and drawer 2, and the phone has to stay hidden
    // through the three taps.
    for (int other = 0; other < 4; ++other) {
        if (other == place) continue;
        tapNode(hider(other));
        EXPECT_FALSE(room.phone->isVisible()) << "revealed by the hider of place " << other;
    }
    tapNode(hider(place));
    EXPECT_TRUE(room.phone->isVisible());
}

// The last two cases show that the draw is reduced modulo 4 as an unsigned number: 6 gives 2, and
// 0xFFFFFFFF gives 3, where a signed reading would be -1.
INSTANTIATE_TEST_SUITE_P(Places, PhonePlaceTest,
                         ::testing::Values(PlaceCase{0, 0}, PlaceCase{1, 1}, PlaceCase{2, 2}, PlaceCase{3, 3},
                                           PlaceCase{6, 2}, PlaceCase{0xFFFFFFFFu, 3}));

TEST_F(Stage1Test, EveryPlaceComesUpFromTheSystemSource) {
    bool seen[4] = {};
    // Stops as soon as the four places have been seen. With an even draw, the chance of missing
    // one in 200 starts is about 4 * 0.75^200, so the limit ends a broken run without making a
    // good one flaky.
    for (int i = 0; i < 200 && !(seen[0] && seen[1] && seen[2] && seen[3]); ++i) {
        KZUtils::setRandomSource(nullptr);
        Stage1* s = startStage1();
        ASSERT_NE(s, nullptr);
        Stage1Room r(s);
        ASSERT_TRUE(r.complete());
        // The place is worked out from the phone's look, since no draw is scripted here. The
        // picture separates drawers from cushions, z-order 100 marks place 3, and x = 500 lies
        // between the cushion positions 440 and 584.
        bool inDrawer = r.phone->currentImage() == kPhoneInDrawer;
        int place = inDrawer ? (r.phone->getLocalZOrder() == 100 ? 3 : 2)
                             : (r.phone->getPositionX() < 500 ? 0 : 1);
        seen[place] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2] && seen[3]);
}

// --- drawers holding the phone

class PhoneDrawerTest : public Stage1Test, public ::testing::WithParamInterface<int> {};

TEST_P(PhoneDrawerTest, TappingTheOpenDrawerThatHoldsThePhoneClearsTheStage) {
    const int n = GetParam();
    // Drawer n corresponds to draw n + 1, so drawer 1 holds the phone at place 2.
    ASSERT_NE(play(n + 1), nullptr);
    tapNode(drawer(n));
    ASSERT_TRUE(openDrawer(n)->isVisible());
    // Drops the sound of the drawer opening, so the zero count below proves that the second tap
    // found the phone and did not close the drawer.
    audioEvents.clear();
    tapOpenDrawerBesideThePhone(n);
    EXPECT_FALSE(room.phone->isVisible());
    EXPECT_TRUE(openDrawer(n)->isVisible());
    EXPECT_EQ(clearOverlays().size(), 1u);
    EXPECT_EQ(effectsPlayed().front(), kFoundSound);
    EXPECT_EQ(countEffect(kDrawerSound), 0);
}

TEST_P(PhoneDrawerTest, PhoneTakesTheTapOverTheDrawerUnderIt) {
    const int n = GetParam();
    ASSERT_NE(play(n + 1), nullptr);
    tapNode(drawer(n));
    audioEvents.clear();
    tapNode(room.phone);
    EXPECT_EQ(clearOverlays().size(), 1u);
    EXPECT_EQ(countEffect(kFoundSound), 1);
    EXPECT_EQ(countEffect(kDrawerSound), 0);
}

TEST_P(PhoneDrawerTest, PhoneAndDrawerInQuickSuccessionShowOneOverlay) {
    const int n = GetParam();
    ASSERT_NE(play(n + 1), nullptr);
    tapNode(drawer(n));
    pine::Rect phoneBox = room.phone->getWorldBoundingBox();
    pine::Rect drawerBox = openDrawer(n)->getWorldBoundingBox();
    // Both taps inside one frame.
    for (pine::Vec2 p : {pine::Vec2{phoneBox.midX(), phoneBox.midY()}, pine::Vec2{drawerBox.minX() + 10, drawerBox.midY()}}) {
        touchDown(p);
        touchUp(p);
    }
    frames(2);
    EXPECT_EQ(clearOverlays().size(), 1u);
    EXPECT_EQ(countEffect(kFoundSound), 1);
}

TEST_P(PhoneDrawerTest, BothHandlersRunningStillShowOneOverlay) {
    const int n = GetParam();
    ASSERT_NE(play(n + 1), nullptr);
    tapNode(drawer(n));
    // Calls the handlers directly, so hit testing cannot filter out the second one. Drawer 1 runs
    // the phone's handler first and drawer 2 runs its own first, which covers both orders.
    if (n == 1) {
        stage->phoneBtnCallBack(room.phone);
        stage->drawerOpen1BtnCallBack(room.drawerOpen1);
    } else {
        stage->drawerOpen2BtnCallBack(room.drawerOpen2);
        stage->phoneBtnCallBack(room.phone);
    }
    frames(1);
    EXPECT_EQ(clearOverlays().size(), 1u);
    EXPECT_FALSE(room.phone->isVisible());
    // A second clear must not record progress twice.
    EXPECT_EQ(director()->settings().getInteger("UDKey_CurStage", 1), 2);
}

INSTANTIATE_TEST_SUITE_P(Drawers, PhoneDrawerTest, ::testing::Values(1, 2));

// --- empty drawers

class EmptyDrawerTest : public Stage1Test, public ::testing::WithParamInterface<int> {};

TEST_P(EmptyDrawerTest, TogglesOnEveryTapWithTheDrawerSoundEachTime) {
    const int n = GetParam();
    // Draw 0 puts the phone behind cushion 1, which leaves both drawers empty.
    ASSERT_NE(play(0), nullptr);
    for (int cycle = 1; cycle <= 3; ++cycle) {
        SCOPED_TRACE(cycle);
        tapNode(drawer(n));
        EXPECT_TRUE(openDrawer(n)->isVisible());
        // The closed drawer stays visible behind the open one and is merely disabled, so closing
        // needs to enable it again and hide the open picture.
        EXPECT_TRUE(drawer(n)->isVisible());
        EXPECT_FALSE(drawer(n)->isEnabled());
        // Each cycle adds two sounds: cycle 2 expects 3 after opening and 4 after closing, and
        // three cycles end at 6.
        EXPECT_EQ(countEffect(kDrawerSound), 2 * cycle - 1);

        tapNode(openDrawer(n));
        EXPECT_FALSE(openDrawer(n)->isVisible());
        EXPECT_TRUE(drawer(n)->isEnabled());
        EXPECT_EQ(countEffect(kDrawerSound), 2 * cycle);
    }
    EXPECT_EQ(effectsPlayed().size(), 6u);
    EXPECT_FALSE(room.phone->isVisible());
    EXPECT_TRUE(clearOverlays().empty());
    EXPECT_EQ(KZEnvironment::getInstance()->getCurSceneScreen(), 3001);
}

TEST_P(EmptyDrawerTest, AnOpenDrawerLeavesTheOtherAlone) {
    const int n = GetParam();
    const int other = 3 - n;
    ASSERT_NE(play(0), nullptr);
    tapNode(drawer(n));
    EXPECT_TRUE(drawer(other)->isEnabled());
    EXPECT_FALSE(openDrawer(other)->isVisible());
    tapNode(drawer(other));
    EXPECT_TRUE(openDrawer(n)->isVisible());
    EXPECT_TRUE(openDrawer(other)->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Drawers, EmptyDrawerTest, ::testing::Values(1, 2));

// --- cushions

struct CushionCase {
    int cushion;
    // The cases use draws 2 and 3, so the phone is in a drawer and cannot take the repeated taps
    // on the cushion.
    uint32_t draw;  // where the phone is
};

class CushionTest : public Stage1Test, public ::testing::WithParamInterface<CushionCase> {};

TEST_P(CushionTest, AKnockedCushionIsDisabledShowsItsSideAndTakesNoMoreTaps) {
    const int n = GetParam().cushion;
    ASSERT_NE(play(GetParam().draw), nullptr);
    pine::MenuItemImage* c = cushion(n);
    // The box is read before the tap because the picture changes with it. Later taps aim at both
    // the old and the new centre, so neither area may still respond.
    pine::Rect box = c->getWorldBoundingBox();
    tap({box.midX(), box.midY()});
    EXPECT_FALSE(c->isEnabled());
    EXPECT_TRUE(c->isVisible());
    EXPECT_EQ(c->currentImage(), kKnockedCushion);
    EXPECT_EQ(imageOf(c->getNormalImage()), kKnockedCushion);
    EXPECT_EQ(countEffect(kCushionSound), 1);

    pine::Rect knocked = c->getWorldBoundingBox();
    for (pine::Vec2 p : {pine::Vec2{knocked.midX(), knocked.midY()}, pine::Vec2{box.midX(), box.midY()}}) tap(p);
    EXPECT_EQ(countEffect(kCushionSound), 1);
    EXPECT_EQ(effectsPlayed().size(), 1u);
    EXPECT_EQ(c->currentImage(), kKnockedCushion);
    EXPECT_TRUE(cushion(3 - n)->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Cushions, CushionTest,
                         ::testing::Values(CushionCase{1, 2}, CushionCase{2, 2}, CushionCase{1, 3},
                                           CushionCase{2, 3}));

class PhoneBehindCushionTest : public Stage1Test, public ::testing::WithParamInterface<int> {};

TEST_P(PhoneBehindCushionTest, PhoneIsHiddenUntilItsCushionGoesThenTakesTapsThroughIt) {
    const int place = GetParam();
    ASSERT_NE(play(place), nullptr);
    pine::MenuItemImage* c = cushion(place + 1);
    EXPECT_FALSE(room.phone->isVisible());
    // A tap on the phone's spot lands on the cushion in front of it.
    pine::Rect phoneBox = room.phone->getWorldBoundingBox();
    tap({phoneBox.midX(), phoneBox.midY()});
    EXPECT_FALSE(c->isEnabled());
    EXPECT_TRUE(room.phone->isVisible());
    EXPECT_TRUE(clearOverlays().empty());

    // The knocked cushion lies over part of the phone and is drawn over it.
    pine::Rect shared = overlap(c->getWorldBoundingBox(), room.phone->getWorldBoundingBox());
    ASSERT_GT(shared.size.width, 0);
    ASSERT_GT(shared.size.height, 0);
    const auto& drawn = room.menu->getChildren();
    EXPECT_GT(std::find(drawn.begin(), drawn.end(), c), std::find(drawn.begin(), drawn.end(), room.phone));
    // The knocked cushion is drawn on top here but is disabled, so the touch has to pass through
    // it to the phone.
    tap({shared.midX(), shared.midY()});
    EXPECT_EQ(clearOverlays().size(), 1u);
    EXPECT_EQ(countEffect(kFoundSound), 1);
}

INSTANTIATE_TEST_SUITE_P(Places, PhoneBehindCushionTest, ::testing::Values(0, 1));

TEST_F(Stage1Test, AfterTheClearNothingInTheRoomAnswers) {
    ASSERT_NE(play(2), nullptr);
    tapNode(room.drawer1);
    tapNode(room.phone);
    ASSERT_EQ(clearOverlays().size(), 1u);
    audioEvents.clear();
    // These items would otherwise respond: the cushions and drawer 2 are unused, and drawer 1 is
    // still open. Silence and unchanged pictures show that the clear has cut off input to them.
    for (pine::MenuItemImage* item : {room.cushion1, room.cushion2, room.drawer2, room.drawerOpen1}) {
        pine::Rect box = item->getWorldBoundingBox();
        tap({box.minX() + 5, box.minY() + 5});
    }
    EXPECT_TRUE(effectsPlayed().empty());
    EXPECT_EQ(room.cushion1->currentImage(), kCushion);
    EXPECT_FALSE(room.drawerOpen2->isVisible());
    EXPECT_EQ(clearOverlays().size(), 1u);
}

}  // namespace
