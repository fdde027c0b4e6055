/*
 * Checks how a menu and its picture items claim touches, change picture, call back and fade. Each
 * test starts with a floor that logs the touches it gets and, above it, a room layer holding a
 * menu with one item, the drawer. Touches go in at scene points and the shared log tells who
 * answered: the floor writes at touch-down, an item when its callback runs. Tests that loop over
 * cases clear the log first, because the fixture lives on between cases.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/EventDispatcher.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"

using pine::Menu;
using pine::MenuItemImage;
using pine::Node;
using pine::Vec2;

namespace {

// The size matters to the touch points below: an item centred at (200, 300) covers x 140 to 260
// and y 275 to 325.
const std::string kNormal = "images/stage/game_hint_btn_n.png";      // 120 x 50
const std::string kSelected = "images/stage/game_hint_btn_s.png";
const std::string kDisabled = "images/stage/offer_btn_facebook_d.png";

}  // namespace

// A room layer holding a menu, over a floor that takes every touch nobody claims.
class MenuTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        runEmptyScene();
        buildRoom();
    }

    void buildRoom() {
        // Added before the room, so the room is drawn above it and its menu gets the first say on
        // a touch.
        Node* floor = Node::create();
        floor->setContentSize({720, 1280});
        scene()->addChild(floor);
        auto* l = pine::TouchListener::create();
        l->setSwallowTouches(true);
        // Claims without looking at the position. A touch claimed by the menu goes no further, so
        // a log of just "drawer" also proves that the touch stopped there.
        l->onTouchBegan = [this](const pine::Touch&) {
            log.push_back("floor");
            return true;
        };
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, floor);

        room = pine::Layer::create();
        scene()->addChild(room);
        menu = Menu::create();
        room->addChild(menu);
        drawer = addItem("drawer", {200, 300});
    }

    // Puts an item that logs its own name into the current menu. The name is captured by value
    // because the callback runs after this call has returned. The null check is an EXPECT, as
    // ASSERT cannot be used in a function that returns a value.
    MenuItemImage* addItem(const std::string& name, Vec2 at, int z = 0) {
        MenuItemImage* item = MenuItemImage::create(kNormal, kSelected, [this, name](pine::Ref*) {
            log.push_back(name);
        });
        EXPECT_NE(item, nullptr);
        item->setPosition(at);
        menu->addChild(item, z);
        return item;
    }

    pine::Layer* room = nullptr;
    Menu* menu = nullptr;
    MenuItemImage* drawer = nullptr;
    std::vector<std::string> log;
};

TEST_F(MenuTest, ItemImageTakesTheSizeOfItsNormalPicture) {
    EXPECT_EQ(drawer->getContentSize(), pine::Size(120, 50));
    EXPECT_EQ(drawer->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(drawer->currentImage(), kNormal);
    EXPECT_EQ(MenuItemImage::create("images/no_such_button.png", kSelected), nullptr);
    EXPECT_EQ(MenuItemImage::create(kNormal, "images/no_such_button.png"), nullptr);
}

TEST_F(MenuTest, ClaimsATouchOnlyOnAnItemThatCanBeTapped) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        Vec2 at;
        std::vector<std::string> expected;
    };
    // The points probe the edges of the box: (259, 276) is one unit inside the right and bottom
    // edges, (261, 300) one unit past the right edge. With the room at x 100 the drawer covers x
    // 240 to 360, so (300, 300) hits it and (200, 300) falls through to the floor.
    const Case cases[] = {
        {"enabled and visible", [] {}, {200, 300}, {"drawer"}},
        {"near its corner", [] {}, {259, 276}, {"drawer"}},
        {"beside it", [] {}, {261, 300}, {"floor"}},
        {"item hidden", [this] { drawer->setVisible(false); }, {200, 300}, {"floor"}},
        {"item disabled", [this] { drawer->setEnabled(false); }, {200, 300}, {"floor"}},
        {"menu hidden", [this] { menu->setVisible(false); }, {200, 300}, {"floor"}},
        {"room layer hidden", [this] { room->setVisible(false); }, {200, 300}, {"floor"}},
        {"menu disabled", [this] { menu->setEnabled(false); }, {200, 300}, {"floor"}},
        // Only visibility counts: a shown room still fading in is already live.
        {"room shown but transparent", [this] { room->setOpacity(0); }, {200, 300}, {"drawer"}},
        {"menu moved with its layer",
         [this] { room->setPosition(100, 0); }, {300, 300}, {"drawer"}},
        {"old place of a moved menu", [this] { room->setPosition(100, 0); }, {200, 300}, {"floor"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // Undoes what the last case arranged; a case that changes another property needs its own
        // reset here.
        drawer->setVisible(true);
        drawer->setEnabled(true);
        menu->setVisible(true);
        menu->setEnabled(true);
        room->setVisible(true);
        room->setOpacity(255);
        room->setPosition(0, 0);
        c.arrange();
        tap(c.at);
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(MenuTest, RoomBecomesTappableWhenItIsShown) {
    room->setVisible(false);
    tap({200, 300});
    room->setVisible(true);
    tap({200, 300});
    EXPECT_EQ(log, (std::vector<std::string>{"floor", "drawer"}));
}

TEST_F(MenuTest, ItemDrawnOnTopWinsWhereItemsOverlap) {
    struct Case {
        const char* name;
        int zDrawer, zPhone;
        std::string expected;
    };
    const Case cases[] = {{"added later wins", 0, 0, "phone"}, {"higher z wins", 1, 0, "drawer"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // This also takes out the fixture's drawer, so the member must point at a new item before
        // it is used again.
        menu->removeAllChildren();
        drawer = addItem("drawer", {200, 300}, c.zDrawer);
        addItem("phone", {220, 310}, c.zPhone);
        // The two boxes overlap in x 160 to 260 and y 285 to 325, so this point lies in both and
        // the drawing order alone decides.
        tap({210, 305});
        EXPECT_EQ(log, (std::vector<std::string>{c.expected}));
    }
}

// The item under the finger at release gets the call, and it need not be the one first pressed:
// sliding from the drawer to (500, 300) activates the phone, whose box spans x 440 to 560.
TEST_F(MenuTest, ItemIsSelectedWhileHeldAndActivatedOnlyWhenReleasedOnIt) {
    MenuItemImage* phone = addItem("phone", {500, 300});
    struct Step {
        Vec2 to;
        std::string drawerImage;
    };
    struct Case {
        const char* name;
        std::vector<Step> moves;
        Vec2 end;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"held still", {{{205, 305}, kSelected}}, {205, 305}, {"drawer"}},
        {"slides off and ends outside", {{{400, 700}, kNormal}}, {400, 700}, {}},
        {"slides off and back", {{{400, 700}, kNormal}, {{210, 290}, kSelected}}, {210, 290}, {"drawer"}},
        {"slides onto another item", {{{500, 300}, kNormal}}, {500, 300}, {"phone"}},
        {"ends outside without moving", {}, {600, 900}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        EXPECT_EQ(drawer->currentImage(), kNormal);
        touchDown({200, 300});
        EXPECT_TRUE(drawer->isSelected());
        EXPECT_EQ(drawer->currentImage(), kSelected);
        EXPECT_TRUE(log.empty()) << "activated on touch-down";
        for (const Step& s : c.moves) {
            touchMove(s.to);
            EXPECT_EQ(drawer->currentImage(), s.drawerImage);
        }
        touchUp(c.end);
        EXPECT_EQ(log, c.expected);
        EXPECT_EQ(drawer->currentImage(), kNormal);
        EXPECT_EQ(phone->currentImage(), kNormal);
        EXPECT_FALSE(drawer->isSelected());
    }
}

TEST_F(MenuTest, PictureShownFollowsTheItemsState) {
    struct Case {
        const char* name;
        bool withDisabledPicture;
        bool enabled;
        bool held;
        std::string expected;
    };
    const Case cases[] = {
        {"enabled", true, true, false, kNormal},
        {"held", true, true, true, kSelected},
        {"disabled, with a disabled picture", true, false, false, kDisabled},
        {"disabled, without one", false, false, false, kNormal},
        {"disabled while held, with a disabled picture", true, false, true, kDisabled},
        {"disabled while held, without one", false, false, true, kNormal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears (200, 300), where the drawer or the last case's item stands, so that only the new
        // item can answer there.
        menu->removeAllChildren();
        log.clear();
        MenuItemImage* item =
            c.withDisabledPicture
                ? MenuItemImage::create(kNormal, kSelected, kDisabled, [this](pine::Ref*) { log.push_back("hit"); })
                : MenuItemImage::create(kNormal, kSelected, [this](pine::Ref*) { log.push_back("hit"); });
        ASSERT_NE(item, nullptr);
        item->setPosition(200, 300);
        menu->addChild(item);
        // The press comes before the item is disabled. The other way round the touch would pass to
        // the floor, which logs too, and the count below would be 1 instead of 0.
        if (c.held) touchDown({200, 300});
        item->setEnabled(c.enabled);
        EXPECT_EQ(item->currentImage(), c.expected);
        if (c.held) touchUp({200, 300});
        // A disabled item is never activated, even by a touch that began while it was enabled.
        EXPECT_EQ(log.size(), c.enabled && c.held ? 1u : 0u);
        EXPECT_EQ(item->currentImage(), c.enabled ? kNormal : c.expected);
    }
}

TEST_F(MenuTest, CallbackMayTearDownTheMenuOrTheScene) {
    struct Case {
        const char* name;
        std::function<void()> inCallback;
    };
    const Case cases[] = {
        {"removes its own item", [this] { drawer->removeFromParent(); }},
        {"removes the menu", [this] { menu->removeFromParent(); }},
        {"disables the menu", [this] { menu->setEnabled(false); }},
        {"replaces the scene", [this] { director()->replaceScene(pine::Scene::create()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        int calls = 0;
        // The sender is checked and the call counted before the teardown runs, as the drawer may
        // be gone once its removal has taken effect.
        drawer->setCallback([&](pine::Ref* sender) {
            EXPECT_EQ(sender, drawer);
            ++calls;
            c.inCallback();
        });
        tap({200, 300});
        // A scene change waits for a frame to take effect, so the second tap must come after
        // these.
        frames(2);
        EXPECT_EQ(calls, 1);
        // Nothing is left that answers on the spot.
        tap({200, 300});
        EXPECT_EQ(calls, 1);

        // Gives the next case a new scene and room. The frame lets that scene enter before
        // buildRoom fills it.
        director()->replaceScene(pine::Scene::create());
        frames(1);
        buildRoom();
    }
}

TEST_F(MenuTest, ItemsAndWhatTheyHoldFadeWithTheRoom) {
    // Cascading is turned on for the room alone. That the grip, three levels down, follows shows
    // that the menu and the item pass opacity on without being told to.
    room->setCascadeOpacityEnabled(true);
    room->setOpacity(0);
    Node* grip = Node::create();
    drawer->addChild(grip);
    EXPECT_EQ(drawer->getDisplayedOpacity(), 0);
    EXPECT_EQ(grip->getDisplayedOpacity(), 0);

    // 102 of 255 is 0.4, and as the nodes below are opaque themselves, each displays exactly 102.
    room->setOpacity(102);
    EXPECT_EQ(menu->getDisplayedOpacity(), 102);
    EXPECT_EQ(drawer->getDisplayedOpacity(), 102);
    EXPECT_EQ(grip->getDisplayedOpacity(), 102);
    // Their own opacity stays theirs.
    EXPECT_EQ(drawer->getOpacity(), 255);

    // An item added to a menu already half faded arrives half faded.
    MenuItemImage* late = addItem("late", {400, 300});
    EXPECT_EQ(late->getDisplayedOpacity(), 102);

    room->setOpacity(255);
    EXPECT_EQ(drawer->getDisplayedOpacity(), 255);
    EXPECT_EQ(late->getDisplayedOpacity(), 255);
}
