#include <random>

#include "env/KZEnvironment.h"
#include "app/KZSceneRouter.h"
#include "common/KZUtils.h"
#include "RenderFixture.h"

namespace {

const pine::Color4B kYellow{255, 234, 3, 255};
const pine::Color4B kOrange{255, 192, 81, 255};
const pine::Color4B kBlack{0, 0, 0, 255};

class Stage1FrameTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        KZEnvironment::releaseInstance();
        auto generator = std::make_shared<std::mt19937>(2);
        KZUtils::setRandomSource([generator] { return static_cast<uint32_t>((*generator)()); });
        KZEnvironment::getInstance()->playingStage = 1;
        director()->runWithScene(KZSceneRouter::createStageScene(1));
        advance(2.0);  // past the banner and the fade-in of the room and the bar
    }
    void TearDown() override {
        RenderFixture::TearDown();
        KZEnvironment::releaseInstance();
        KZUtils::setRandomSource(nullptr);
    }
};

struct KeyPixel {
    const char* what;
    float x, y;  // design points, origin bottom left
    pine::Color4B colour;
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
    // The sofa's own picture: its fill colour inside its box, the background right outside it.
    const pine::Color4B sofa{0xA0, 0x70, 0x3C, 255};
    EXPECT_TRUE(colourNear(pixelAt(frame, 380, 590), sofa, 8));
    EXPECT_TRUE(colourNear(pixelAt(frame, 355, 590), kYellow));
    EXPECT_TRUE(colourNear(pixelAt(frame, 690, 590), kYellow));
}

}  // namespace
