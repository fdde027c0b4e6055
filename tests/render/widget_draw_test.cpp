/*
 * Draws single widgets into an otherwise empty scene and probes pixels a few points either side of
 * the edges where their pictures should begin and end. Each test writes its own plain-coloured
 * pictures first, builds the widget from them and adds it to emptyScene(), whose black shows
 * wherever nothing is drawn. A changed widget needs a new drawFrame(), since a frame already taken
 * keeps the earlier state.
 */
#include "RenderFixture.h"
#include "engine/Button.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/ProgressTimer.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"

namespace {

const pine::Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};

using WidgetDrawTest = RenderFixture;

}  // namespace

TEST_F(WidgetDrawTest, ABarShowsOnlyItsPercentageOfThePicture) {
    // The intro's bar: a thin picture stretched over the window, filling from the left.
    writePicture("bar.png", solidPicture(1, 20, kWhite));
    pine::ProgressTimer* bar = pine::ProgressTimer::create(pine::Sprite::create("bar.png"));
    ASSERT_NE(bar, nullptr);
    bar->setMidpoint({0, 0});
    // A rate of 1 across and 0 upwards makes the percentage cut the width only; the bar keeps its
    // full height of 20.
    bar->setBarChangeRate({1, 0});
    bar->setAnchorPoint({0, 0});
    // The picture is one pixel wide, so this scale makes it 720 wide, and 70 % of that ends at x
    // 504: 500 is still white and 506 already black.
    bar->setScaleX(720);
    bar->setPercentage(70);
    emptyScene()->addChild(bar);
    pine::Image frame = drawFrame();
    EXPECT_TRUE(colourNear(pixelAt(frame, 10, 10), kWhite));
    EXPECT_TRUE(colourNear(pixelAt(frame, 500, 10), kWhite));
    EXPECT_TRUE(colourNear(pixelAt(frame, 506, 10), kBlack)) << "70 % of 720 is 504";
    EXPECT_TRUE(colourNear(pixelAt(frame, 10, 25), kBlack)) << "20 high";
    bar->setPercentage(0);
    // Counts the pixels that are not black over the bar's whole area, so even a one-pixel sliver
    // left at 0 % fails.
    EXPECT_EQ(pixelsUnlike(drawFrame(), {0, 0, 720, 20}, kBlack), 0);
}

TEST_F(WidgetDrawTest, ABarFromTheRightShowsTheRightPartOfThePicture) {
    const pine::Color4B quarters[4] = {kRed, kGreen, kRed, kGreen};  // left red, right green
    writePicture("halves.png", quarteredPicture(100, 40, quarters));
    pine::ProgressTimer* bar = pine::ProgressTimer::create(pine::Sprite::create("halves.png"));
    // With the midpoint at the right end the bar grows leftwards: 40 % of 100 is 40, so it covers
    // x 210 to 250.
    bar->setMidpoint({1, 0});
    bar->setBarChangeRate({1, 0});
    bar->setPosition(200, 200);  // centred: x 150 … 250
    bar->setPercentage(40);
    emptyScene()->addChild(bar);
    pine::Image frame = drawFrame();
    // The probe at 230 lies in the picture's green right half. Had the picture been squeezed into
    // the visible part or moved with it, red could show here instead.
    EXPECT_TRUE(colourNear(pixelAt(frame, 230, 200), kGreen)) << "the picture stays in place, uncovered";
    EXPECT_TRUE(colourNear(pixelAt(frame, 205, 200), kBlack)) << "only x 210 … 250 shows";
}

TEST_F(WidgetDrawTest, AButtonShowsThePictureOfItsState) {
    writePicture("normal.png", solidPicture(80, 60, kRed));
    writePicture("pressed.png", solidPicture(80, 60, kGreen));
    writePicture("disabled.png", solidPicture(80, 60, kBlue));
    pine::Button* button = pine::Button::create("normal.png", "pressed.png", "disabled.png");
    ASSERT_NE(button, nullptr);
    button->setPosition(200, 300);
    button->setScale(2);
    emptyScene()->addChild(button);
    EXPECT_TRUE(colourNear(pixelAt(drawFrame(), 200, 300), kRed));
    // The touch is held while the frame is drawn, as the pressed picture belongs to that state; it
    // is released before the button is disabled.
    touchDown({200, 300});
    pine::Image frame = drawFrame();
    EXPECT_TRUE(colourNear(pixelAt(frame, 200, 300), kGreen));
    // Around (200, 300) the scaled button spans x 120 to 280 and y 240 to 360, so this probe is 2
    // points inside its lower left corner. It would miss a pressed picture drawn unscaled.
    EXPECT_TRUE(colourNear(pixelAt(frame, 122, 242), kGreen)) << "scaled 2: 160 x 120";
    touchUp({200, 300});
    button->setEnabled(false);
    EXPECT_TRUE(colourNear(pixelAt(drawFrame(), 200, 300), kBlue));
}

TEST_F(WidgetDrawTest, AScrollViewClipsItsContentToTheView) {
    pine::ScrollView* view = pine::ScrollView::create();
    view->setContentSize({300, 100});
    view->setPosition(100, 500);
    view->setInnerContainerSize({1000, 100});
    auto* strip = pine::LayerColor::create(kRed, 1000, 100);
    view->getInnerContainer()->addChild(strip);
    auto* outside = pine::LayerColor::create(kBlue, 50, 50);
    outside->setPosition(600, 500);
    pine::Scene* s = emptyScene();
    // The view goes in before the blue square, so the square is drawn after it and would vanish if
    // the view's clipping stayed switched on.
    s->addChild(view);
    s->addChild(outside);
    pine::Image frame = drawFrame();
    // The view spans x 100 to 400 and y 500 to 600. The probes at 102 and 398 are just inside it,
    // those at x 402 and y 602 just outside.
    EXPECT_TRUE(colourNear(pixelAt(frame, 102, 550), kRed));
    EXPECT_TRUE(colourNear(pixelAt(frame, 398, 550), kRed));
    EXPECT_TRUE(colourNear(pixelAt(frame, 402, 550), kBlack)) << "the strip goes on past the view";
    EXPECT_TRUE(colourNear(pixelAt(frame, 250, 602), kBlack));
    EXPECT_TRUE(colourNear(pixelAt(frame, 625, 525), kBlue)) << "what follows the view is not clipped";

    // The strip is 1000 wide, so without clipping the point that was black at x 402 turns red.
    // This shows that the black came from clipping and not from a missing strip.
    view->setClippingEnabled(false);
    EXPECT_TRUE(colourNear(pixelAt(drawFrame(), 402, 550), kRed));
}

TEST_F(WidgetDrawTest, NestedScrollViewsShowOnlyWhatBothShow) {
    pine::ScrollView* outer = pine::ScrollView::create();
    outer->setContentSize({200, 200});
    outer->setPosition(100, 100);
    pine::ScrollView* inner = pine::ScrollView::create();
    inner->setContentSize({200, 200});
    // The position counts from the outer view's container, so in the window the inner view spans
    // 200 to 400 each way. The point (350, 350) is inside it but outside the outer view, which
    // ends at 300.
    inner->setPosition(100, 100);  // overlaps the outer view in 200 … 300
    inner->getInnerContainer()->addChild(pine::LayerColor::create(kGreen, 200, 200));
    outer->getInnerContainer()->addChild(inner);
    emptyScene()->addChild(outer);
    pine::Image frame = drawFrame();
    EXPECT_TRUE(colourNear(pixelAt(frame, 250, 250), kGreen));
    EXPECT_TRUE(colourNear(pixelAt(frame, 350, 350), kBlack));
}

TEST_F(WidgetDrawTest, AGreyTintedPictureShowsPressed) {
    writePicture("white.png", solidPicture(60, 60, kWhite));
    pine::Sprite* tinted = pine::Sprite::create("white.png");
    tinted->setColor(pine::kGrey);
    pine::MenuItemImage* item = pine::MenuItemImage::create("white.png", "white.png");
    // Replaces the selected picture given to create(), so both states use the same white file and
    // only the tint tells them apart.
    item->setSelectedImage(tinted);
    item->setPosition(300, 300);
    emptyScene()->addChild(pine::Menu::create({item}));
    EXPECT_TRUE(colourNear(pixelAt(drawFrame(), 300, 300), kWhite));
    item->selected();
    // White times the tint gives the tint itself, so the pixel reads 166 in each channel.
    EXPECT_TRUE(colourNear(pixelAt(drawFrame(), 300, 300), {166, 166, 166, 255}));
}
