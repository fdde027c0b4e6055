#include "RenderFixture.h"

namespace {

const pine::Color4B kYellow{255, 234, 3, 255};

constexpr const char* kComputerOn = "images/stage/stage5/stage5_computer_on.png";
constexpr const char* kComputerOff = "images/stage/stage5/stage5_computer_off.png";
constexpr const char* kSwitch = "images/stage/stage5/stage5_elec.png";
constexpr const char* kJar = "images/stage/stage5/stage5_pot1.png";
constexpr const char* kSkullJar = "images/stage/stage5/stage5_pot3.png";

// Stage 5 with the first draw, its room faded in.
class Stage5FrameTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        runStage(5, [] { return 0u; });
        advance(2.0);
    }

    // The frame shows `image`'s own picture at (x, y).
    void expectPictureAt(const pine::Image& frame, const char* what, const char* image, float x, float y) {
        EXPECT_TRUE(colourNear(pixelAt(frame, x, y), pictureColourAt(scene(), image, x, y))) << what;
    }
};

TEST_F(Stage5FrameTest, RoomWithThePowerOn) {
    const pine::Image frame = drawFrame();
    expectPictureAt(frame, "computer on, its left bezel", kComputerOn, 135, 640);
    expectKeyPixels(frame, {
        {"above the computer", 125, 755, kYellow},
        {"the hiding area draws nothing", 370, 800, kYellow},
        {"left of the switch's lever", 406, 739, kYellow},
    });
    expectPictureAt(frame, "switch, upright, near its lever's top", kSwitch, 423, 730);
    expectPictureAt(frame, "jar 1, its belly", kJar, 500, 385);
    expectPictureAt(frame, "skull jar, its belly", kSkullJar, 630, 325);
}

TEST_F(Stage5FrameTest, PowerOffShowsTheDarkComputerAndTheTurnedSwitch) {
    tap({423, 708});
    advance(0.5);
    const pine::Image frame = drawFrame();
    // Over the screen of the computer that was on, the dark screen of the one now off.
    EXPECT_FALSE(colourNear(pictureColourAt(scene(), kComputerOff, 305, 680), pictureColourAt(scene(), kComputerOn, 305, 680), 24));
    expectPictureAt(frame, "computer off, its screen over the one that was on", kComputerOff, 305, 680);
    expectPictureAt(frame, "computer on, still below it on the right", kComputerOn, 326, 660);
    // Turned 30° clockwise about its bottom left corner, the lever's top has moved right and down.
    expectKeyPixels(frame, {{"where the lever's top was", 423, 739, kYellow}});
    expectPictureAt(frame, "the turned lever, near its top", kSwitch, 449, 712);
}

}  // namespace
