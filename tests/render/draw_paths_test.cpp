// The renderer picks the cheapest way to draw each quad that gives the same pixels:
// these check the picture where the ways part.
#include "RenderFixture.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"

namespace {

const pine::Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};

using DrawPathTest = RenderFixture;

pine::Color4B frameAt(const pine::Image& frame, int x, int rowFromTop) {
    const uint8_t* p = &frame.rgba[(size_t(rowFromTop) * size_t(frame.width) + size_t(x)) * 4];
    return {p[0], p[1], p[2], 255};
}

// An opaque colour on whole pixels is painted without shading: it must still stop
// at the design area's edge, as a clipped quad does, and leave the borders black.
TEST_F(DrawPathTest, AnOpaqueColourReachingPastTheDesignAreaLeavesTheBordersBlack) {
    pine::ContextError error;
    auto wide = pine::OffscreenRenderer::create({1000, 1280}, {720, 1280}, &error);
    ASSERT_NE(wide, nullptr) << error.message;
    auto* layer = pine::LayerColor::create(kRed, 1120, 1680);
    layer->setPosition(-200, -200);
    emptyScene()->addChild(layer);
    pine::Image frame = wide->capture(scene());
    int border = static_cast<int>(wide->view().getViewport().offsetX);
    ASSERT_EQ(border, 140);
    EXPECT_TRUE(colourNear(frameAt(frame, border - 1, 640), kBlack));
    EXPECT_TRUE(colourNear(frameAt(frame, border, 640), kRed));
    EXPECT_TRUE(colourNear(frameAt(frame, 1000 - border - 1, 640), kRed));
    EXPECT_TRUE(colourNear(frameAt(frame, 1000 - border, 640), kBlack));
}

// Painted in its turn: over what came before it, under what comes after, which still
// blends as it should (half of the veil's grey, half of what lies under it).
TEST_F(DrawPathTest, AnOpaqueColourKeepsItsPlaceInTheDrawingOrder) {
    writePicture("green.png", solidPicture(100, 100, kGreen));
    writePicture("veil.png", solidPicture(100, 100, {128, 128, 128, 128}));
    pine::Sprite* under = pine::Sprite::create("green.png");
    under->setPosition(300, 300);
    auto* cover = pine::LayerColor::create(kBlue, 50, 100);  // the left half of the green
    cover->setPosition(250, 250);
    pine::Sprite* veil = pine::Sprite::create("veil.png");
    veil->setPosition(300, 300);
    emptyScene()->addChild(under);
    scene()->addChild(cover);
    scene()->addChild(veil);
    pine::Image frame = drawFrame();
    EXPECT_TRUE(colourNear(pixelAt(frame, 275, 300), {64, 64, 191}, 3)) << "the veil over the blue";
    EXPECT_TRUE(colourNear(pixelAt(frame, 325, 300), {64, 191, 64}, 3)) << "the veil over the green";
    EXPECT_TRUE(colourNear(pixelAt(frame, 200, 300), kBlack));
}

// A picture whose texels fall on pixels shows each texel as it is; one scaled up or off
// the pixel grid must still blend neighbouring texels where it falls between them.
TEST_F(DrawPathTest, PicturesOffThePixelGridBlendNeighbouringTexels) {
    pine::Image stripes{2, 1, {0, 0, 0, 255, 255, 255, 255, 255}};  // black | white
    writePicture("stripes.png", stripes);
    pine::Sprite* onGrid = pine::Sprite::create("stripes.png");
    onGrid->setPosition(101, 100.5f);  // texels at x 100 and 101
    pine::Sprite* scaled = pine::Sprite::create("stripes.png");
    scaled->setScale(8);
    scaled->setPosition(208, 300.5f);  // 16 pixels from x 200
    pine::Sprite* halfway = pine::Sprite::create("stripes.png");
    halfway->setScale(1, 8);
    halfway->setPosition(401.5f, 500);  // half a pixel off the grid
    emptyScene()->addChild(onGrid);
    scene()->addChild(scaled);
    scene()->addChild(halfway);
    pine::Image frame = drawFrame();
    auto grey = [](const pine::Color4B& c) { return int(c.r); };
    EXPECT_EQ(grey(frameAt(frame, 100, 1279 - 100)), 0);
    EXPECT_EQ(grey(frameAt(frame, 101, 1279 - 100)), 255);
    // Pixel 207's centre lies 7 / 16 of the way from the black texel's centre to the white one's.
    EXPECT_NEAR(grey(frameAt(frame, 207, 1279 - 300)), 255 * 7 / 16, 3);
    EXPECT_NEAR(grey(frameAt(frame, 208, 1279 - 300)), 255 * 9 / 16, 3);
    // Each pixel half on the black texel and half on the white one.
    EXPECT_NEAR(grey(frameAt(frame, 401, 1279 - 500)), 128, 3);
}

// Inside a clipping view: the colour painted without shading stops at the view's edge,
// and what is drawn after it in the view is still clipped.
TEST_F(DrawPathTest, AnOpaqueColourInAClippingViewLeavesTheClipInForce) {
    writePicture("green.png", solidPicture(500, 50, kGreen));
    pine::ScrollView* view = pine::ScrollView::create();
    view->setContentSize({300, 100});
    view->setPosition(100, 500);
    view->setInnerContainerSize({1000, 100});
    view->getInnerContainer()->addChild(pine::LayerColor::create(kRed, 1000, 50));
    pine::Sprite* after = pine::Sprite::create("green.png");
    after->setPosition(150, 75);  // x 0 … 500 on screen, past both ends of the view
    view->getInnerContainer()->addChild(after);
    emptyScene()->addChild(view);
    pine::Image frame = drawFrame();
    EXPECT_TRUE(colourNear(pixelAt(frame, 102, 525), kRed));
    EXPECT_TRUE(colourNear(pixelAt(frame, 402, 525), kBlack)) << "the colour goes on past the view";
    EXPECT_TRUE(colourNear(pixelAt(frame, 102, 575), kGreen));
    EXPECT_TRUE(colourNear(pixelAt(frame, 98, 575), kBlack)) << "the picture after the colour stays clipped";
    EXPECT_TRUE(colourNear(pixelAt(frame, 402, 575), kBlack));
}

}  // namespace
