// The cost of drawing frames offscreen on the GPU (llvmpipe on machines without one):
// each stage scene as it stands after its banner, and the BunnyMark (Bunnies.h) with
// the count that still fits in a 60 Hz frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "Bunnies.h"
#include "HeadlessEngine.h"
#include "StageStart.h"
#include "env/KZEnvironment.h"
#include "common/KZUtils.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/render/OffscreenRenderer.h"

namespace {

constexpr pine::Size kDesign{720, 1280};

// The engine and an offscreen frame; `error` says why a benchmark cannot run.
class Drawing {
public:
    Drawing() {
        error = engine_.error();
        if (!error.empty()) return;
        pine::ContextError why;
        offscreen = pine::OffscreenRenderer::create(kDesign, kDesign, &why);
        if (!offscreen) error = why.message;
    }
    ~Drawing() {
        offscreen.reset();
        // The scene's layers still reach the environment while they die.
        pine::Director::destroyInstance();
        KZEnvironment::releaseInstance();
        KZUtils::setRandomSource(nullptr);
    }

    std::string error;
    std::unique_ptr<pine::OffscreenRenderer> offscreen;

private:
    HeadlessEngine engine_;
};

void reportFrame(benchmark::State& state, pine::OffscreenRenderer& offscreen) {
    state.counters["draw_calls"] = offscreen.renderer().lastFrameStats().drawCalls;
    state.counters["quads"] = offscreen.renderer().lastFrameStats().quads;
}

void BM_DrawStageFrame(benchmark::State& state) {
    Drawing drawing;
    if (!drawing.error.empty()) return state.SkipWithError(drawing.error.c_str());
    pine::Scene* scene = startStagePastItsBanner(static_cast<int>(state.range(0)));
    if (!scene) return state.SkipWithError("the stage cannot be built");
    for (auto _ : state) drawing.offscreen->draw(scene);
    reportFrame(state, *drawing.offscreen);
}
BENCHMARK(BM_DrawStageFrame)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

// The same with the frame read back into memory, as a screenshot line does.
void BM_CaptureStageFrame(benchmark::State& state) {
    Drawing drawing;
    if (!drawing.error.empty()) return state.SkipWithError(drawing.error.c_str());
    pine::Scene* scene = startStagePastItsBanner(1);
    if (!scene) return state.SkipWithError("the stage cannot be built");
    for (auto _ : state) benchmark::DoNotOptimize(drawing.offscreen->capture(scene));
}
BENCHMARK(BM_CaptureStageFrame)->Unit(benchmark::kMillisecond);

void BM_BunnyMark(benchmark::State& state) {
    Drawing drawing;
    if (!drawing.error.empty()) return state.SkipWithError(drawing.error.c_str());
    pine::Scene* scene = pine::Scene::create();
    pine::Director::getInstance()->runWithScene(scene);
    Bunnies bunnies(scene);
    if (!bunnies.grow(static_cast<size_t>(state.range(0)))) return state.SkipWithError("no bunny picture");
    for (auto _ : state) {
        bunnies.move();
        drawing.offscreen->draw(scene);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    reportFrame(state, *drawing.offscreen);
}
BENCHMARK(BM_BunnyMark)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Unit(benchmark::kMillisecond);

// Our own share of a BunnyMark frame: the walk over 16,000 moving bunnies that turns
// them into corners for the GPU, without the drawing itself (which the frame's end does,
// outside the timing, and slowly: hence the few iterations).
void BM_BunnyWalk(benchmark::State& state) {
    Drawing drawing;
    if (!drawing.error.empty()) return state.SkipWithError(drawing.error.c_str());
    pine::Scene* scene = pine::Scene::create();
    pine::Director::getInstance()->runWithScene(scene);
    Bunnies bunnies(scene);
    if (!bunnies.grow(16000)) return state.SkipWithError("no bunny picture");
    pine::Renderer& renderer = drawing.offscreen->renderer();
    const pine::GLView& view = drawing.offscreen->view();
    for (auto _ : state) {
        bunnies.move();
        renderer.beginFrame(view.getFrameSize(), view.getDesignResolutionSize(), view.getViewport());
        renderer.drawTree(scene);
        state.PauseTiming();
        renderer.endFrame();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 16000);
}
BENCHMARK(BM_BunnyWalk)->Iterations(30)->Unit(benchmark::kMicrosecond);

// The largest number of bunnies whose frame (moving them and drawing) takes at most
// 16.7 ms on this machine.
void BM_BunniesInOneFrame(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Drawing drawing;
    if (!drawing.error.empty()) return state.SkipWithError(drawing.error.c_str());
    pine::Scene* scene = pine::Scene::create();
    pine::Director::getInstance()->runWithScene(scene);
    size_t fits = 0;
    for (auto _ : state) {
        // Each count is measured with a fresh set on a fresh scene.
        auto frameTime = [&](size_t count) {
            pine::Scene* fresh = pine::Scene::create();
            pine::Director::getInstance()->replaceScene(fresh);
            pine::Director::getInstance()->stepFrame();
            Bunnies bunnies(fresh);
            bunnies.grow(count);
            bunnies.move();
            drawing.offscreen->draw(fresh);  // uploads the picture
            constexpr int frames = 10;
            auto start = Clock::now();
            for (int i = 0; i < frames; ++i) {
                bunnies.move();
                drawing.offscreen->draw(fresh);
            }
            return std::chrono::duration_cast<std::chrono::nanoseconds>((Clock::now() - start) / frames);
        };
        fits = largestCountWithin(std::chrono::microseconds(16667), frameTime);
    }
    state.counters["sprites_in_16.7ms"] = static_cast<double>(fits);
}
BENCHMARK(BM_BunniesInOneFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
