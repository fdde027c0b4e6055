// Decoding hostile PNG files: each must be refused, or shown, in far less time than a
// real picture takes, with a 720 x 1280 picture for scale.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>

#include "HostilePngs.h"
#include "engine/Files.h"
#include "engine/Image.h"
#include "engine/Log.h"

namespace {

void decodeHostile(benchmark::State& state, const HostilePng* png) {
    pine::setLogSink([](pine::LogLevel, const std::string&, const std::string&) {});
    for (auto _ : state) benchmark::DoNotOptimize(pine::decodePng(png->bytes));
    pine::setLogSink({});
}

// A whole screen's worth of pixels, saved and read back as the game would.
void decodeScreenPicture(benchmark::State& state) {
    pine::Image picture{720, 1280, std::vector<uint8_t>(size_t(720) * 1280 * 4)};
    for (size_t i = 0; i < picture.rgba.size(); ++i) picture.rgba[i] = uint8_t(i * 7 / 5);
    std::string name = "quindle-bench-" + std::to_string(::getpid()) + ".png";
    auto file = std::filesystem::temp_directory_path() / name;
    if (!pine::savePng(picture, file)) {
        state.SkipWithError("cannot save the picture");
        return;
    }
    std::vector<uint8_t> bytes = pine::readFile(file).value_or(std::vector<uint8_t>{});
    std::filesystem::remove(file);
    for (auto _ : state) benchmark::DoNotOptimize(pine::decodePng(bytes));
}

const bool registered = [] {
    for (const HostilePng& png : hostilePngs())
        benchmark::RegisterBenchmark(("decode hostile: " + png.name).c_str(), decodeHostile, &png)
            ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("decode 720 x 1280", decodeScreenPicture)->Unit(benchmark::kMicrosecond);
    return true;
}();

}  // namespace
