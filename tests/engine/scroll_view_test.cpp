/*
 * Drives a scroll view with scripted touches and checks where its inner container ends up and
 * which events a button inside it receives. The fixture builds the same view, container and button
 * for each test; drags go through one helper, or through single touch calls where a test has to
 * stop half way. The offset read back is the container's x: 0 with the left end showing and -780
 * with the right end showing. Springing back and fading are checked after advancing time by chosen
 * amounts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Button.h"
#include "engine/Menu.h"
#include "engine/ScrollView.h"

using pine::Button;
using pine::ScrollView;
using pine::TouchEventType;
using pine::Vec2;

namespace {

const std::string kPicture = "images/main/main_apps_icon_bg_n.png";  // 144 x 180

}  // namespace

// A 720 x 230 view at (0, 126), as the title screen's app list, with an inner
// container 1500 wide and a button at x 88 of it.
class ScrollViewTest : public EngineFixture {
protected:
    void SetUp() override {
        // The base fixture goes first, and the empty scene must run before scene() is asked for
        // the parent of the view.
        EngineFixture::SetUp();
        runEmptyScene();
        view = ScrollView::create();
        view->setContentSize({720, 230});
        view->setPosition(0, 126);
        view->setInnerContainerSize({1500, 230});
        scene()->addChild(view);
        button = Button::create(kPicture);
        // A fatal failure here makes gtest skip the test body, so no test runs with a null button.
        ASSERT_NE(button, nullptr);
        button->setPosition(88, 97);
        // Events of several gestures pile up in the fixture's list until a test clears it.
        button->addTouchEventListener([this](pine::Ref*, TouchEventType type) { events.push_back(type); });
        view->getInnerContainer()->addChild(button);
    }

    float offsetX() const { return view->getInnerContainerPosition().x; }

    // Down at `from`, moves of `step` points along x until `distance` is covered, up there.
    void dragBy(Vec2 from, float distance, float step = 5) {
        touchDown(from);
        float done = 0;
        while (std::abs(done) < std::abs(distance)) {
            float next = done + (distance < 0 ? -step : step);
            // The last step is cut to land exactly on the distance: -31 gives -5, -10 and so on to
            // -30, then -31. A distance of 0 makes no move at all. The step must not be 0, or the
            // loop would not end.
            if (std::abs(next) > std::abs(distance)) next = distance;
            done = next;
            touchMove({from.x + done, from.y});
        }
        touchUp({from.x + distance, from.y});
    }

    ScrollView* view = nullptr;
    Button* button = nullptr;
    std::vector<TouchEventType> events;
};

TEST_F(ScrollViewTest, TheInnerContainerIsNeverSmallerThanTheView) {
    // Both axes are raised to the view's size. Growing the view later enlarges the container too,
    // here from 1000 to 1200.
    view->setInnerContainerSize({494, 100});
    EXPECT_EQ(view->getInnerContainerSize(), pine::Size(720, 230));
    view->setInnerContainerSize({1000, 230});
    EXPECT_EQ(view->getInnerContainerSize(), pine::Size(1000, 230));
    view->setContentSize({1200, 230});
    EXPECT_EQ(view->getInnerContainerSize(), pine::Size(1200, 230));
}

TEST_F(ScrollViewTest, ADragMovesTheContentWithinItsEnds) {
    dragBy({600, 200}, -300);
    // The moves up to the first past 10 points (-5, -10, -15) only decide that this is a drag.
    EXPECT_FLOAT_EQ(offsetX(), -285);
    // Each drag has to be decided anew, so 785 of the 800 points count; -285 - 785 would be -1070
    // without the end.
    dragBy({600, 200}, -800);
    EXPECT_FLOAT_EQ(offsetX(), -780) << "stopped at the right end, 720 - 1500";
    dragBy({100, 200}, 2000);
    EXPECT_FLOAT_EQ(offsetX(), 0) << "stopped at the left end";
}

TEST_F(ScrollViewTest, WithBouncingItPassesAnEndAtHalfPaceAndSpringsBack) {
    view->setBounceEnabled(true);
    touchDown({100, 200});
    touchMove({115, 200});  // taken over: 15 > 10
    // The move that takes over shifts nothing itself. All 100 points from 115 to 215 count half,
    // which gives 50.
    touchMove({215, 200});  // 100 points past the left end
    EXPECT_FLOAT_EQ(offsetX(), 50);
    touchUp({215, 200});
    advance(0.15);
    EXPECT_GT(offsetX(), 0);
    EXPECT_LT(offsetX(), 50);
    advance(0.15);
    EXPECT_FLOAT_EQ(offsetX(), 0) << "back at the end after 0.3 s";
}

TEST_F(ScrollViewTest, AFingerCatchesContentThatSpringsBack) {
    view->setBounceEnabled(true);
    touchDown({100, 200});
    touchMove({115, 200});
    touchMove({215, 200});
    touchUp({215, 200});
    advance(0.1);
    float caught = offsetX();
    touchDown({300, 200});
    // Longer than the whole spring back takes, so content still moving under the held finger would
    // show a changed offset.
    advance(0.5);
    EXPECT_FLOAT_EQ(offsetX(), caught);
    touchUp({300, 200});
}

TEST_F(ScrollViewTest, ADragPastTheTakeoverDistanceCancelsTheButtonThatHeldIt) {
    struct Case {
        const char* name;
        float distance;
        std::vector<TouchEventType> expected;
        float offset;
    };
    // Takeover needs more than 10 points. -10 arrives as -5 and -10, both passed to the button,
    // which then ends normally. -31 is taken over at -15: the button gets Canceled in place of a
    // third Moved and nothing after it, and the content follows from -15 to -31, which is -16.
    const Case cases[] = {
        {"still", 0, {TouchEventType::Began, TouchEventType::Ended}, 0},
        {"exactly the distance", -10, {TouchEventType::Began, TouchEventType::Moved, TouchEventType::Moved,
                                       TouchEventType::Ended}, 0},
        {"31 points", -31, {TouchEventType::Began, TouchEventType::Moved, TouchEventType::Moved,
                            TouchEventType::Canceled}, -16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The offset and the event list both outlast a case, so each case starts from the left end
        // with an empty list.
        view->setInnerContainerPosition({0, 0});
        events.clear();
        dragBy({88, 223}, c.distance);
        EXPECT_EQ(events, c.expected);
        EXPECT_FLOAT_EQ(offsetX(), c.offset);
        EXPECT_FALSE(button->isHighlighted());
    }
}

TEST_F(ScrollViewTest, TouchesOffLeaveTheContentWhereItIs) {
    view->setTouchEnabled(false);
    dragBy({600, 200}, -300);
    EXPECT_FLOAT_EQ(offsetX(), 0);
    events.clear();
    // Without a takeover the button keeps the finger to the end. It is lifted at x 88 - 100 = -12,
    // so the button reports Canceled instead of Ended.
    dragBy({88, 223}, -100);
    EXPECT_EQ(events.back(), TouchEventType::Canceled) << "lifted off the button";
    EXPECT_FLOAT_EQ(offsetX(), 0);
}

TEST_F(ScrollViewTest, TheScrollBarShowsWhileTheContentMovesThenFades) {
    view->setScrollBarWidth(4);
    view->setScrollBarPositionFromCorner({2, 2});
    view->setScrollBarColor({255, 255, 255});
    view->setScrollBarOpacity(200);
    pine::LayerColor* bar = view->getScrollBar();
    EXPECT_EQ(bar->getOpacity(), 0) << "hidden until something moves";
    touchDown({600, 200});
    touchMove({580, 200});
    touchMove({200, 200});  // 380 of the 780 points the content can travel
    EXPECT_EQ(bar->getOpacity(), 200);
    EXPECT_FLOAT_EQ(bar->getContentSize().height, 4);
    // The track is 716 long; the bar is 716 * 720 / 1500 of it.
    float length = 716.0f * 720 / 1500;
    EXPECT_FLOAT_EQ(bar->getContentSize().width, length);
    // The bar is 343.68 long, which leaves 372.32 of the track free. 380/780 of that is about
    // 181.39, and the margin of 2 brings the bar to about 183.39.
    EXPECT_FLOAT_EQ(bar->getPositionX(), 2 + (716 - length) * 380 / 780);
    EXPECT_FLOAT_EQ(bar->getPositionY(), 2);
    touchUp({200, 200});
    advance(0.5);
    EXPECT_EQ(bar->getOpacity(), 0);

    view->setInnerContainerSize({720, 230});
    dragBy({600, 200}, -100);
    EXPECT_EQ(bar->getOpacity(), 0) << "nothing to scroll: no bar";
}

TEST_F(ScrollViewTest, AMenuInsideTakesNoTouchWhereTheViewClipsItAway) {
    int taps = 0;
    auto* item = pine::MenuItemImage::create(kPicture, kPicture, [&](pine::Ref*) { ++taps; });
    item->setPosition(700, 100);  // x 628 … 772 of the view, which ends at 720
    auto* menu = pine::Menu::create({item});
    menu->setPosition(0, 0);
    view->getInnerContainer()->addChild(menu);
    tap({700, 226});
    EXPECT_EQ(taps, 1);
    view->setPosition(-50, 126);  // the item now covers x 578 … 722 on screen, the view 0 … 670
    // 690 lies on the item but right of the view's edge at 670, so the count stays at 1.
    tap({690, 226});
    EXPECT_EQ(taps, 1);
}
