#include <random>

#include "env/KZEnvironment.h"
#include "app/KZSceneRouter.h"
#include "common/KZUtils.h"
#include "RenderFixture.h"
#include "stages/Stage1.h"

namespace {

const pine::Color4B kYellow{255, 234, 3, 255};
const pine::Color4B kOrange{255, 192, 81, 255};
const pine::Color4B kBlack{0, 0, 0, 255};

// Stage 1 running with seed 2, at the start of its room's fade-in (1.5 s).
class Stage1Test : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        auto generator = std::make_shared<std::mt19937>(2);
        runStage(1, [generator] { return static_cast<uint32_t>((*generator)()); });
        advance(1.5);  // the banner slides through
    }
};

class Stage1FrameTest : public Stage1Test {
protected:
    void SetUp() override {
        Stage1Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        advance(0.5);  // past the fade-in of the room and the bar
    }
};

TEST_F(Stage1FrameTest, KeyPixelsOfTheRoomAndTheBar) {
    const KeyPixel pixels[] = {
        {"background, top right", 650, 1200, kYellow},
        {"background above the bar", 600, 180, kYellow},
        {"background above the room line", 20, 614, kYellow},
        {"background below the room line", 20, 607, kYellow},
        {"bar, bottom row", 600, 0.5f, kOrange},
        {"bar, middle", 360, 86, kOrange},
        {"bar, top row", 600, 171.5f, kOrange},
        {"bar edge, lowest row", 600, 172.5f, kBlack},
        {"bar edge, highest row", 600, 176.5f, kBlack},
        {"room line, lower row", 20, 610.5f, kBlack},
        {"room line, upper row", 20, 611.5f, kBlack},
        {"bar edge at the left border", 0.5f, 174, kBlack},
    };
    pine::Image frame = drawFrame();
    ASSERT_EQ(frame.width, 720);
    ASSERT_EQ(frame.height, 1280);
    for (const KeyPixel& p : pixels) EXPECT_TRUE(colourNear(pixelAt(frame, p.x, p.y), p.colour)) << p.what;
}

TEST_F(Stage1FrameTest, RoomObjectsSitWhereTheirBoxesSay) {
    pine::Image frame = drawFrame();
    // The sofa's own picture inside its box (its left arm), the background right outside it.
    pine::Node* sofa = findByImage("images/stage/stage1/stage1_sofa.png");
    ASSERT_NE(sofa, nullptr);
    EXPECT_TRUE(colourNear(pixelAt(frame, 380, 590), pictureColourAt(sofa, 380, 590), 8));
    EXPECT_TRUE(colourNear(pixelAt(frame, 355, 590), kYellow));
    EXPECT_TRUE(colourNear(pixelAt(frame, 690, 590), kYellow));
}

// --- fading in: a menu's items fade with the layer that holds them, as the pictures do

// `colour` drawn at `opacity` over `below`.
pine::Color4B blended(pine::Color4B colour, pine::Color4B below, uint8_t opacity) {
    auto mix = [&](uint8_t c, uint8_t b) { return static_cast<uint8_t>((c * opacity + b * (255 - opacity)) / 255); };
    return {mix(colour.r, below.r), mix(colour.g, below.g), mix(colour.b, below.b), 255};
}

// A point inside the node's picture: `inset` points up and to the right of its lower left
// corner.
pine::Vec2 nearLowerLeft(const pine::Node* node, float inset) {
    pine::Rect box = node->getWorldBoundingBox();
    return {box.minX() + inset, box.minY() + inset};
}

::testing::AssertionResult midFade(uint8_t opacity) {
    if (opacity > 25 && opacity < 230) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "opacity " << int(opacity) << " is not in the middle of a fade";
}

TEST_F(Stage1Test, RoomObjectsFadeInWithTheSofaBesideThem) {
    advance(0.05);  // a quarter of the room's 0.2 s
    pine::Node* sofa = findByImage("images/stage/stage1/stage1_sofa.png");
    pine::Node* drawer = findByImage("images/stage/stage1/stage1_drawer.png");
    ASSERT_NE(sofa, nullptr);
    ASSERT_NE(drawer, nullptr);
    uint8_t room = sofa->getParent()->getOpacity();
    ASSERT_TRUE(midFade(room));

    pine::Image frame = drawFrame();
    const pine::Color4B sofaColour = pictureColourAt(sofa, 380, 590);
    EXPECT_TRUE(colourNear(pixelAt(frame, 380, 590), blended(sofaColour, kYellow, room), 4)) << "the sofa";
    pine::Vec2 inDrawer = nearLowerLeft(drawer, 12);
    const pine::Color4B drawerColour = pictureColourAt(drawer, inDrawer.x, inDrawer.y);
    EXPECT_TRUE(colourNear(pixelAt(frame, inDrawer.x, inDrawer.y), blended(drawerColour, kYellow, room), 4))
        << "a drawer, an item of the room's menu";
}

TEST_F(Stage1Test, HintButtonFadesInWithTheBar) {
    advance(0.05);  // half of the bar's 0.1 s
    pine::Node* hint = findByImage("images/stage/game_hint_btn_n.png");
    ASSERT_NE(hint, nullptr);
    uint8_t ui = hint->getParent()->getParent()->getOpacity();  // the button, its menu, the UI layer
    ASSERT_TRUE(midFade(ui));

    pine::Image frame = drawFrame();
    EXPECT_TRUE(colourNear(pixelAt(frame, 600, 86), blended(kOrange, kYellow, ui), 4)) << "the bar";
    pine::Rect box = hint->getWorldBoundingBox();
    const pine::Color4B hintColour{0x7E, 0x57, 0xC2, 255};
    EXPECT_TRUE(colourNear(pixelAt(frame, box.minX() + 10, box.midY()), blended(hintColour, kYellow, ui), 4))
        << "the hint button";
}

TEST_F(Stage1Test, ResultButtonsFadeInWithTheirContent) {
    advance(0.5);
    auto* stage = dynamic_cast<Stage1*>(scene()->getChildByTag(3001));
    ASSERT_NE(stage, nullptr);
    stage->showStageClear();
    advance(1.4 + 0.2);  // the picture's 1.4 s, then half of the content's 0.4 s
    pine::Node* replay = findByImage("images/stage/game_clear_replay_btn_n.png");
    ASSERT_NE(replay, nullptr);
    uint8_t content = replay->getParent()->getParent()->getOpacity();  // the button, its menu, the content layer
    ASSERT_TRUE(midFade(content));

    pine::Image frame = drawFrame();
    pine::Rect box = replay->getWorldBoundingBox();
    // Above the room's yellow and the yellow veil; left of the button's arrow and caption.
    const pine::Vec2 onReplay{box.minX() + 22, box.midY()};
    const pine::Color4B replayColour = pictureColourAt(replay, onReplay.x, onReplay.y);
    EXPECT_TRUE(colourNear(pixelAt(frame, onReplay.x, onReplay.y), blended(replayColour, kYellow, content), 4))
        << "the replay button";
}

}  // namespace
