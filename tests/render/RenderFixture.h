#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "EngineFixture.h"
#include "engine/Image.h"
#include "engine/Layer.h"
#include "engine/render/OffscreenRenderer.h"

// The headless engine with an offscreen 720 x 1280 frame to draw into. Skips the
// test when the machine has no EGL that can draw without a display.
class RenderFixture : public EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Draws the running scene (or `root`) and reads the frame back.
    pine::Image drawFrame(pine::Node* root = nullptr);
    // A scene with nothing in it, already running, for tests that build their own tree.
    pine::Scene* emptyScene();
    // Writes a picture into the writable folder, under `name`.
    void writePicture(const std::string& name, const pine::Image& picture);
    // Runs stage `number` as stage select does, its random draws taken from `random`.
    // The run state and the random source go back to their defaults after the test.
    void runStage(int number, std::function<uint32_t()> random);

    std::unique_ptr<pine::OffscreenRenderer> offscreen;
};

// Solid pictures and pictures split into coloured quarters, RGBA rows from the top.
pine::Image solidPicture(int width, int height, pine::Color4B colour);
// Top left, top right, bottom left, bottom right.
pine::Image quarteredPicture(int width, int height, const pine::Color4B (&quarters)[4]);

// The colour drawn at a design point (origin bottom left) of a 720 x 1280 frame.
pine::Color4B pixelAt(const pine::Image& frame, float x, float y);
// A pixel the picture must have: what it shows, where, and in what colour.
struct KeyPixel {
    const char* what;
    float x, y;  // design points, origin bottom left
    pine::Color4B colour;
};
// Every key pixel of `frame` has its colour, within the default tolerance.
void expectKeyPixels(const pine::Image& frame, std::initializer_list<KeyPixel> pixels);

// The colour `node`'s own picture (the asset file of the image it shows now) has at design
// point (x, y), found through the node's transform. Fails the test unless the picture is
// opaque and of one colour around that pixel, so that the frame must show exactly that.
pine::Color4B pictureColourAt(const pine::Node* node, float x, float y);
// The same for the topmost node in `root` showing `image` whose box holds (x, y).
pine::Color4B pictureColourAt(pine::Node* root, const std::string& image, float x, float y);

// Within `tolerance` on each of red, green and blue.
::testing::AssertionResult colourNear(const pine::Color4B& actual, const pine::Color4B& expected, int tolerance = 3);
// How many pixels of a design rectangle differ from `background` by more than `tolerance`.
int pixelsUnlike(const pine::Image& frame, const pine::Rect& area, pine::Color4B background, int tolerance = 24);

namespace pine {
inline void PrintTo(Color4B c, std::ostream* os) { *os << "rgb(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")"; }
}  // namespace pine
