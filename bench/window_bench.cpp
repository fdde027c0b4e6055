// Frames drawn and shown in a window, as the desktop program shows them:
//   window_bench               the largest number of BunnyMark bunnies (Bunnies.h)
//                              whose frame (moving them, drawing, showing the frame)
//                              takes at most 16.7 ms: "sprites_in_16.7ms N";
//   window_bench --cpu         the same, timed by the CPU time of the whole process
//                              (with LP_NUM_THREADS=0 all of llvmpipe's work), which a
//                              machine busy with other work hardly moves;
//   window_bench --bunnies N   the milliseconds a frame of N bunnies takes;
//   window_bench --stage N     the milliseconds a frame of stage N takes past its
//                              banner (a step of the game, drawing, showing).
// Each timing also gives the drawing thread's own CPU time; with LP_NUM_THREADS=0
// llvmpipe draws on that thread, and the figure is then all the work and hardly
// moved by other load on the machine. Needs a display: bench/bunnymark_side_by_side.sh
// runs it beside the LÖVE peer under Xvfb.
#include <time.h>

#include <charconv>
#include <chrono>
#include <cstring>
#include <functional>
#include <iostream>
#include <string>

#include "Bunnies.h"
#include "HeadlessEngine.h"
#include "SdlWindow.h"
#include "StageStart.h"
#include "common/KZUtils.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Scene.h"
#include "engine/render/Renderer.h"
#include "env/KZEnvironment.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::nanoseconds;

nanoseconds cpuTime(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return std::chrono::seconds(t.tv_sec) + nanoseconds(t.tv_nsec);
}

struct FrameTime {
    nanoseconds wall, cpu, processCpu;
};

class WindowBench {
public:
    bool open(std::string* error) {
        if (!engine_.error().empty()) {
            *error = engine_.error();
            return false;
        }
        window_ = SdlWindow::open("Quindle bench", Bunnies::kArea, pine::GLView::getGLContextAttrs(), error);
        if (!window_) return false;
        window_->setVsync(false);
        window_->bind();
        renderer_ = pine::Renderer::create(error);
        if (!renderer_) return false;
        view_ = pine::GLView::createWithFrameSize("Quindle bench", window_->frameSize());
        view_->setDesignResolutionSize(Bunnies::kArea.width, Bunnies::kArea.height, pine::ResolutionPolicy::ShowAll);
        return true;
    }

    ~WindowBench() {
        if (window_) window_->bind();
        renderer_.reset();
        // The scene's layers still reach the environment while they die.
        pine::Director::destroyInstance();
        KZEnvironment::releaseInstance();
        KZUtils::setRandomSource(nullptr);
    }

    // A fresh set of `count` bunnies on a fresh scene.
    FrameTime bunnies(size_t count) {
        pine::Director* director = pine::Director::getInstance();
        pine::Scene* scene = pine::Scene::create();
        director->replaceScene(scene);
        director->stepFrame();
        Bunnies bunnies(scene);
        bunnies.grow(count);
        return timed([&] { bunnies.move(); });
    }

    // Null time when there is no such stage.
    std::optional<FrameTime> stage(int n) {
        if (!startStagePastItsBanner(n)) return std::nullopt;
        return timed([] { pine::Director::getInstance()->stepFrame(); });
    }

private:
    // A frame to upload what it shows, then the mean of 20.
    FrameTime timed(const std::function<void()>& advance) {
        frame(advance);
        constexpr int frames = 20;
        auto start = Clock::now();
        auto cpuStart = cpuTime(CLOCK_THREAD_CPUTIME_ID), processStart = cpuTime(CLOCK_PROCESS_CPUTIME_ID);
        for (int i = 0; i < frames; ++i) frame(advance);
        return {std::chrono::duration_cast<nanoseconds>((Clock::now() - start) / frames),
                (cpuTime(CLOCK_THREAD_CPUTIME_ID) - cpuStart) / frames,
                (cpuTime(CLOCK_PROCESS_CPUTIME_ID) - processStart) / frames};
    }

    void frame(const std::function<void()>& advance) {
        while (window_->poll().kind != WindowEvent::Kind::None) {
        }
        advance();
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

void print(const FrameTime& t) {
    std::cout << "ms_per_frame " << double(t.wall.count()) / 1e6 << " thread_cpu_ms_per_frame "
              << double(t.cpu.count()) / 1e6 << '\n';
}

bool parseCount(const char* text, size_t* out) {
    auto [end, failure] = std::from_chars(text, text + std::strlen(text), *out);
    return failure == std::errc() && *end == '\0' && *out > 0;
}

}  // namespace

int main(int argc, char** argv) {
    size_t count = 0;
    bool bunnies = argc == 3 && std::strcmp(argv[1], "--bunnies") == 0 && parseCount(argv[2], &count);
    bool stage = argc == 3 && std::strcmp(argv[1], "--stage") == 0 && parseCount(argv[2], &count);
    bool byCpu = argc == 2 && std::strcmp(argv[1], "--cpu") == 0;
    if (argc != 1 && !bunnies && !stage && !byCpu) {
        std::cerr << "usage: window_bench [--cpu | --bunnies N | --stage N]\n";
        return 2;
    }
    WindowBench bench;
    std::string error;
    if (!bench.open(&error)) {
        std::cerr << "window_bench: " << error << '\n';
        return 1;
    }
    if (bunnies) {
        print(bench.bunnies(count));
    } else if (stage) {
        auto t = bench.stage(static_cast<int>(count));
        if (!t) {
            std::cerr << "window_bench: no stage " << count << '\n';
            return 2;
        }
        print(*t);
    } else {
        auto fits = largestCountWithin(std::chrono::microseconds(16667), [&](size_t n) {
            FrameTime t = bench.bunnies(n);
            return byCpu ? t.processCpu : t.wall;
        });
        std::cout << "sprites_in_16.7ms " << fits << '\n';
    }
    return 0;
}
