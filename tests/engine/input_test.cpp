/*
 * Sends touches, key presses and window sizes into the engine and checks who hears them and where
 * they land. Pads, square nodes that log what their listener receives, are built under a scene; a
 * simulated touch then goes through the fixture or straight to the dispatcher, and the shared log
 * is compared with the expected order. Tests that try several rows clear the log and empty the
 * scene in between, because both outlive a row. The last tests leave the dispatcher aside and
 * check how a view turns window points into design points and how the director and its view agree
 * on sizes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/EventDispatcher.h"
#include "engine/GLView.h"
#include "engine/Layer.h"
#include "engine/Node.h"

using pine::KeyCode;
using pine::Node;
using pine::Touch;
using pine::TouchListener;
using pine::Vec2;

namespace {

// A square node whose listener writes what it hears into a shared log, "B began".
struct Pad {
    // Both are plain pointers, so a test that takes the node out of the tree and uses it again
    // must hold it in a RefPtr first.
    Node* node;
    TouchListener* listener;
};

}  // namespace

class InputTest : public EngineFixture {
protected:
    // Pads need a running scene to hang from, since a listener outside the running scene hears
    // nothing.
    void SetUp() override {
        EngineFixture::SetUp();
        runEmptyScene();
    }

    // A 100x100 pad at `origin` that claims touches inside it (when `claims`).
    Pad addPad(Node* parent, const std::string& name, Vec2 origin, int z, bool swallow, bool claims = true) {
        Node* node = Node::create();
        node->setContentSize({100, 100});
        node->setPosition(origin);
        parent->addChild(node, z);
        auto* l = TouchListener::create();
        l->setSwallowTouches(swallow);
        // Name, node and claims are captured by value because the callback outlives this call. The
        // return value is the claim: true binds the touch to this listener, which then gets its
        // moves and its end. The entry is logged before the decision, so a pad that declines still
        // shows that it was asked.
        l->onTouchBegan = [this, name, node, claims](const Touch& t) {
            log.push_back(name + " began");
            // The box is in world space, like the touch, so a pad inside a moved parent is still
            // hit where it lies. With claims false the box is not consulted and the pad declines
            // wherever the touch falls.
            return claims && node->getWorldBoundingBox().containsPoint(t.location);
        };
        l->onTouchMoved = [this, name](const Touch&) { log.push_back(name + " moved"); };
        l->onTouchEnded = [this, name](const Touch&) { log.push_back(name + " ended"); };
        // Tying the listener to the node lets the node's place in the tree decide when it is
        // asked, so the pad needs no priority number.
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, node);
        return {node, l};
    }

    // Plays one whole touch: a begin, one move and an end. It drifts by a single point per step,
    // so a touch that starts well inside a pad also ends there.
    void dragAcross(Vec2 p) {
        touchDown(p);
        touchMove({p.x + 1, p.y + 1});
        touchUp({p.x + 2, p.y + 2});
    }

    // Pads of one test append to the same list, so it records the order between listeners as well
    // as what each one heard.
    std::vector<std::string> log;
};

// Pad A covers 100 to 200 on both axes and B covers 150 to 250, so the touch at 175 lies in both.
// The begin goes from the topmost pad down and stops at the first one that both claims and
// swallows; the move and the end go to those that claimed. At equal z the later child is on top,
// which is why B is asked first in each row except the second.
TEST_F(InputTest, TopmostListenerIsAskedFirstAndSwallowingDecidesWhoElseHears) {
    struct Case {
        const char* name;
        int zA, zB;  // A is added first, B second
        bool swallowA, swallowB;
        bool claimsA, claimsB;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"later sibling on top swallows", 0, 0, true, true, true, true,
         {"B began", "B moved", "B ended"}},
        {"higher z on top though added first", 1, 0, true, true, true, true,
         {"A began", "A moved", "A ended"}},
        {"top declines: the one below gets it", 0, 0, true, true, true, false,
         {"B began", "A began", "A moved", "A ended"}},
        {"top claims without swallowing: both hear", 0, 0, true, false, true, true,
         {"B began", "A began", "B moved", "A moved", "B ended", "A ended"}},
        {"nobody claims: nobody hears more", 0, 0, true, true, false, false, {"B began", "A began"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // Pads left from the row before would overlap the new ones and write into this row's log.
        scene()->removeAllChildren();
        addPad(scene(), "A", {100, 100}, c.zA, c.swallowA, c.claimsA);
        addPad(scene(), "B", {150, 150}, c.zB, c.swallowB, c.claimsB);
        dragAcross({175, 175});
        EXPECT_EQ(log, c.expected);
    }
}

// The parent covers 0 to 100 and the child 10 to 110, so (50, 50) is inside both. Both swallow, so
// only the pad that is asked first leaves a trace.
TEST_F(InputTest, DrawingOrderThroughTheTreeDecidesPriority) {
    struct Case {
        const char* name;
        int childZ;
        std::vector<std::string> expected;
    };
    // A child drawn under its parent (negative z) is asked after it.
    const Case cases[] = {{"child above its parent", 0, {"child began", "child ended"}},
                          {"child below its parent", -1, {"parent began", "parent ended"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        scene()->removeAllChildren();
        Pad parent = addPad(scene(), "parent", {0, 0}, 0, true);
        addPad(parent.node, "child", {10, 10}, c.childZ, true);
        tap({50, 50});
        EXPECT_EQ(log, c.expected);
    }

    // A later branch of the tree lies over everything in an earlier one.
    log.clear();
    scene()->removeAllChildren();
    Node* lower = Node::create();
    Node* upper = Node::create();
    scene()->addChild(lower, 0);
    scene()->addChild(upper, 1);
    // A z value ranks a node among its siblings only. This pad has z 100, but inside the branch at
    // z 0, so the pad with z 0 in the branch at z 1 is still asked before it.
    addPad(lower, "deep", {0, 0}, 100, true);
    addPad(upper, "shallow", {0, 0}, 0, true);
    tap({50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"shallow began", "shallow ended"}));
}

// B starts at x = 200, so a touch at 50 misses it. As the later sibling it is asked first and logs
// that, but swallowing takes effect only with a claim, so the touch goes on to A.
TEST_F(InputTest, TouchesOutsideAClaimingPadPassThrough) {
    addPad(scene(), "A", {0, 0}, 0, true);
    addPad(scene(), "B", {200, 0}, 0, true);
    tap({50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"B began", "A began", "A ended"}));
}

// Each row silences the pad in its own way, taps to see that the log stays empty, puts the node
// back if it has left, and taps again. Only removal without clean-up keeps the listener
// registered, so that is the one row that hears the second tap.
TEST_F(InputTest, ListenersOutsideTheRunningSceneHearNothing) {
    struct Case {
        const char* name;
        std::function<void(Pad&)> sendAway;
        bool hearsAfterComingBack;
    };
    const Case cases[] = {
        {"removed with clean-up", [](Pad& p) { p.node->removeFromParent(true); }, false},
        {"removed without clean-up", [](Pad& p) { p.node->removeFromParent(false); }, true},
        {"listener disabled", [](Pad& p) { p.listener->setEnabled(false); }, false},
        {"listener removed",
         [](Pad& p) { pine::Director::getInstance()->getEventDispatcher()->removeEventListener(p.listener); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        scene()->removeAllChildren();
        Pad pad = addPad(scene(), "pad", {0, 0}, 0, true);
        // Holds the node while it has no parent. Without this the rows that remove it would free
        // it, and the addChild further down would use a dead pointer.
        pine::RefPtr<Node> keep(pad.node);
        c.sendAway(pad);
        tap({50, 50});
        EXPECT_TRUE(log.empty());
        // The rows that act on the listener alone leave the node in the scene, and it must not be
        // added a second time.
        if (!pad.node->getParent()) scene()->addChild(pad.node);
        tap({50, 50});
        if (c.hearsAfterComingBack) {
            EXPECT_EQ(log, (std::vector<std::string>{"pad began", "pad ended"}));
        } else {
            EXPECT_TRUE(log.empty());
        }
    }

    // A scene that is not running is deaf.
    log.clear();
    // This scene is never handed to the director. The pad still in the running scene from the last
    // row has lost its listener, so the empty log speaks for this pad as well.
    pine::Scene* other = pine::Scene::create();
    addPad(other, "elsewhere", {0, 0}, 0, true);
    tap({50, 50});
    EXPECT_TRUE(log.empty());
}

// Claims are settled when the touch begins. The late pad lies above A and would be asked first
// about a new touch, but the move and the end follow the recorded claims, so it logs nothing.
TEST_F(InputTest, TouchEndGoesOnlyToTheListenersThatClaimedIt) {
    addPad(scene(), "A", {0, 0}, 0, true);
    touchDown({50, 50});
    // A pad that arrives mid-touch did not claim it.
    addPad(scene(), "late", {0, 0}, 0, true);
    touchMove({60, 60});
    touchUp({60, 60});
    EXPECT_EQ(log, (std::vector<std::string>{"A began", "A moved", "A ended"}));
}

TEST_F(InputTest, AReusedTouchIdStartsAfresh) {
    // Devices number fingers from 0 again for every touch.
    Pad pad = addPad(scene(), "pad", {0, 0}, 0, true);
    pine::RefPtr<Node> keep(pad.node);
    pine::EventDispatcher* events = director()->getEventDispatcher();
    // The touches are built by hand and sent straight to the dispatcher so that both of them carry
    // the id 0.
    events->touchBegan({0, {50, 50}, {50, 50}, {50, 50}});
    // The pad leaves mid-touch and misses the end of it.
    pad.node->removeFromParent(false);
    events->touchEnded({0, {50, 50}, {50, 50}, {50, 50}});
    scene()->addChild(pad.node);
    // The next touch begins outside the pad: the pad declines it and hears no more of it.
    events->touchBegan({0, {500, 500}, {500, 500}, {500, 500}});
    events->touchMoved({0, {510, 510}, {500, 500}, {500, 500}});
    events->touchEnded({0, {510, 510}, {510, 510}, {500, 500}});
    // The second entry is the pad being asked about (500, 500), outside its 100 by 100 box, and
    // saying no. A claim left over from the first touch would show here as a move and an end.
    EXPECT_EQ(log, (std::vector<std::string>{"pad began", "pad began"}));
}

TEST_F(InputTest, ListenerMayRemoveItsNodeWhileHandlingATouch) {
    // Neither pad swallows, so if A is missing from the log, its removal is the reason and not B
    // stopping the touch.
    Pad a = addPad(scene(), "A", {0, 0}, 0, false);
    Pad b = addPad(scene(), "B", {0, 0}, 0, false);
    // B, asked first, removes A before A is asked.
    b.listener->onTouchBegan = [&](const Touch&) {
        log.push_back("B began");
        a.node->removeFromParent();
        return true;
    };
    b.listener->onTouchEnded = [&](const Touch&) {
        log.push_back("B ended");
        // Removes the node whose own listener is running this callback, so the dispatcher has to
        // keep the listener usable until the call returns.
        b.node->removeFromParent();
    };
    tap({50, 50});
    // The counts are read a full frame later, which leaves the dispatcher free to tidy its list
    // after the touch has been handled.
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"B began", "B ended"}));
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
    EXPECT_EQ(director()->getEventDispatcher()->listenerCount(), 0u);
}

// --- keyboard

TEST_F(InputTest, BackKeyReachesAKeyboardListenerAsCodeSix) {
    // Pins the number at compile time; the checks below then show that the same number arrives
    // through the dispatcher for both press and release.
    static_assert(static_cast<int>(KeyCode::Back) == 6);
    Node* layer = pine::Layer::create();
    scene()->addChild(layer);
    std::vector<int> released;
    std::vector<int> pressed;
    auto* keys = pine::KeyboardListener::create();
    keys->onKeyReleased = [&](KeyCode k) { released.push_back(static_cast<int>(k)); };
    keys->onKeyPressed = [&](KeyCode k) { pressed.push_back(static_cast<int>(k)); };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, layer);

    pressBack();
    EXPECT_EQ(pressed, (std::vector<int>{6}));
    EXPECT_EQ(released, (std::vector<int>{6}));

    // Once the layer leaves the scene the key goes nowhere.
    layer->removeFromParent();
    pressBack();
    EXPECT_EQ(released.size(), 1u);
}

TEST_F(InputTest, KeyboardListenersDoNotHearTouchesNorTouchListenersKeys) {
    // Both listeners hang on the same node, so their place in the tree cannot explain who hears
    // what: only the kind of event decides. The tap adds two log entries and no key, the back key
    // one count and no log entry.
    Pad pad = addPad(scene(), "pad", {0, 0}, 0, true);
    int keysHeard = 0;
    auto* keys = pine::KeyboardListener::create();
    keys->onKeyReleased = [&](KeyCode) { ++keysHeard; };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, pad.node);
    tap({50, 50});
    pressBack();
    EXPECT_EQ(keysHeard, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"pad began", "pad ended"}));
}

// --- window to design coordinates

TEST_F(InputTest, ShowAllMapsTheWindowOntoTheDesignArea) {
    // The scale is the smaller of the two ratios of window to design, the picture is centred, and
    // y is turned upside down. At 1080x1920 the scale is 1.5, so the button at (90, 1791) gives x
    // = 90 / 1.5 = 60 and y = 1280 - 1791 / 1.5 = 86.
    struct Case {
        const char* name;
        pine::Size frame;
        Vec2 framePoint;  // origin top left, as the window reports it
        Vec2 expected;    // design points, origin bottom left
    };
    const Case cases[] = {
        {"1080x1920, top left", {1080, 1920}, {0, 0}, {0, 1280}},
        {"1080x1920, bottom right", {1080, 1920}, {1080, 1920}, {720, 0}},
        {"1080x1920, centre", {1080, 1920}, {540, 960}, {360, 640}},
        {"1080x1920, a button", {1080, 1920}, {90, 1791}, {60, 86}},
        // Square window: scale 1000/1280, bars of 218.75 px left and right.
        {"1000x1000, centre", {1000, 1000}, {500, 500}, {360, 640}},
        {"1000x1000, left edge of the picture", {1000, 1000}, {218.75f, 1000}, {0, 0}},
        {"1000x1000, right edge of the picture", {1000, 1000}, {781.25f, 0}, {720, 1280}},
        {"1000x1000, in the left border", {1000, 1000}, {0, 500}, {-280, 640}},
        {"720x1280, one to one", {720, 1280}, {100, 200}, {100, 1080}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pine::GLView* view = pine::GLView::createWithFrameSize("Quindle", c.frame);
        view->setDesignResolutionSize(720, 1280, pine::ResolutionPolicy::ShowAll);
        // Points in the border are not clamped. In the square window x = 0 becomes (0 - 218.75) /
        // 0.78125 = -280, which is left of the design area.
        Vec2 p = view->frameToDesign(c.framePoint);
        EXPECT_NEAR(p.x, c.expected.x, 1e-3);
        EXPECT_NEAR(p.y, c.expected.y, 1e-3);
    }
}

TEST_F(InputTest, ShowAllViewportKeepsTheAspectWithEvenBorders) {
    struct Case {
        pine::Size frame;
        pine::Viewport expected;
    };
    // Each offset is half of what the scaled picture leaves free. At 720x1600 the ratios are 1 and
    // 1.25, so the scale is 1 and 320 px remain in height, 160 at each end. At 1440x1280 the
    // ratios are 2 and 1, and 720 px remain in width, 360 on each side.
    const Case cases[] = {{{1080, 1920}, {1.5f, 0, 0}},
                          {{1000, 1000}, {0.78125f, 218.75f, 0}},
                          {{720, 1600}, {1, 0, 160}},
                          {{1440, 1280}, {1, 360, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frame.width << "x" << c.frame.height);
        pine::GLView* view = pine::GLView::createWithFrameSize("Quindle", c.frame);
        view->setDesignResolutionSize(720, 1280, pine::ResolutionPolicy::ShowAll);
        pine::Viewport v = view->getViewport();
        EXPECT_NEAR(v.scale, c.expected.scale, 1e-6);
        EXPECT_NEAR(v.offsetX, c.expected.offsetX, 1e-3);
        EXPECT_NEAR(v.offsetY, c.expected.offsetY, 1e-3);
    }
}

TEST_F(InputTest, DirectorWindowSizeIsTheDesignSize) {
    pine::GLView* view = pine::GLView::createWithFrameSize("Quindle", {1000, 1000});
    view->setDesignResolutionSize(720, 1280, pine::ResolutionPolicy::ShowAll);
    director()->setOpenGLView(view);
    // Layout works in design points, so the director reports those, while the window's pixels can
    // be read from the view alone.
    EXPECT_EQ(director()->getWinSize(), pine::Size(720, 1280));
    EXPECT_EQ(view->getFrameSize(), pine::Size(1000, 1000));
}

TEST_F(InputTest, TheApplicationGivesTheDesignSizeAndViewsTakeIt) {
    // Drops the director the fixture prepared, so that the next call to director() gives one with
    // neither a view nor a design size.
    pine::Director::destroyInstance();
    // The engine has no size of its own.
    EXPECT_EQ(director()->getWinSize(), pine::Size(0, 0));
    director()->setDesignResolutionSize(480, 800, pine::ResolutionPolicy::ShowAll);
    EXPECT_EQ(director()->getWinSize(), pine::Size(480, 800));

    // A headless view takes it, and its frame is its design area.
    pine::GLView* headless = pine::GLView::create("headless");
    // The 480x800 stored in the director reaches the view without any size being set on the view
    // itself.
    director()->setOpenGLView(headless);
    EXPECT_EQ(headless->getDesignResolutionSize(), pine::Size(480, 800));
    EXPECT_EQ(headless->getFrameSize(), pine::Size(480, 800));

    // A window keeps its frame; a size given later goes to the view in use.
    pine::GLView* window = pine::GLView::createWithFrameSize("window", {1000, 1000});
    director()->setOpenGLView(window);
    // A view made with a frame size takes that frame as its design area until told otherwise, so
    // the director's earlier 480x800 is not applied to it.
    EXPECT_EQ(director()->getWinSize(), pine::Size(1000, 1000));
    director()->setDesignResolutionSize(720, 1280, pine::ResolutionPolicy::ShowAll);
    EXPECT_EQ(window->getDesignResolutionSize(), pine::Size(720, 1280));
    EXPECT_EQ(window->getFrameSize(), pine::Size(1000, 1000));
    EXPECT_EQ(director()->getWinSize(), pine::Size(720, 1280));

    // A size with a zero side is refused as a whole: the height of 100 is not taken either, and
    // the last valid size stays in force.
    director()->setDesignResolutionSize(0, 100, pine::ResolutionPolicy::ShowAll);
    EXPECT_EQ(director()->getWinSize(), pine::Size(720, 1280));
}
