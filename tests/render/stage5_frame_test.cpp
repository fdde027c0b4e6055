#include "RenderFixture.h"

namespace {

const pine::Color4B kYellow{255, 234, 3, 255};
const pine::Color4B kComputerOn{0x64, 0xB5, 0xF6, 255};
const pine::Color4B kComputerOff{0x37, 0x47, 0x4F, 255};
const pine::Color4B kSwitch{255, 255, 255, 255};
const pine::Color4B kJar{0xC4, 0x6A, 0x3B, 255};
const pine::Color4B kSkullJar{0xB5, 0x60, 0x2F, 255};

// Stage 5 with the first draw, its room faded in.
class Stage5FrameTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        runStage(5, [] { return 0u; });
        advance(2.0);
    }
};

TEST_F(Stage5FrameTest, RoomWithThePowerOn) {
    expectKeyPixels(drawFrame(), {
        {"computer on, lower left", 140, 575, kComputerOn},
        {"above the computer", 125, 755, kYellow},
        {"switch, upright, near its top left corner", 406, 739, kSwitch},
        {"the hiding area draws nothing", 370, 800, kYellow},
        {"jar 1, left of its caption", 460, 411, kJar},
        {"skull jar, left of its caption", 590, 351, kSkullJar},
    });
}

TEST_F(Stage5FrameTest, PowerOffShowsTheDarkComputerAndTheTurnedSwitch) {
    tap({423, 708});
    advance(0.5);
    expectKeyPixels(drawFrame(), {
        {"computer off, over the top of the one that was on", 125, 755, kComputerOff},
        {"computer on, still below it on the right", 325, 575, kComputerOn},
        // Turned 30° about its bottom left corner, the switch's top left corner has moved right.
        {"where the switch's top left corner was", 406, 739, kYellow},
        {"the turned switch, above its caption", 441, 720, kSwitch},
    });
}

}  // namespace
