/*
 * Drives a button with simulated touches and compares what its listener heard with an expected
 * list of phases. The fixture puts a button in front of a floor node and both write into one
 * shared log, so a test reads there whether the button claimed a touch or let it fall through. The
 * button and the log live for a whole test, so tests that run several cases clear the log before
 * each one and switch the button back on where a case turned it off. The picture on show is
 * checked separately, by its file name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Button.h"
#include "engine/EventDispatcher.h"
#include "engine/ScrollView.h"

using pine::Button;
using pine::TouchEventType;
using pine::Vec2;

namespace {

const std::string kNormal = "images/stage/game_hint_btn_n.png";  // 120 x 50
const std::string kPressed = "images/stage/game_hint_btn_s.png";
const std::string kDisabled = "images/stage/offer_btn_facebook_d.png";

// The log and the expected lists compare these exact strings, so "cancelled" needs its two l's
// although the enumerator has one. A value outside the four phases gives "?".
const char* name(TouchEventType type) {
    switch (type) {
        case TouchEventType::Began: return "began";
        case TouchEventType::Moved: return "moved";
        case TouchEventType::Ended: return "ended";
        case TouchEventType::Canceled: return "cancelled";
    }
    return "?";
}

}  // namespace

// A button at (200, 300) over a floor that takes every touch nobody claims.
class ButtonTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        runEmptyScene();
        pine::Node* floor = pine::Node::create();
        floor->setContentSize({720, 1280});
        scene()->addChild(floor);
        auto* l = pine::TouchListener::create();
        // Returning true claims the touch. Only the began callback is set, so the floor adds one
        // entry for a touch it gets and nothing for the moves or the lift.
        l->onTouchBegan = [this](const pine::Touch&) {
            log.push_back("floor");
            return true;
        };
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, floor);
        // Added after the floor, so it lies in front and is offered a touch first.
        button = makeButton(scene(), {200, 300});
    }

    Button* makeButton(pine::Node* parent, Vec2 at) {
        Button* b = Button::create(kNormal, kPressed, kDisabled);
        EXPECT_NE(b, nullptr);
        b->setPosition(at);
        b->addTouchEventListener([this](pine::Ref*, TouchEventType type) { log.push_back(name(type)); });
        parent->addChild(b);
        return b;
    }

    Button* button = nullptr;
    std::vector<std::string> log;
};

TEST_F(ButtonTest, TakesTheSizeOfItsNormalPictureAndRefusesMissingOnes) {
    EXPECT_EQ(button->getContentSize(), pine::Size(120, 50));
    EXPECT_EQ(button->currentImage(), kNormal);
    EXPECT_EQ(Button::create("images/no_such.png"), nullptr);
    EXPECT_EQ(Button::create(kNormal, "images/no_such.png"), nullptr);
    // A button without pictures is allowed: it shows nothing and its image name is empty. A
    // missing file makes a load fail, while an empty name only means that there is no such
    // picture.
    Button* bare = Button::create();
    EXPECT_EQ(bare->shownImage(), nullptr);
    EXPECT_EQ(bare->currentImage(), "");
    EXPECT_FALSE(bare->loadTextureNormal("images/no_such.png"));
    EXPECT_TRUE(bare->loadTextures(kNormal, "", ""));
    EXPECT_EQ(bare->getContentSize(), pine::Size(120, 50));
    EXPECT_EQ(bare->getPressedImage(), nullptr);
}

TEST_F(ButtonTest, ReportsEachPhaseOfTheTouchItHolds) {
    struct Case {
        const char* name;
        std::vector<Vec2> moves;
        Vec2 end;
        std::vector<std::string> expected;
    };
    // The button is 120 x 50 around (200, 300), so it covers x 140 to 260 and y 275 to 325. (210,
    // 305) is inside, (400, 700) is not. Where the finger lifts decides between ended and
    // cancelled, not where it has been on the way.
    const Case cases[] = {
        {"tap", {}, {200, 300}, {"began", "ended"}},
        {"moved within", {{210, 305}}, {210, 305}, {"began", "moved", "ended"}},
        {"slid off and lifted outside", {{400, 700}}, {400, 700}, {"began", "moved", "cancelled"}},
        {"slid off and back", {{400, 700}, {205, 300}}, {205, 300}, {"began", "moved", "moved", "ended"}},
        {"lifted outside without moving", {}, {600, 900}, {"began", "cancelled"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        touchDown({200, 300});
        EXPECT_TRUE(button->isHighlighted());
        for (Vec2 m : c.moves) touchMove(m);
        EXPECT_EQ(button->getTouchBeganPosition(), Vec2(200, 300));
        // Without a move, the move position is the point where the touch began.
        EXPECT_EQ(button->getTouchMovePosition(), c.moves.empty() ? Vec2(200, 300) : c.moves.back());
        touchUp(c.end);
        EXPECT_EQ(log, c.expected);
        EXPECT_FALSE(button->isHighlighted());
    }
}

TEST_F(ButtonTest, ShowsThePressedPictureOnlyWhileTheFingerIsOverIt) {
    touchDown({200, 300});
    EXPECT_EQ(button->currentImage(), kPressed);
    touchMove({400, 700});
    EXPECT_EQ(button->currentImage(), kNormal);
    touchMove({200, 300});
    EXPECT_EQ(button->currentImage(), kPressed);
    touchUp({200, 300});
    EXPECT_EQ(button->currentImage(), kNormal);

    button->loadTexturePressed("");
    touchDown({200, 300});
    EXPECT_EQ(button->currentImage(), kNormal) << "no pressed picture: the normal one shows";
    touchUp({200, 300});
    button->setEnabled(false);
    EXPECT_EQ(button->currentImage(), kDisabled);
}

TEST_F(ButtonTest, TakesNoTouchWhenItCannotBeTapped) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    const Case cases[] = {
        {"disabled", [this] { button->setEnabled(false); }},
        {"touches off", [this] { button->setTouchEnabled(false); }},
        {"hidden parent", [this] { scene()->setVisible(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // Undo the previous case first, so that just one switch is off when the tap comes.
        button->setEnabled(true);
        button->setTouchEnabled(true);
        scene()->setVisible(true);
        c.arrange();
        tap({200, 300});
        // The floor hangs under the hidden scene too and still answers: hiding the parent silences
        // the button, not a plain listener.
        EXPECT_EQ(log, std::vector<std::string>{"floor"});
    }
}

TEST_F(ButtonTest, SwitchedOffWhileHeldItEndsTheTouchUnheard) {
    for (bool byEnabled : {true, false}) {
        SCOPED_TRACE(byEnabled ? "disabled" : "touches off");
        log.clear();
        button->setEnabled(true);
        button->setTouchEnabled(true);
        touchDown({200, 300});
        if (byEnabled) button->setEnabled(false);
        else button->setTouchEnabled(false);
        touchMove({205, 300});
        touchUp({205, 300});
        // The button claimed the touch at its start, so the floor does not get the rest of it. The
        // lift adds nothing, not even a cancelled entry.
        EXPECT_EQ(log, std::vector<std::string>{"began"});
    }
}

TEST_F(ButtonTest, AListenerMayRemoveTheButtonItHears) {
    // This replaces the listener from makeButton; if both were called, "began" would be logged
    // twice.
    button->addTouchEventListener([this](pine::Ref* sender, TouchEventType type) {
        log.push_back(name(type));
        static_cast<Button*>(sender)->removeFromParent();
    });
    touchDown({200, 300});
    touchUp({200, 300});
    frames(1);
    EXPECT_EQ(log, std::vector<std::string>{"began"});
    tap({200, 300});
    EXPECT_EQ(log, (std::vector<std::string>{"began", "floor"}));
}

TEST_F(ButtonTest, APartClippedAwayByAScrollViewTakesNoTouch) {
    pine::ScrollView* view = pine::ScrollView::create();
    view->setContentSize({100, 100});
    view->setPosition(400, 400);
    scene()->addChild(view);
    // Half inside the view (x 440 … 500), half outside (500 … 560).
    Button* inside = makeButton(view->getInnerContainer(), {100, 50});
    ASSERT_NE(inside, nullptr);
    log.clear();
    // The button's centre lies at (500, 450) in the scene. This point is on the button but 30 past
    // the view's right edge at x 500, so it counts only once clipping is off, as the last tap
    // shows.
    tap({530, 450});
    EXPECT_EQ(log, std::vector<std::string>{"floor"});
    log.clear();
    tap({470, 450});
    EXPECT_EQ(log, (std::vector<std::string>{"began", "ended"}));
    view->setClippingEnabled(false);
    log.clear();
    tap({530, 450});
    EXPECT_EQ(log, (std::vector<std::string>{"began", "ended"}));
}
