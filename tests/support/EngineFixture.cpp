/*
 * Sets up and tears down the engine around each test, and drives it by stepping frames and feeding
 * touches and keys straight into the event dispatcher. Nothing moves by itself: time passes only
 * when a helper steps frames. The lookup helpers search the running scene, and tapping an image
 * combines such a lookup with a tap at the node's centre.
 */
#include "EngineFixture.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <unistd.h>

#include "engine/Files.h"
#include "engine/Image.h"
#include "engine/NodeSearch.h"
#include "engine/Ref.h"

void EngineFixture::SetUp() {
    pine::Director::destroyInstance();
    std::string pattern = (std::filesystem::temp_directory_path() / "quindle-test-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so `pattern` holds the real folder name only
    // after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    writable = pattern;
    director()->files().setResourceRoot(QUINDLE_TEST_ASSET_DIR);
    director()->files().setWritableFolder(writable);
    host = std::make_shared<pine::HostTable>();
    host->onCall = [this](const std::string& method, const std::vector<pine::JavaValue>&) {
        hostCalls.push_back(method);
    };
    director()->setJavaBridge(host);
    // The tests lay their screens out on the game's portrait design size.
    director()->setDesignResolutionSize(720, 1280, pine::ResolutionPolicy::ShowAll);
}

void EngineFixture::TearDown() {
    pine::Director::destroyInstance();
    pine::AutoreleasePool::shared().drain();
    std::error_code ec;
    // The error_code form keeps a failed cleanup from throwing out of the teardown.
    std::filesystem::remove_all(writable, ec);
}

pine::Scene* EngineFixture::runEmptyScene() {
    pine::Scene* fresh = pine::Scene::create();
    director()->runWithScene(fresh);
    return fresh;
}

void EngineFixture::advance(double seconds) {
    // Rounds to the nearest frame: 0.5 s gives 30 frames, 0.01 s (0.6) gives one and 0.005 s (0.3)
    // gives none.
    int count = static_cast<int>(std::lround(seconds * 60));
    frames(count);
}

void EngineFixture::frames(int count) {
    for (int i = 0; i < count; ++i) director()->stepFrame();
}

void EngineFixture::touchDown(pine::Vec2 p) {
    // Each press takes a new id, which later moves and the release reuse, so one touch is followed
    // at a time.
    activeTouch_ = nextTouchId_++;
    lastTouch_ = p;
    director()->getEventDispatcher()->touchBegan({activeTouch_, p, p, p});
}

void EngineFixture::touchMove(pine::Vec2 p) {
    // The old position must be sent before it is overwritten: after a press at (10, 10), a move to
    // (10, 30) carries (10, 10) as the earlier point.
    director()->getEventDispatcher()->touchMoved({activeTouch_, p, lastTouch_, p});
    lastTouch_ = p;
}

void EngineFixture::touchUp(pine::Vec2 p) {
    director()->getEventDispatcher()->touchEnded({activeTouch_, p, lastTouch_, p});
}

void EngineFixture::tap(pine::Vec2 p) {
    touchDown(p);
    frames(1);
    touchUp(p);
    frames(1);
}

void EngineFixture::tapImage(const std::string& image) {
    pine::Node* node = findByImage(image);
    // This assertion leaves only this function; the calling test goes on unless it checks for the
    // failure itself.
    ASSERT_NE(node, nullptr) << "no visible node shows " << image;
    pine::Rect box = node->getWorldBoundingBox();
    tap({box.midX(), box.midY()});
}

void EngineFixture::pressBack() {
    director()->getEventDispatcher()->keyPressed(pine::KeyCode::Back);
    director()->getEventDispatcher()->keyReleased(pine::KeyCode::Back);
}

pine::Node* EngineFixture::findByImage(const std::string& image, bool mustBeVisible) {
    pine::Node* found = nullptr;
    if (!scene()) return nullptr;
    pine::visitTopFirst(scene(), [&](pine::Node* n) {
        if (n->currentImage() == image && (!mustBeVisible || n->isVisibleInTree())) {
            found = n;
            return true;
        }
        return false;
    });
    return found;
}

pine::Node* EngineFixture::findByText(const std::string& text) {
    pine::Node* found = nullptr;
    if (!scene()) return nullptr;
    pine::visitTopFirst(scene(), [&](pine::Node* n) {
        // Visibility is not checked here, unlike the default in findByImage, so a hidden node can
        // be the result.
        if (n->currentText() == text) {
            found = n;
            return true;
        }
        return false;
    });
    return found;
}

std::string pngBytes(int width, int height, pine::Color4B colour) {
    pine::Image image{width, height, {}};
    // Four bytes per pixel in the order r, g, b, a; a 2 by 2 image holds 16.
    for (int i = 0; i < width * height; ++i) image.rgba.insert(image.rgba.end(), {colour.r, colour.g, colour.b, colour.a});
    // The process id in the name keeps test processes running side by side from overwriting each
    // other's file.
    std::filesystem::path file = std::filesystem::temp_directory_path() / ("quindle-png-" + std::to_string(::getpid()));
    if (!pine::savePng(image, file)) return {};
    auto bytes = pine::readFile(file);
    std::filesystem::remove(file);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}
