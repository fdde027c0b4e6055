/*
 * Plays the life of a held item on a running stage: picked up into the slot, refused when another
 * is already held, dragged, dropped, cancelled and used up. SetUp starts Stage 2 and looks up the
 * nodes the tests touch; holdLadder brings a test to the point where the ladder is held and the
 * panel closed. Results are read from the stage's held item and dragging flag, from the item's
 * position, and from the screen id, which is 3002 while the stage takes input and 123123 while it
 * is busy.
 */
#include <gtest/gtest.h>

#include "stages/Stage2.h"
#include "StageFixture.h"
#include "engine/MenuItem.h"

namespace {

constexpr const char* kLadder = "images/stage/stage2/stage2_ladder.png";
constexpr const char* kUmbrellaOut = "images/stage/stage2/stage2_umbrella_out.png";
constexpr int kStage2Screen = 3002;
constexpr int kBusyScreen = 123123;
// Held by its centre over the shelf area, the drop target at (110, 570), 230 x 400.
constexpr pine::Vec2 kOverShelf{225, 770};

}  // namespace

// The one-item rule and the drag of the held item, played on Stage 2: the ladder
// and the umbrella are its items, the shelf area its only drop target.
class ItemProtocolTest : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        stage = startStage<Stage2>(2);
        ASSERT_NE(stage, nullptr);
        ladder = dynamic_cast<pine::MenuItemImage*>(nodeShowing(kLadder));
        // Both closed drawers show the same image, so the last argument tells them apart: 0 for
        // the first match, 1 for the second.
        drawer1 = nodeShowing("images/stage/stage1/stage1_drawer.png", 0);
        drawer2 = nodeShowing("images/stage/stage1/stage1_drawer.png", 1);
        drawerOpen1 = nodeShowing("images/stage/stage1/stage1_drawer_open.png", 0);
        umbrellaInDrawer = nodeShowing("images/stage/stage2/stage2_umbrella_in.png");
        son = nodeShowing("images/stage/stage2/stage2_son_back.png");
        // A fatal check, so the test bodies can use these nodes without testing them for null
        // again.
        ASSERT_TRUE(ladder && drawer1 && drawer2 && drawerOpen1 && umbrellaInDrawer && son);
    }

    // Asked of the stage each time, because the held item becomes null once it is used.
    pine::Sprite* held() const { return stage->getHeldItem(); }
    bool dragging() const { return stage->isDragging(); }

    // Holding the ladder, the panel closed.
    void holdLadder() {
        takeItem(ladder);
        ASSERT_NE(held(), nullptr);
        // The screen id is back at the stage's own, which shows that the panel was closed and no
        // longer keeps the stage busy.
        ASSERT_EQ(screen(), kStage2Screen);
    }

    // Nothing reacted: the son stays out of sight and the stage takes input.
    void expectNoReaction() const {
        EXPECT_FALSE(son->isVisible());
        EXPECT_EQ(screen(), kStage2Screen);
        EXPECT_TRUE(stage->isInputEnabled());
    }

    Stage2* stage = nullptr;
    pine::MenuItemImage* ladder = nullptr;
    pine::Node* drawer1 = nullptr;
    pine::Node* drawer2 = nullptr;
    pine::Node* drawerOpen1 = nullptr;
    pine::Node* umbrellaInDrawer = nullptr;
    pine::Node* son = nullptr;
};

TEST_F(ItemProtocolTest, PickedUpItemSitsInTheSlotBelowItsPanel) {
    tap(centreOf(ladder));

    EXPECT_FALSE(ladder->isVisible());
    pine::Sprite* item = held();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->currentImage(), kLadder);
    EXPECT_TRUE(isAt(item, kSlot));
    EXPECT_FLOAT_EQ(item->getScale(), 0.6f);
    EXPECT_EQ(item->getTag(), 0);
    EXPECT_EQ(item->getParent(), stage);
    // One below the panel's 1000, so the panel is drawn over the item in the slot.
    EXPECT_EQ(item->getLocalZOrder(), 999);

    StageGetItemLayer* panel = stage->getItemLayer();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getParent(), stage);
    EXPECT_EQ(panel->getLocalZOrder(), 1000);
    EXPECT_EQ(screen(), kBusyScreen);
    EXPECT_FALSE(stage->isInputEnabled());

    tapImage(kDoneButton);
    EXPECT_EQ(stage->getItemLayer(), nullptr);
    EXPECT_EQ(screen(), kStage2Screen);
    EXPECT_TRUE(stage->isInputEnabled());
}

TEST_F(ItemProtocolTest, SecondItemShowsTheWarningAndLeavesBothWhereTheyWere) {
    holdLadder();
    pine::Sprite* first = held();
    // The umbrella lies in the second drawer, which has to be opened before it can be tapped.
    tap(centreOf(drawer2));
    tap(centreOf(umbrellaInDrawer));

    StageGetItemLayer* warning = stage->getItemLayer();
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->getLocalZOrder(), 1000);
    EXPECT_NE(findByText(kWarningText), nullptr);
    EXPECT_EQ(screen(), kBusyScreen);
    EXPECT_TRUE(umbrellaInDrawer->isVisibleInTree());

    EXPECT_EQ(held(), first);
    EXPECT_EQ(first->currentImage(), kLadder);
    EXPECT_TRUE(isAt(first, kSlot));
    EXPECT_FLOAT_EQ(first->getScale(), 0.6f);
    EXPECT_EQ(first->getTag(), 0);
    // The umbrella has its own picture for when it is out of the drawer; no node showing it means
    // that no second item was made.
    EXPECT_TRUE(nodesShowing(kUmbrellaOut).empty());

    tapImage(kDoneButton);
    EXPECT_EQ(screen(), kStage2Screen);
    EXPECT_EQ(held(), first);
}

TEST_F(ItemProtocolTest, DropOutsideEveryTargetReturnsTheItemAndKeepsTheStageEnabled) {
    holdLadder();
    // The held ladder is 48 x 162; the shelf area spans x 110-340, y 570-970.
    const pine::Vec2 drops[] = {
        {600, 300},   // open floor
        {370, 770},   // just right of the area
        {225, 480},   // just below it
        {100, 1200},  // above the shelf
        kSlot,        // back onto the slot
    };
    for (pine::Vec2 drop : drops) {
        SCOPED_TRACE(::testing::Message() << "dropped at (" << drop.x << ", " << drop.y << ")");
        // The same item is dropped in every pass, so each drop relies on the previous one having
        // returned it to the slot.
        dropHeldItemAt(drop);
        EXPECT_TRUE(isAt(held(), kSlot));
        EXPECT_FALSE(dragging());
        expectNoReaction();
    }
    // Opening a drawer proves by an actual tap that the stage still reacts.
    tap(centreOf(drawer1));
    EXPECT_TRUE(drawerOpen1->isVisible());
}

TEST_F(ItemProtocolTest, TouchBeginningOutsideTheHeldItemNeverDrags) {
    holdLadder();
    // The slot's centre is (360, 86), so the 48 x 162 item covers x 336 to 384 and y 5 to 167; the
    // first three points miss it by 5 or 6.
    const pine::Vec2 starts[] = {
        {330, 86},   // left of the 336-384 box
        {390, 86},   // right of it
        {360, 172},  // above its top at 167
        {600, 300},  // the room
    };
    for (pine::Vec2 start : starts) {
        SCOPED_TRACE(::testing::Message() << "began at (" << start.x << ", " << start.y << ")");
        touchDown(start);
        EXPECT_FALSE(dragging());
        // The finger goes below the target by the drag lift, so an item that was wrongly carried
        // along would end up right over the shelf and be used there.
        touchMove({kOverShelf.x, kOverShelf.y - kDragLift});
        EXPECT_TRUE(isAt(held(), kSlot));
        touchUp({kOverShelf.x, kOverShelf.y - kDragLift});
        EXPECT_TRUE(isAt(held(), kSlot));
        expectNoReaction();
    }
}

TEST_F(ItemProtocolTest, DraggedItemFollowsSeventyPointsAboveTheFinger) {
    holdLadder();
    touchDown(kSlot);
    EXPECT_TRUE(dragging());
    // The lift applies as soon as the finger is down, before any move: 86 + 70 = 156.
    EXPECT_TRUE(isAt(held(), {360, 156}));
    // The second point carries the item's centre to y 1270 and its top past the 1280 high screen,
    // so the position is not held back at the edge.
    const pine::Vec2 path[] = {{500, 400}, {100, 1200}, {650, 20}};
    for (pine::Vec2 finger : path) {
        touchMove(finger);
        EXPECT_TRUE(isAt(held(), {finger.x, finger.y + 70}));
    }
    touchUp({650, 20});
    EXPECT_FALSE(dragging());
    EXPECT_TRUE(isAt(held(), kSlot));
}

TEST_F(ItemProtocolTest, DragCutShortByDisablingEndsInTheSlot) {
    holdLadder();
    pine::Vec2 finger{kOverShelf.x, kOverShelf.y - kDragLift};
    touchDown(kSlot);
    touchMove(finger);
    ASSERT_TRUE(isAt(held(), kOverShelf));

    // Disabled in the middle of a drag: later moves are ignored and the item stays where it was,
    // but the release must still end the drag and bring it back.
    stage->buttonDisable();
    touchMove({finger.x + 50, finger.y});
    EXPECT_TRUE(isAt(held(), kOverShelf));
    touchUp(finger);  // over the shelf, but the stage is busy: no reaction
    EXPECT_FALSE(dragging());
    EXPECT_TRUE(isAt(held(), kSlot));
    EXPECT_FALSE(son->isVisible());
    // An unfinished drag does not put the ladder back into the room; it is still held.
    EXPECT_FALSE(ladder->isVisible());

    stage->buttonEnable();
    // Begins away from the slot, so the item would move here only if the earlier drag had left
    // something behind.
    touchDown({600, 300});
    touchMove(finger);
    EXPECT_TRUE(isAt(held(), kSlot));
    touchUp(finger);
    expectNoReaction();
}

TEST_F(ItemProtocolTest, DropOnTheTargetEndsTheDragAndUsesTheItem) {
    holdLadder();
    // Fetched before the drop, since the stage no longer gives it out afterwards.
    pine::Sprite* item = held();
    dropHeldItemAt(kOverShelf);
    EXPECT_FALSE(dragging());
    EXPECT_EQ(held(), nullptr);
    EXPECT_FALSE(item->isVisible());
    EXPECT_EQ(screen(), kBusyScreen);
}

TEST_F(ItemProtocolTest, UsedItemIsHiddenEmptiedAndForgotten) {
    holdLadder();
    pine::Sprite* item = held();
    // The item has no children of its own, so one is added to make the emptying visible.
    item->addChild(pine::Sprite::create(kUmbrellaOut));
    ASSERT_EQ(item->getChildrenCount(), 1u);

    stage->usedItem();
    EXPECT_EQ(held(), nullptr);
    EXPECT_FALSE(item->isVisible());
    EXPECT_EQ(item->getChildrenCount(), 0u);
    // Hidden but still attached to the stage, which is why its position can be checked further
    // down.
    EXPECT_EQ(item->getParent(), stage);

    // Nothing is held: the slot does not drag and the next item is taken normally.
    touchDown(kSlot);
    touchMove({600, 300});
    touchUp({600, 300});
    EXPECT_TRUE(isAt(item, kSlot));
    tap(centreOf(drawer2));
    tap(centreOf(umbrellaInDrawer));
    EXPECT_EQ(findByText(kWarningText), nullptr);
    EXPECT_NE(findByText("아이템 획득"), nullptr);
    ASSERT_NE(held(), nullptr);
    EXPECT_EQ(held()->currentImage(), kUmbrellaOut);
    EXPECT_EQ(held()->getTag(), 1);
    EXPECT_FALSE(umbrellaInDrawer->isVisible());
}

TEST_F(ItemProtocolTest, CancelledDragEndsInTheSlotWithoutAReaction) {
    holdLadder();
    pine::EventDispatcher* events = director()->getEventDispatcher();
    const int finger = 1000;  // apart from the fixture's own touches
    pine::Vec2 overShelf{kOverShelf.x, kOverShelf.y - kDragLift};
    // Sent to the dispatcher directly, so that the touch can end in touchCancelled instead of a
    // release.
    events->touchBegan({finger, kSlot, kSlot, kSlot});
    events->touchMoved({finger, overShelf, kSlot, kSlot});
    ASSERT_TRUE(dragging());
    // Cancelled right over the shelf, where a release would have used the item.
    events->touchCancelled({finger, overShelf, overShelf, kSlot});  // e.g. a call comes in

    EXPECT_FALSE(dragging());
    EXPECT_TRUE(isAt(held(), kSlot));
    expectNoReaction();
    // The next touch, begun in the room, does not carry the item along.
    touchDown({600, 300});
    touchMove(overShelf);
    EXPECT_TRUE(isAt(held(), kSlot));
    touchUp(overShelf);
    EXPECT_TRUE(isAt(held(), kSlot));
    expectNoReaction();
}
