// The whole game played headless by the simulator from the whole-way script: the wall
// time of one playthrough from the first scene to the last clear, and how many times
// faster than the game's own clock it runs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <ostream>

#include "Script.h"
#include "SimOptions.h"
#include "Simulator.h"
#include "engine/Director.h"

namespace {

void BM_WholeGamePlaythrough(benchmark::State& state) {
    std::ifstream file(QUINDLE_WHOLE_GAME_SCRIPT);
    auto parsed = parseScript(file);
    if (!file.eof() || std::holds_alternative<ScriptError>(parsed)) {
        state.SkipWithError("the whole-way script cannot be read");
        return;
    }
    const auto& lines = std::get<std::vector<ScriptLine>>(parsed);
    double gameSeconds = 0, wallSeconds = 0;
    for (auto _ : state) {
        std::ostream discarded(nullptr);  // the trace goes nowhere
        SimOptions options;
        options.seed = QUINDLE_WHOLE_GAME_SEED;
        auto begin = std::chrono::steady_clock::now();
        Simulator sim(options, discarded);
        std::string error;
        ScriptError failure;
        if (!sim.start(&error) || !sim.run(lines, &failure)) {
            state.SkipWithError("the playthrough stopped");
            return;
        }
        gameSeconds = pine::Director::getInstance()->getTotalTime();
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    }
    state.counters["game_s"] = gameSeconds;
    state.counters["times_real_time"] = gameSeconds * static_cast<double>(state.iterations()) / wallSeconds;
}

}  // namespace

BENCHMARK(BM_WholeGamePlaythrough)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
