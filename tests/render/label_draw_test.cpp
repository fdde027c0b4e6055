/*
 * Draws labels into an offscreen frame, reads the pixels back and checks where the ink lies and
 * what colour it has. The usual path is to create a label, add it to an empty scene, call
 * drawFrame and measure the picture against the label's world bounding box. Ink means pixels that
 * differ clearly from a known background, so the tests need no reference pictures and don't depend
 * on exact glyph shapes. Positions count upwards from the bottom, so the top of a box is its maxY.
 */
#include <cmath>

#include "RenderFixture.h"
#include "engine/Label.h"

namespace {

const pine::Color4B kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255};

using LabelDrawTest = RenderFixture;

// Where the ink of a frame lies: how much, and its centre, in design points.
struct Ink {
    // When this is zero the centre stays at 0, 0 and means nothing, so check the count before
    // using the centre.
    int count = 0;
    float midX = 0, midY = 0;
};

// Samples one pixel per design point and calls it ink when its red, green and blue differences
// from the background add up to more than 96. On white, a grey of 220 differs by 3 * 35 = 105 and
// counts, while a grey of 230 differs by 75 and doesn't, which drops the faintest edge pixels.
// Alpha is ignored.
Ink inkIn(const pine::Image& frame, const pine::Rect& area, pine::Color4B background) {
    Ink ink;
    double sx = 0, sy = 0;
    // Starting at the floor takes in a partly covered first row: a box from 617.5 is read from
    // 617.
    for (float y = std::floor(area.minY()); y < area.maxY(); ++y)
        for (float x = std::floor(area.minX()); x < area.maxX(); ++x) {
            pine::Color4B c = pixelAt(frame, x, y);
            if (std::abs(c.r - background.r) + std::abs(c.g - background.g) + std::abs(c.b - background.b) > 96) {
                ++ink.count;
                sx += x;
                sy += y;
            }
        }
    if (ink.count) ink.midX = float(sx / ink.count), ink.midY = float(sy / ink.count);
    return ink;
}

// Adds the margin on all four sides: a box 100 wide grown by 30 becomes 160 wide and starts 30
// further left.
pine::Rect grown(const pine::Rect& r, float by) {
    return {r.minX() - by, r.minY() - by, r.size.width + 2 * by, r.size.height + 2 * by};
}

TEST_F(LabelDrawTest, HangulAndLatinTextDrawsInsideTheLabelsBox) {
    for (bool systemFont : {true, false}) {
        SCOPED_TRACE(systemFont ? "system font" : "TTF font");
        pine::Scene* s = emptyScene();
        pine::Label* label = systemFont ? pine::Label::createWithSystemFont("가나다 ABC", "", 40)
                                        : pine::Label::createWithTTF("가나다 ABC", "fonts/BMDOHYEON_ttf.ttf", 40);
        ASSERT_NE(label, nullptr);
        label->setTextColor(kBlack);
        label->setPosition(360, 640);
        // Added before the label so that it lies underneath. Black text would not show on the
        // empty scene's own black.
        s->addChild(pine::LayerColor::create(kWhite, 720, 1280));
        s->addChild(label);
        pine::Image frame = drawFrame();
        pine::Rect box = label->getWorldBoundingBox();
        Ink inside = inkIn(frame, box, kWhite);
        // At least a twentieth of the box must be ink: a box of 200 by 50 needs more than 500
        // pixels.
        EXPECT_GT(inside.count, int(box.size.width * box.size.height * 0.05)) << "too little ink";
        // The wider area contains the box, so equal counts mean that no ink lies in the 30 points
        // around it.
        EXPECT_EQ(inkIn(frame, grown(box, 30), kWhite).count, inside.count) << "ink outside the box";
        // One line of ink across the middle of the box.
        EXPECT_NEAR(inside.midY, box.midY(), box.size.height * 0.2f);
    }
}

struct AlignCase {
    const char* name;
    pine::TextHAlign h;
    pine::TextVAlign v;
    // Measured from the left and bottom edges, so 0.92 is near the top.
    float expectX, expectY;  // where the ink's centre sits, as fractions of the box
};
// Names the case in test lists.
void PrintTo(const AlignCase& c, std::ostream* os) { *os << c.name; }

class LabelAlignTest : public RenderFixture, public ::testing::WithParamInterface<AlignCase> {};

// Turns the ink's centre into fractions of the box. In a box of 600 by 400, TopLeft expects it 30
// points from the left and 368 above the bottom, give or take 36 across and 32 up or down.
TEST_P(LabelAlignTest, InkFollowsTheAlignmentInsideTheDimensions) {
    const AlignCase& c = GetParam();
    pine::Label* label = pine::Label::createWithSystemFont("가", "", 60, {600, 400}, c.h, c.v);
    ASSERT_NE(label, nullptr);
    label->setPosition(360, 640);
    emptyScene()->addChild(label);
    pine::Image frame = drawFrame();
    pine::Rect box = label->getWorldBoundingBox();
    Ink ink = inkIn(frame, box, kBlack);
    // Fatal, because without ink the centre is 0, 0 and the fractions below would mislead.
    ASSERT_GT(ink.count, 200);
    EXPECT_NEAR((ink.midX - box.minX()) / box.size.width, c.expectX, 0.06);
    EXPECT_NEAR((ink.midY - box.minY()) / box.size.height, c.expectY, 0.08);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, LabelAlignTest,
    ::testing::Values(AlignCase{"TopLeft", pine::TextHAlign::Left, pine::TextVAlign::Top, 0.05f, 0.92f},
                      AlignCase{"Centred", pine::TextHAlign::Center, pine::TextVAlign::Center, 0.5f, 0.5f},
                      AlignCase{"BottomRight", pine::TextHAlign::Right, pine::TextVAlign::Bottom, 0.95f, 0.08f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LabelDrawTest, TextColourOutlineAndOpacityShow) {
    pine::Label* label = pine::Label::createWithSystemFont("가나", "", 80);
    ASSERT_NE(label, nullptr);
    label->setTextColor(kRed);
    label->setPosition(360, 640);
    emptyScene()->addChild(label);
    // Draws a new frame on each call, so it measures the label as it stands at that moment. The
    // tight colour match leaves out blended edge pixels.
    auto count = [&](pine::Color4B colour) {
        pine::Image frame = drawFrame();
        pine::Rect box = grown(label->getWorldBoundingBox(), 2);
        int n = 0;
        for (float y = box.minY(); y < box.maxY(); ++y)
            for (float x = box.minX(); x < box.maxX(); ++x)
                if (colourNear(pixelAt(frame, x, y), colour, 10)) ++n;
        return n;
    };
    int red = count(kRed);
    EXPECT_GT(red, 500);
    // A baseline: no yellow before the outline is enabled, so any yellow found later comes from
    // it.
    EXPECT_EQ(count({255, 255, 0, 255}), 0);
    label->enableOutline({255, 255, 0, 255}, 4);
    EXPECT_GT(count({255, 255, 0, 255}), 500) << "the outline rings the glyphs in its own colour";
    EXPECT_GT(count(kRed), red / 2) << "the text stays over its outline";
    // Removes the outline first, so that only the text colour is left for the opacity check.
    label->enableOutline({0, 0, 0, 0}, 0);
    label->setOpacity(128);
    EXPECT_EQ(count(kRed), 0);
    // Red at opacity 128 over black gives 255 * 128 / 255 = 128 in the red channel.
    EXPECT_GT(count({128, 0, 0, 255}), 500);
}

TEST_F(LabelDrawTest, LinesStackFromTheTop) {
    // The empty middle line must keep its height. The box then splits into equal thirds with ink
    // only in the outer two; if the line collapsed, ink would reach the middle third.
    pine::Label* label = pine::Label::createWithSystemFont("가\n\n나", "", 50);
    ASSERT_NE(label, nullptr);
    label->setPosition(360, 640);
    emptyScene()->addChild(label);
    pine::Image frame = drawFrame();
    pine::Rect box = label->getWorldBoundingBox();
    float third = box.size.height / 3;
    EXPECT_GT(inkIn(frame, {box.minX(), box.maxY() - third, box.size.width, third}, kBlack).count, 100);
    EXPECT_EQ(inkIn(frame, {box.minX(), box.minY() + third, box.size.width, third}, kBlack).count, 0);
    EXPECT_GT(inkIn(frame, {box.minX(), box.minY(), box.size.width, third}, kBlack).count, 100);
}

TEST_F(LabelDrawTest, TextIsRasterisedOncePerLook) {
    pine::Label* label = pine::Label::createWithSystemFont("하나", "", 30);
    ASSERT_NE(label, nullptr);
    label->setPosition(100, 100);
    // Same text, font and size as the first label, so both can share one picture.
    pine::Label* twin = pine::Label::createWithSystemFont("하나", "", 30);
    twin->setPosition(300, 100);
    emptyScene()->addChild(label);
    scene()->addChild(twin);
    const pine::LabelTextures& cache = offscreen->renderer().labels();
    drawFrame();
    drawFrame();
    EXPECT_EQ(cache.rasterizeCount(), 1u) << "two frames, two labels of one look";
    label->setString("둘");
    drawFrame();
    // Only the changed label needs a new picture, which makes one more. The twin goes on using the
    // old one.
    EXPECT_EQ(cache.rasterizeCount(), 2u);
    label->setPosition(400, 400);
    // Position and rotation are applied when the picture is drawn, so they are no part of the look
    // that the cache tells apart.
    label->setRotation(45);
    drawFrame();
    EXPECT_EQ(cache.rasterizeCount(), 2u) << "moving a label keeps its picture";
}

TEST_F(LabelDrawTest, TextTooLargeForAPictureIsSkipped) {
    // A box 9000 points wide is far larger than the frame; creating the label still succeeds, and
    // it is the drawing that skips it.
    pine::Label* huge = pine::Label::createWithSystemFont("가", "", 20, {9000, 10});
    ASSERT_NE(huge, nullptr);
    huge->setPosition(360, 640);
    // Drawn after the huge label, so its red pixel shows that the frame went on past the skipped
    // one.
    auto* after = pine::LayerColor::create(kRed, 20, 20);
    emptyScene()->addChild(huge);
    scene()->addChild(after);
    pine::Image frame = drawFrame();
    EXPECT_TRUE(colourNear(pixelAt(frame, 10, 10), kRed)) << "the rest of the frame still draws";
}

}  // namespace
