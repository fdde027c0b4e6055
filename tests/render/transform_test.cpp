#include <cmath>

#include "RenderFixture.h"
#include "engine/Sprite.h"

namespace {

const pine::Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};

struct Placement {
    pine::Vec2 position;
    float rotation;
    pine::Vec2 scale;
    pine::Vec2 anchor;
};

struct TransformCase {
    const char* name;
    Placement parent, sprite;
};
// Names the case in test lists.
void PrintTo(const TransformCase& c, std::ostream* os) { *os << c.name; }

class TransformTest : public RenderFixture, public ::testing::WithParamInterface<TransformCase> {};

void place(pine::Node* node, const Placement& p) {
    node->setPosition(p.position);
    node->setRotation(p.rotation);
    node->setScale(p.scale.x, p.scale.y);
    node->setAnchorPoint(p.anchor);
}

// A 64 x 32 picture in four colours; each quarter's middle, mapped through the node's
// world transform, must show that quarter's colour, and points just outside the
// picture must show the background.
TEST_P(TransformTest, QuartersLandWhereTheWorldTransformPutsThem) {
    const TransformCase& c = GetParam();
    writePicture("quarters.png", quarteredPicture(64, 32, {kRed, kGreen, kBlue, kWhite}));
    pine::Node* parent = pine::Node::create();
    parent->setContentSize({50, 40});
    place(parent, c.parent);
    pine::Sprite* sprite = pine::Sprite::create("quarters.png");
    ASSERT_NE(sprite, nullptr);
    place(sprite, c.sprite);
    parent->addChild(sprite);
    emptyScene()->addChild(parent);

    pine::Image frame = drawFrame();
    struct Probe {
        pine::Vec2 local;  // node space, origin bottom left of the picture
        pine::Color4B colour;
    };
    const Probe probes[] = {
        {{16, 24}, kRed},   {{48, 24}, kGreen}, {{16, 8}, kBlue},   {{48, 8}, kWhite},
        {{3, 29}, kRed},    {{61, 29}, kGreen}, {{3, 3}, kBlue},    {{61, 3}, kWhite},
        {{-4, 16}, kBlack}, {{68, 16}, kBlack}, {{32, -4}, kBlack}, {{32, 36}, kBlack},
    };
    for (const Probe& probe : probes) {
        pine::Vec2 world = sprite->convertToWorldSpace(probe.local);
        EXPECT_TRUE(colourNear(pixelAt(frame, world.x, world.y), probe.colour, 8))
            << "local (" << probe.local.x << ", " << probe.local.y << ") at world (" << world.x << ", " << world.y << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Nested, TransformTest,
    ::testing::Values(
        TransformCase{"Plain", {{0, 0}, 0, {1, 1}, {0, 0}}, {{360, 640}, 0, {3, 3}, {0.5f, 0.5f}}},
        TransformCase{"RotatedAndStretched", {{0, 0}, 0, {1, 1}, {0, 0}}, {{360, 640}, 30, {4, 2}, {0.25f, 0.75f}}},
        TransformCase{"InsideATurnedParent", {{300, 500}, -50, {1.5f, 1.5f}, {0.5f, 0.5f}},
                      {{40, 20}, 30, {2, 1.5f}, {0.25f, 0.75f}}},
        TransformCase{"MirroredInsideAScaledParent", {{200, 300}, 10, {2, 2}, {0, 0}},
                      {{60, 90}, -20, {-1.5f, 1.5f}, {1, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

using PerspectiveTest = RenderFixture;

// Turned about the x axis, a square is drawn in perspective: its edge nearer the eye
// is wider than the far one, and it is foreshortened about as the flat transform says.
TEST_F(PerspectiveTest, TurnAboutTheXAxisIsDrawnInPerspective) {
    auto* square = pine::LayerColor::create(kWhite, 400, 400);
    square->setAnchorPoint({0.5f, 0.5f});
    square->setPosition(360, 640);
    square->setRotationX3D(60);
    emptyScene()->addChild(square);
    pine::Image frame = drawFrame();

    auto widthAt = [&](float y) { return pixelsUnlike(frame, {0, y, 720, 1}, kBlack); };
    float top = 640, bottom = 640;
    while (widthAt(top + 1) > 0) ++top;
    while (widthAt(bottom - 1) > 0) --bottom;
    EXPECT_NEAR(top - bottom, 400 * std::cos(60 * 3.14159265f / 180), 20);
    EXPECT_GT(widthAt(top - 1), widthAt(bottom + 1) + 20) << "the top edge comes towards the eye";
    EXPECT_NEAR(widthAt(640), 400, 30);

    square->setRotationX3D(0);
    frame = drawFrame();
    EXPECT_EQ(widthAt(839), 400);
    EXPECT_EQ(widthAt(441), 400);
}

}  // namespace
