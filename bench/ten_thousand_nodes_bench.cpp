/*
 * Measures how long the director takes to step a scene of many sprites that are all in motion. The
 * scene is built once on a headless engine, outside the timed loop. Each iteration then steps one
 * frame, and nothing is drawn to a window.
 */
#include <benchmark/benchmark.h>

#include "HeadlessEngine.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace {

constexpr int kNodeCount = 10000;

// Every node moves, turns and fades in turn, for ever.
pine::Action* endlessMotion() {
    return pine::RepeatForever::create(pine::Sequence::create({
        pine::MoveBy::create(0.5f, {40, -20}),
        pine::RotateBy::create(0.5f, 90),
        pine::FadeTo::create(0.5f, 64),
    }));
}

void BM_TenThousandNodes(benchmark::State& state) {
    HeadlessEngine engine;
    if (!engine.error().empty()) {
        state.SkipWithError(engine.error().c_str());
        return;
    }
    pine::Scene* scene = pine::Scene::create();
    for (int i = 0; i < kNodeCount; ++i) {
        pine::Sprite* sprite = pine::Sprite::create("images/progress_img.png");
        if (!sprite) {
            state.SkipWithError("images/progress_img.png cannot be loaded");
            return;
        }
        // Lays the sprites out in rows of 720, 90 apart: sprite 720 starts the second row at (0,
        // 90), and the last, 9999, stands at (639, 1170).
        sprite->setPosition(static_cast<float>(i % 720), static_cast<float>(i / 720 * 90 % 1280));
        scene->addChild(sprite);
        sprite->runAction(endlessMotion());
    }
    pine::Director* director = pine::Director::getInstance();
    director->runWithScene(scene);
    // The first frame only drains the pool of what was made above.
    director->stepFrame();
    for (auto _ : state) director->stepFrame();
    // Counts node updates, so the reported rate is nodes per second rather than frames.
    state.SetItemsProcessed(state.iterations() * kNodeCount);
}
BENCHMARK(BM_TenThousandNodes)->Unit(benchmark::kMicrosecond);

}  // namespace
