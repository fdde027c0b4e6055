// The BunnyMark (Bunnies.h) in a window, drawn and shown as the desktop program shows
// its frames: prints the largest number of bunnies whose frame (moving them, drawing,
// showing the frame) takes at most 16.7 ms, or with --count N the milliseconds a frame
// of N bunnies takes. Needs a display; bench/bunnymark_side_by_side.sh runs it beside
// the LÖVE peer under Xvfb.
#include <charconv>
#include <chrono>
#include <cstring>
#include <iostream>
#include <string>

#include "Bunnies.h"
#include "HeadlessEngine.h"
#include "SdlWindow.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Scene.h"
#include "engine/render/Renderer.h"

namespace {

using Clock = std::chrono::steady_clock;

class WindowMark {
public:
    bool open(std::string* error) {
        if (!engine_.error().empty()) {
            *error = engine_.error();
            return false;
        }
        window_ = SdlWindow::open("BunnyMark", Bunnies::kArea, pine::GLView::getGLContextAttrs(), error);
        if (!window_) return false;
        window_->setVsync(false);
        window_->bind();
        renderer_ = pine::Renderer::create(error);
        if (!renderer_) return false;
        view_ = pine::GLView::createWithFrameSize("BunnyMark", window_->frameSize());
        view_->setDesignResolutionSize(Bunnies::kArea.width, Bunnies::kArea.height, pine::ResolutionPolicy::ShowAll);
        return true;
    }

    ~WindowMark() {
        if (window_) window_->bind();
        renderer_.reset();
        pine::Director::destroyInstance();
    }

    // A fresh set of `count` bunnies on a fresh scene, a frame to upload the picture,
    // then the mean of 20 frames.
    std::chrono::nanoseconds frameTime(size_t count) {
        pine::Director* director = pine::Director::getInstance();
        pine::Scene* scene = pine::Scene::create();
        director->replaceScene(scene);
        director->stepFrame();
        Bunnies bunnies(scene);
        bunnies.grow(count);
        frame(bunnies);
        constexpr int frames = 20;
        auto start = Clock::now();
        for (int i = 0; i < frames; ++i) frame(bunnies);
        return std::chrono::duration_cast<std::chrono::nanoseconds>((Clock::now() - start) / frames);
    }

private:
    void frame(Bunnies& bunnies) {
        while (window_->poll().kind != WindowEvent::Kind::None) {
        }
        bunnies.move();
        renderer_->beginFrame(view_->getFrameSize(), view_->getDesignResolutionSize(), view_->getViewport());
        renderer_->drawTree(pine::Director::getInstance()->getRunningScene());
        renderer_->endFrame();
        window_->present();
    }

    HeadlessEngine engine_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<pine::Renderer> renderer_;
    pine::RefPtr<pine::GLView> view_;
};

}  // namespace

int main(int argc, char** argv) {
    size_t count = 0;
    if (argc == 3 && std::strcmp(argv[1], "--count") == 0) {
        auto [end, failure] = std::from_chars(argv[2], argv[2] + std::strlen(argv[2]), count);
        if (failure != std::errc() || *end != '\0' || count == 0) argc = 0;
    }
    if (argc != 1 && argc != 3) {
        std::cerr << "usage: window_bunnymark [--count N]\n";
        return 2;
    }
    WindowMark mark;
    std::string error;
    if (!mark.open(&error)) {
        std::cerr << "window_bunnymark: " << error << '\n';
        return 1;
    }
    if (count > 0) {
        std::cout << "ms_per_frame " << double(mark.frameTime(count).count()) / 1e6 << '\n';
        return 0;
    }
    auto fits = largestCountWithin(std::chrono::microseconds(16667), [&](size_t n) { return mark.frameTime(n); });
    std::cout << "sprites_in_16.7ms " << fits << '\n';
    return 0;
}
