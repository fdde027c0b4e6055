/*
 * Builds small node trees, draws them into an offscreen frame and judges the result by the colour
 * of chosen pixels. A test first writes the pictures it needs into the writable folder, then hangs
 * nodes under emptyScene(), calls drawFrame() and compares pixelAt() with the expected colour.
 * Later changes to a node show only in a frame drawn after them, so several tests draw again after
 * each change. Tests about batching also read the renderer's frame statistics, which belong to the
 * frame drawn last. Black is the bare background, so a black pixel means that nothing visible was
 * drawn there.
 */
#include "RenderFixture.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"

namespace {

const pine::Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};

using DrawTest = RenderFixture;

// One row of the opacity table: a white square under a parent, with the grey that must come out.
// The parent's opacity counts only when `cascade` is set.
struct OpacityCase {
    const char* name;
    uint8_t parentOpacity;
    bool cascade;
    uint8_t ownOpacity;
    int expected;  // of each channel of white drawn over black
};
// Names the case in test lists.
void PrintTo(const OpacityCase& c, std::ostream* os) { *os << c.name; }

class OpacityTest : public RenderFixture, public ::testing::WithParamInterface<OpacityCase> {};

// White over black turns opacity directly into a grey level, so one pixel measures the displayed
// opacity. The parent stays at its default position, and (350, 650) is the middle of the 100 x 100
// square placed at (300, 600).
TEST_P(OpacityTest, DisplayedOpacityScalesTheColour) {
    const OpacityCase& c = GetParam();
    pine::Node* parent = pine::Node::create();
    parent->setCascadeOpacityEnabled(c.cascade);
    parent->setOpacity(c.parentOpacity);
    auto* square = pine::LayerColor::create(kWhite, 100, 100);
    square->setPosition(300, 600);
    square->setOpacity(c.ownOpacity);
    parent->addChild(square);
    emptyScene()->addChild(parent);
    pine::Image frame = drawFrame();
    // The cast is needed because a non-constant int inside the braces of a Color4B would be a
    // narrowing conversion, which does not compile.
    auto v = static_cast<uint8_t>(c.expected);
    EXPECT_TRUE(colourNear(pixelAt(frame, 350, 650), {v, v, v, 255}, 2));
}

// Cascading multiplies the two opacities: BothHalved gives 128 * 128 / 255, about 64. NotCascaded
// has the same parent opacity of 128 but keeps the square at its full 255.
INSTANTIATE_TEST_SUITE_P(
    Layers, OpacityTest,
    ::testing::Values(OpacityCase{"OwnHalf", 255, false, 128, 128}, OpacityCase{"CascadedHalf", 128, true, 255, 128},
                      OpacityCase{"NotCascaded", 128, false, 255, 255}, OpacityCase{"BothHalved", 128, true, 128, 64},
                      OpacityCase{"Transparent", 255, false, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Opacity and tint are measured one at a time. Opacity 128 over black scales each channel by 128 /
// 255, so 200, 100, 50 becomes 100, 50, 25. The tint scales channels separately: 200 stays, 100 *
// 128 / 255 is about 50, and 50 * 0 is 0.
TEST_F(DrawTest, SpriteOpacityAndTintMultiplyThePicture) {
    writePicture("brown.png", solidPicture(40, 40, {200, 100, 50, 255}));
    pine::Sprite* sprite = pine::Sprite::create("brown.png");
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(100, 100);
    sprite->setOpacity(128);
    emptyScene()->addChild(sprite);
    EXPECT_TRUE(colourNear(pixelAt(drawFrame(), 100, 100), {100, 50, 25, 255}, 2));
    // Full opacity again, so that the second frame shows the effect of the tint alone.
    sprite->setOpacity(255);
    sprite->setColor({255, 128, 0});
    EXPECT_TRUE(colourNear(pixelAt(drawFrame(), 100, 100), {200, 50, 0, 255}, 2));
}

// The picture's own alpha of 128 weighs red by 128 / 255 and leaves 127 / 255 of the blue beneath,
// hence 128, 0, 127.
TEST_F(DrawTest, PictureAlphaBlendsOverWhatIsBelow) {
    auto* below = pine::LayerColor::create(kBlue, 720, 1280);
    writePicture("glass.png", solidPicture(40, 40, {255, 0, 0, 128}));
    pine::Sprite* glass = pine::Sprite::create("glass.png");
    ASSERT_NE(glass, nullptr);
    glass->setPosition(100, 100);
    emptyScene()->addChild(below);
    // The second child goes through scene(), the scene already running; emptyScene() is for
    // getting one with nothing in it.
    scene()->addChild(glass);
    EXPECT_TRUE(colourNear(pixelAt(drawFrame(), 100, 100), {128, 0, 127, 255}, 3));
}

TEST_F(DrawTest, AHiddenNodeHidesItsWholeSubtree) {
    auto* hidden = pine::LayerColor::create(kRed, 100, 100);
    hidden->setPosition(100, 100);
    auto* child = pine::LayerColor::create(kGreen, 50, 50);
    child->setPosition(120, 0);  // beside its hidden parent, so only its own drawing could show
    hidden->addChild(child);
    auto* shown = pine::LayerColor::create(kBlue, 100, 100);
    shown->setPosition(400, 100);
    emptyScene()->addChild(hidden);
    scene()->addChild(shown);

    pine::Image frame = drawFrame();
    // These two checks prove that both squares do draw at the sampled points. Without them the
    // black checks below would also pass for squares that were simply somewhere else.
    EXPECT_TRUE(colourNear(pixelAt(frame, 150, 150), kRed));
    // The child's position is relative to its parent: 100 + 120 puts its left edge at x 220, so
    // (245, 125) is its middle and lies outside the parent, which ends at x 200.
    EXPECT_TRUE(colourNear(pixelAt(frame, 245, 125), kGreen));
    hidden->setVisible(false);
    frame = drawFrame();
    EXPECT_TRUE(colourNear(pixelAt(frame, 150, 150), kBlack));
    EXPECT_TRUE(colourNear(pixelAt(frame, 245, 125), kBlack));
    EXPECT_TRUE(colourNear(pixelAt(frame, 450, 150), kBlue));
}

struct OrderCase {
    const char* name;
    int childZ;
    pine::Color4B shown;  // where the red parent and its green child overlap
};
// Names the case in test lists.
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class ZOrderTest : public RenderFixture, public ::testing::WithParamInterface<OrderCase> {};

// In the frame the parent covers 100 to 200 on both axes and the child, offset by 50, covers 150
// to 250. So (175, 175) lies in both and shows which was drawn last, while (225, 225) lies in the
// child alone.
TEST_P(ZOrderTest, ChildrenBelowZeroGoUnderTheirParent) {
    auto* parent = pine::LayerColor::create(kRed, 100, 100);
    parent->setPosition(100, 100);
    auto* child = pine::LayerColor::create(kGreen, 100, 100);
    child->setPosition(50, 50);
    parent->addChild(child, GetParam().childZ);
    emptyScene()->addChild(parent);
    pine::Image frame = drawFrame();
    EXPECT_TRUE(colourNear(pixelAt(frame, 175, 175), GetParam().shown));
    EXPECT_TRUE(colourNear(pixelAt(frame, 225, 225), kGreen)) << "the child's own part shows either way";
}

// Zero is the boundary case: a child at z 0 already draws over its parent, and only a negative z
// puts it underneath.
INSTANTIATE_TEST_SUITE_P(Children, ZOrderTest,
                         ::testing::Values(OrderCase{"Below", -1, kRed}, OrderCase{"Level", 0, kGreen},
                                           OrderCase{"Above", 5, kGreen}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawTest, SiblingsDrawByZOrderThenByArrival) {
    auto square = [](pine::Color4B colour, float x) {
        auto* layer = pine::LayerColor::create(colour, 100, 100);
        layer->setPosition(x, 100);
        return layer;
    };
    // The squares share the same rows and span x 100 to 200 (red), 150 to 250 (green) and 120 to
    // 220 (blue), so where they overlap the drawing order decides the colour.
    pine::Scene* s = emptyScene();
    s->addChild(square(kRed, 100), 2);
    s->addChild(square(kGreen, 150), 1);  // under red despite arriving later
    s->addChild(square(kBlue, 120), 2);   // over red: same z, later arrival
    pine::Image frame = drawFrame();
    EXPECT_TRUE(colourNear(pixelAt(frame, 110, 150), kRed));
    EXPECT_TRUE(colourNear(pixelAt(frame, 210, 150), kBlue));
    EXPECT_TRUE(colourNear(pixelAt(frame, 240, 150), kGreen));
}

TEST_F(DrawTest, MenuItemsShowTheirCurrentPicture) {
    writePicture("normal.png", solidPicture(80, 60, kRed));
    writePicture("selected.png", solidPicture(80, 60, kGreen));
    writePicture("disabled.png", solidPicture(80, 60, kBlue));
    pine::MenuItemImage* item = pine::MenuItemImage::create("normal.png", "selected.png", "disabled.png");
    ASSERT_NE(item, nullptr);
    item->setPosition(200, 300);
    pine::Menu* menu = pine::Menu::create({item});
    // With the menu at the origin, the item's position (200, 300) is also its place in the frame.
    menu->setPosition(0, 0);
    emptyScene()->addChild(menu);

    EXPECT_TRUE(colourNear(pixelAt(drawFrame(), 200, 300), kRed));
    item->selected();
    EXPECT_TRUE(colourNear(pixelAt(drawFrame(), 200, 300), kGreen));
    item->unselected();
    item->setEnabled(false);
    EXPECT_TRUE(colourNear(pixelAt(drawFrame(), 200, 300), kBlue));
    // The item's box is where its picture is: centred on its position.
    pine::Image frame = drawFrame();
    // An 80 x 60 picture centred on (200, 300) covers x 160 to 240 and y 270 to 330. The point
    // (161, 271) is just inside its lower left corner; x 158 and y 332 are just outside its left
    // and top edges.
    EXPECT_TRUE(colourNear(pixelAt(frame, 161, 271), kBlue));
    EXPECT_TRUE(colourNear(pixelAt(frame, 158, 300), kBlack));
    EXPECT_TRUE(colourNear(pixelAt(frame, 200, 332), kBlack));
}

TEST_F(DrawTest, SpritesSharingAPictureGoInOneDrawCall) {
    writePicture("a.png", solidPicture(8, 8, kRed));
    writePicture("b.png", solidPicture(8, 8, kGreen));
    pine::Scene* s = emptyScene();
    for (int i = 0; i < 100; ++i) {
        pine::Sprite* sprite = pine::Sprite::create("a.png");
        // The last sprite lands at 10 + 99 * 7 = 703, so the whole row stays within the 720 wide
        // frame.
        sprite->setPosition(float(10 + i * 7), 100);
        s->addChild(sprite);
    }
    drawFrame();
    EXPECT_EQ(offscreen->renderer().lastFrameStats().drawCalls, 1u);
    EXPECT_EQ(offscreen->renderer().lastFrameStats().quads, 100u);

    // Alternating pictures and colour layers break the run at every change.
    for (int i = 0; i < 10; ++i) {
        // The first of the ten is b.png, so it already differs from the run of a.png before it and
        // each of the ten needs a call of its own.
        pine::Sprite* sprite = pine::Sprite::create(i % 2 ? "a.png" : "b.png");
        sprite->setPosition(float(10 + i * 20), 300);
        s->addChild(sprite);
    }
    s->addChild(pine::LayerColor::create(kBlue, 10, 10));
    drawFrame();
    // One call for the first hundred sprites, ten for the alternating ones and one for the colour
    // layer.
    EXPECT_EQ(offscreen->renderer().lastFrameStats().drawCalls, 1u + 10u + 1u);
    // 100 + 10 + 1: the colour layer counts as a quad here.
    EXPECT_EQ(offscreen->renderer().lastFrameStats().quads, 111u);
}

// A picture met for the first time is uploaded while the quads before it wait to be
// drawn: those still show their own picture.
TEST_F(DrawTest, APictureUploadedMidFrameLeavesTheWaitingQuadsTheirOwn) {
    writePicture("a.png", solidPicture(8, 8, kRed));
    writePicture("c.png", solidPicture(8, 8, kGreen));
    pine::Scene* s = emptyScene();
    auto place = [&](const char* picture, float x) {
        pine::Sprite* sprite = pine::Sprite::create(picture);
        sprite->setPosition(x, 100);
        s->addChild(sprite);
    };
    place("a.png", 100);
    auto* layer = pine::LayerColor::create(kBlue, 10, 10);  // painted between, without a quad
    layer->setPosition(300, 300);
    s->addChild(layer);
    place("a.png", 200);
    // c.png first appears after both a.png sprites. If its upload changed what the waiting quads
    // show, the sprite at x 200 could come out green.
    place("c.png", 400);
    pine::Image frame = drawFrame();
    EXPECT_TRUE(colourNear(pixelAt(frame, 100, 100), kRed));
    EXPECT_TRUE(colourNear(pixelAt(frame, 200, 100), kRed));
    EXPECT_TRUE(colourNear(pixelAt(frame, 400, 100), kGreen));
}

// A frame of thousands of quads is handed to GL in parts while it is recorded: none is
// lost at a hand-over, and what comes later still lies on top.
TEST_F(DrawTest, AFrameOfThousandsOfQuadsKeepsEveryQuadInOrder) {
    writePicture("a.png", solidPicture(4, 4, kRed));
    writePicture("b.png", solidPicture(4, 4, kGreen));
    pine::Scene* s = emptyScene();
    constexpr int kCount = 3000;
    auto place = [&](const char* picture, int i) {
        pine::Sprite* sprite = pine::Sprite::create(picture);
        // Sixty sprites to a row, ten units apart both ways: quad 2560 has column 40 and row 42,
        // so it sits at (410, 430). The pictures are 4 x 4, which leaves gaps between them.
        sprite->setPosition(float(10 + i % 60 * 10), float(10 + i / 60 * 10));
        s->addChild(sprite);
    };
    for (int i = 0; i < kCount - 1; ++i) place("a.png", i);
    // The last quad takes the place of quad 0, so green at (10, 10) shows that order survived
    // across the whole frame.
    place("b.png", 0);
    pine::Image frame = drawFrame();
    EXPECT_EQ(offscreen->renderer().lastFrameStats().quads, unsigned(kCount));
    EXPECT_TRUE(colourNear(pixelAt(frame, 10, 10), kGreen)) << "the last quad, over the first";
    // Neighbouring quads on both sides of 512 and 2560, then the last red one, 2998. Quad 0 is
    // left out because green covers it.
    for (int i : {511, 512, 2559, 2560, kCount - 2})
        EXPECT_TRUE(colourNear(pixelAt(frame, 10 + i % 60 * 10, 10 + i / 60 * 10), kRed)) << "quad " << i;
    EXPECT_TRUE(colourNear(pixelAt(frame, 15, 15), kBlack)) << "between the sprites";
}

// Sprites of one picture that could each be drawn more cheaply on their own (upright on
// the pixel grid, opaque, untinted) still share one call with turned, faded and tinted
// ones, and each shows as it would alone.
TEST_F(DrawTest, SpritesOfOnePictureShareACallWhateverTheirLooks) {
    writePicture("red.png", solidPicture(20, 20, kRed));
    pine::Scene* s = emptyScene();
    // Applies `change` before the sprite joins the scene. The four looks alternate along the row,
    // so a renderer that split calls by look would need many more than one.
    auto add = [&](float x, auto&& change) {
        pine::Sprite* sprite = pine::Sprite::create("red.png");
        sprite->setPosition(x, 400);
        change(sprite);
        s->addChild(sprite);
    };
    for (int i = 0; i < 3; ++i) {
        add(float(100 + 200 * i), [](pine::Sprite*) {});
        add(float(150 + 200 * i), [](pine::Sprite* sprite) { sprite->setRotation(30); });
        add(float(200 + 200 * i), [](pine::Sprite* sprite) { sprite->setOpacity(128); });
        add(float(250 + 200 * i), [](pine::Sprite* sprite) { sprite->setColor({0, 255, 255}); });
    }
    pine::Image frame = drawFrame();
    EXPECT_EQ(offscreen->renderer().lastFrameStats().drawCalls, 1u);
    EXPECT_EQ(offscreen->renderer().lastFrameStats().quads, 12u);
    EXPECT_TRUE(colourNear(pixelAt(frame, 100, 400), kRed));
    EXPECT_TRUE(colourNear(pixelAt(frame, 150, 400), kRed));
    EXPECT_TRUE(colourNear(pixelAt(frame, 200, 400), {128, 0, 0, 255}));
    // Red times cyan is 0 in every channel, so this sprite looks like the background; the count of
    // 12 quads is what shows that it was drawn.
    EXPECT_TRUE(colourNear(pixelAt(frame, 250, 400), kBlack)) << "red tinted cyan";
    EXPECT_TRUE(colourNear(pixelAt(frame, 125, 400), kBlack)) << "between the sprites";
}

TEST_F(DrawTest, APictureThatDoesNotDecodeIsSkipped) {
    // A valid header with nothing behind it: the sprite is made, its pixels never decode.
    pine::Image good = solidPicture(16, 16, kRed);
    writePicture("broken.png", good);
    auto bytes = pine::readFile(writable / "broken.png");
    ASSERT_TRUE(bytes.has_value());
    // A PNG's signature and header chunk take 8 + 25 = 33 bytes, so 40 bytes keep the size
    // readable and cut off the next chunk before any pixel data.
    bytes->resize(40);
    ASSERT_TRUE(pine::writeFileAtomically(writable / "broken.png", *bytes));
    pine::Sprite* sprite = pine::Sprite::create("broken.png");
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(100, 100);
    auto* after = pine::LayerColor::create(kGreen, 20, 20);
    after->setPosition(200, 100);
    emptyScene()->addChild(sprite);
    scene()->addChild(after);
    pine::Image frame = drawFrame();
    EXPECT_TRUE(colourNear(pixelAt(frame, 100, 100), kBlack));
    // The failed picture must not stop the rest of the frame: the layer added after it still
    // draws.
    EXPECT_TRUE(colourNear(pixelAt(frame, 210, 110), kGreen));
    // Neither the broken picture nor the colour layer may upload a texture.
    EXPECT_EQ(offscreen->renderer().textures().uploadCount(), 0u);
}

TEST_F(DrawTest, ShowAllLeavesBordersWhereTheAspectDiffers) {
    pine::ContextError error;
    // The frame is 400 x 1000 for a design of 720 x 1280. The smaller ratio wins, 400 / 720
    // against 1000 / 1280, so the design fills the width and is about 711 rows high, leaving
    // roughly 144 black rows above and below.
    auto narrow = pine::OffscreenRenderer::create({400, 1000}, {720, 1280}, &error);
    ASSERT_NE(narrow, nullptr) << error.message;
    emptyScene()->addChild(pine::LayerColor::create(kWhite, 720, 1280));
    pine::Image frame = narrow->capture(scene());
    // The size is asserted, not just expected, because `at` below indexes the pixels with a fixed
    // width of 400.
    ASSERT_EQ(frame.width, 400);
    ASSERT_EQ(frame.height, 1000);
    pine::Viewport v = narrow->view().getViewport();
    ASSERT_NEAR(v.scale, 400.0f / 720, 1e-4);
    // Reads a frame pixel directly by row from the top, since pixelAt() takes design points of a
    // 720 x 1280 frame.
    auto at = [&](int x, int rowFromTop) {
        const uint8_t* p = &frame.rgba[(size_t(rowFromTop) * 400 + size_t(x)) * 4];
        return pine::Color4B{p[0], p[1], p[2], 255};
    };
    int borderRows = static_cast<int>(v.offsetY);
    EXPECT_TRUE(colourNear(at(200, 2), kBlack));
    // Samples keep two rows away from the border's edge, where the offset is rounded down to a
    // whole row: 142 is still black and 146 is already white.
    EXPECT_TRUE(colourNear(at(200, borderRows - 2), kBlack));
    EXPECT_TRUE(colourNear(at(200, borderRows + 2), kWhite));
    EXPECT_TRUE(colourNear(at(2, 500), kWhite));
    EXPECT_TRUE(colourNear(at(200, 1000 - borderRows + 2), kBlack));
}

}  // namespace
