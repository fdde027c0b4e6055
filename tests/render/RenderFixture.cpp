#include "RenderFixture.h"

#include "app/KZSceneRouter.h"
#include "common/KZUtils.h"
#include "env/KZRunState.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// LeakSanitizer can crash reading the dynamic TLS that Mesa's driver leaves at exit;
// these tests leave that part of its scan out.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

namespace {

int channelGap(const pine::Color4B& a, const pine::Color4B& b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

}  // namespace

void RenderFixture::SetUp() {
    EngineFixture::SetUp();
    pine::ContextError error;
    offscreen = pine::OffscreenRenderer::create({720, 1280}, {720, 1280}, &error);
    if (!offscreen && error.kind == pine::ContextError::Kind::NoEgl) GTEST_SKIP() << "no EGL here: " << error.message;
    ASSERT_NE(offscreen, nullptr) << error.message;
}

void RenderFixture::TearDown() {
    offscreen.reset();
    EngineFixture::TearDown();
    KZRunState::get().reset();
    KZUtils::setRandomSource(nullptr);
}

void RenderFixture::runStage(int number, std::function<uint32_t()> random) {
    KZRunState::get().reset();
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
            const pine::Color4B& c = quarters[(y >= height / 2 ? 2 : 0) + (x >= width / 2 ? 1 : 0)];
            picture.rgba.insert(picture.rgba.end(), {c.r, c.g, c.b, c.a});
        }
    }
    return picture;
}

pine::Color4B pixelAt(const pine::Image& frame, float x, float y) {
    int column = static_cast<int>(std::floor(x));
    int row = frame.height - 1 - static_cast<int>(std::floor(y));
    if (column < 0 || row < 0 || column >= frame.width || row >= frame.height) return {0, 0, 0, 0};
    const uint8_t* p = &frame.rgba[(size_t(row) * size_t(frame.width) + size_t(column)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

::testing::AssertionResult colourNear(const pine::Color4B& actual, const pine::Color4B& expected, int tolerance) {
    if (channelGap(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rgb(" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
                                         << ") is not rgb(" << int(expected.r) << ", " << int(expected.g) << ", "
                                         << int(expected.b) << ")";
}

int pixelsUnlike(const pine::Image& frame, const pine::Rect& area, pine::Color4B background, int tolerance) {
    int count = 0;
    for (float y = std::floor(area.minY()); y < area.maxY(); ++y)
        for (float x = std::floor(area.minX()); x < area.maxX(); ++x)
            if (channelGap(pixelAt(frame, x, y), background) > tolerance) ++count;
    return count;
}
