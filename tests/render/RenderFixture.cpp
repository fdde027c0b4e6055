/*
 * Support for the drawing tests: SetUp makes an offscreen renderer on top of the headless engine,
 * drawFrame captures a node tree through it, and the free functions read colours out of the
 * captured image. Pictures are RGBA bytes with the top row first, while tests speak in design
 * points with y going up, so the lookups flip y. Expected colours come either from constants or,
 * through pictureColourAt, from the asset file a node shows. The run state and the random source
 * are shared by the whole process, which is why runStage resets the run state first and TearDown
 * clears both.
 */
#include "RenderFixture.h"

#include "app/KZSceneRouter.h"
#include "common/KZUtils.h"
#include "env/KZRunState.h"
#include "engine/Files.h"
#include "engine/NodeSearch.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// LeakSanitizer can crash reading the dynamic TLS that Mesa's driver leaves at exit;
// these tests leave that part of its scan out.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

namespace {

// The largest difference on red, green or blue; alpha is not compared. For example (200, 50, 0)
// against (198, 53, 0) gives 3.
int channelGap(const pine::Color4B& a, const pine::Color4B& b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

}  // namespace

void RenderFixture::SetUp() {
    EngineFixture::SetUp();
    pine::ContextError error;
    offscreen = pine::OffscreenRenderer::create({720, 1280}, {720, 1280}, &error);
    // Only a missing EGL skips the test; any other failure to make the renderer reaches the
    // assertion below and fails it. GTEST_SKIP returns from SetUp at once.
    if (!offscreen && error.kind == pine::ContextError::Kind::NoEgl) GTEST_SKIP() << "no EGL here: " << error.message;
    ASSERT_NE(offscreen, nullptr) << error.message;
}

void RenderFixture::TearDown() {
    // The renderer goes first, while the engine set up by the base fixture is still there.
    offscreen.reset();
    EngineFixture::TearDown();
    KZRunState::get().reset();
    // The source given to runStage may refer to locals of the test that has just ended, so it must
    // not stay installed for the next one.
    KZUtils::setRandomSource(nullptr);
}

void RenderFixture::runStage(int number, std::function<uint32_t()> random) {
    KZRunState::get().reset();
    // The random source and the stage number are in place before the scene is created, so that
    // building the stage already uses them. The number is set after the reset, which would
    // otherwise come over it.
    KZUtils::setRandomSource(std::move(random));
    KZRunState::get().playingStage = number;
    director()->runWithScene(KZSceneRouter::createStageScene(number));
}

void expectKeyPixels(const pine::Image& frame, std::initializer_list<KeyPixel> pixels) {
    for (const KeyPixel& p : pixels) EXPECT_TRUE(colourNear(pixelAt(frame, p.x, p.y), p.colour)) << p.what;
}

pine::Scene* RenderFixture::emptyScene() {
    pine::Scene* fresh = runEmptyScene();
    if (director()->hasPendingScene()) frames(1);  // a scene replaces the running one at the end of a frame
    return fresh;
}

pine::Image RenderFixture::drawFrame(pine::Node* root) { return offscreen->capture(root ? root : scene()); }

void RenderFixture::writePicture(const std::string& name, const pine::Image& picture) {
    std::string error;
    ASSERT_TRUE(pine::savePng(picture, writable / name, &error)) << error;
}

pine::Image solidPicture(int width, int height, pine::Color4B colour) {
    pine::Image picture{width, height, {}};
    for (int i = 0; i < width * height; ++i) picture.rgba.insert(picture.rgba.end(), {colour.r, colour.g, colour.b, colour.a});
    return picture;
}

pine::Image quarteredPicture(int width, int height, const pine::Color4B (&quarters)[4]) {
    pine::Image picture{width, height, {}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The lower half adds 2 and the right half adds 1: in a 4 x 4 picture (3, 1) takes
            // quarter 1, the top right. With an odd size the middle row or column goes to the
            // lower or right half.
            const pine::Color4B& c = quarters[(y >= height / 2 ? 2 : 0) + (x >= width / 2 ? 1 : 0)];
            picture.rgba.insert(picture.rgba.end(), {c.r, c.g, c.b, c.a});
        }
    }
    return picture;
}

pine::Color4B pixelAt(const pine::Image& frame, float x, float y) {
    int column = static_cast<int>(std::floor(x));
    // Row 0 is the top of the image, so y is flipped: in a frame 1280 high, y 100 is row 1179. One
    // design point is taken as one pixel, which holds for the fixture's own frame.
    int row = frame.height - 1 - static_cast<int>(std::floor(y));
    // A point outside the frame reads as transparent black, and colourNear, which ignores alpha,
    // accepts that as black.
    if (column < 0 || row < 0 || column >= frame.width || row >= frame.height) return {0, 0, 0, 0};
    const uint8_t* p = &frame.rgba[(size_t(row) * size_t(frame.width) + size_t(column)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

pine::Color4B pictureColourAt(const pine::Node* node, float x, float y) {
    const std::string image = node->currentImage();
    // Looks in the test asset folder, not in the writable folder that writePicture fills.
    const auto bytes = pine::readFile(std::filesystem::path(QUINDLE_TEST_ASSET_DIR) / image);
    std::optional<pine::Image> picture = bytes ? pine::decodePng(*bytes) : std::nullopt;
    if (!picture) {
        // ADD_FAILURE marks the test failed but does not stop it, so a colour still has to be
        // returned.
        ADD_FAILURE() << image << " cannot be read";
        return {};
    }
    // Undoes the node's position, scale and rotation. The result is used directly as a pixel of
    // the picture, counted from its bottom left.
    const pine::Vec2 local = node->convertToNodeSpace({x, y});
    const int column = static_cast<int>(std::floor(local.x));
    const int row = picture->height - 1 - static_cast<int>(std::floor(local.y));
    auto at = [&](int c, int r) -> pine::Color4B {
        if (c < 0 || r < 0 || c >= picture->width || r >= picture->height) return {0, 0, 0, 0};
        const uint8_t* p = &picture->rgba[(size_t(r) * size_t(picture->width) + size_t(c)) * 4];
        return {p[0], p[1], p[2], p[3]};
    };
    const pine::Color4B centre = at(column, row);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const pine::Color4B near = at(column + dx, row + dy);
            // Checks the 3 x 3 block around the pixel. A neighbour outside the picture has alpha
            // 0, so a point on the picture's outermost pixels fails here too.
            if (near.a != 255 || channelGap(near, centre) > 2) {
                ADD_FAILURE() << image << " is not opaque and even around its pixel (" << column << ", " << row
                              << ") for design point (" << x << ", " << y << ")";
                return centre;
            }
        }
    return centre;
}

pine::Color4B pictureColourAt(pine::Node* root, const std::string& image, float x, float y) {
    const pine::Node* found = nullptr;
    // Returning true marks the node as the match, so the topmost one wins and nodes below it are
    // not considered.
    pine::visitTopFirst(root, [&](pine::Node* n) {
        if (n->currentImage() != image || !n->isVisibleInTree() || !n->getWorldBoundingBox().containsPoint({x, y}))
            return false;
        found = n;
        return true;
    });
    if (!found) {
        ADD_FAILURE() << "no visible node shows " << image << " at (" << x << ", " << y << ")";
        return {};
    }
    return pictureColourAt(found, x, y);
}

::testing::AssertionResult colourNear(const pine::Color4B& actual, const pine::Color4B& expected, int tolerance) {
    if (channelGap(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rgb(" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
                                         << ") is not rgb(" << int(expected.r) << ", " << int(expected.g) << ", "
                                         << int(expected.b) << ")";
}

int pixelsUnlike(const pine::Image& frame, const pine::Rect& area, pine::Color4B background, int tolerance) {
    int count = 0;
    // Steps one pixel at a time from the rounded-down minimum up to, but not including, the
    // maximum: 10.5 to 12 samples 10 and 11. Samples outside the frame count as black.
    for (float y = std::floor(area.minY()); y < area.maxY(); ++y)
        for (float x = std::floor(area.minX()); x < area.maxX(); ++x)
            if (channelGap(pixelAt(frame, x, y), background) > tolerance) ++count;
    return count;
}
