/*
 * Turns the command line into a DesktopOptions, reading words from left to right and stopping at
 * the first fault with a message in *error, which must therefore not be null. An option given
 * twice keeps its last value, and rules between options are checked once all words are read.
 */
#include "DesktopOptions.h"

#include <charconv>

const char* const kDesktopUsage =
    "usage: quindle [--window WxH] [--assets DIR] [--settings DIR] [--server URL] [--seed N]\n"
    "               [--script FILE [--screenshot-at-end FILE]]\n";

namespace {

bool parseSize(const std::string& text, pine::Size* out) {
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    const char* begin = text.data();
    auto [wEnd, wError] = std::from_chars(begin, begin + x, w);
    auto [hEnd, hError] = std::from_chars(begin + x + 1, begin + text.size(), h);
    // Both numbers must use up their whole side of the x. "480x800" gives 480 and 800, while
    // "480x", "480x800px" and "480x800x2" all fail here.
    if (wError != std::errc() || wEnd != begin + x || hError != std::errc() || hEnd != begin + text.size()) return false;
    if (w < 90 || h < 160 || w > 8192 || h > 8192) return false;
    *out = {float(w), float(h)};
    return true;
}

}  // namespace

std::optional<DesktopOptions> parseDesktopOptions(int argc, char** argv, std::string* error) {
    DesktopOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Moves the loop's own index past the value, so the next turn starts at the following
        // option. The word is taken as it is, even if it begins with dashes.
        auto value = [&](std::string* out) {
            if (i + 1 >= argc) {
                *error = arg + " needs a value";
                return false;
            }
            *out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--window") {
            if (!value(&v)) return std::nullopt;
            if (!parseSize(v, &options.windowSize)) {
                *error = "--window takes WIDTHxHEIGHT from 90x160 to 8192x8192, not '" + v + "'";
                return std::nullopt;
            }
        } else if (arg == "--assets") {
            if (!value(&options.assetsDir)) return std::nullopt;
        } else if (arg == "--settings") {
            if (!value(&options.settingsDir)) return std::nullopt;
        } else if (arg == "--server") {
            if (!value(&options.serverUrl)) return std::nullopt;
        } else if (arg == "--seed") {
            if (!value(&v)) return std::nullopt;
            uint32_t seed = 0;
            auto [end, failure] = std::from_chars(v.data(), v.data() + v.size(), seed);
            // The whole word must be a number that fits 32 bits: "12a" stops early, "-1" has a
            // sign an unsigned parse refuses, and 4294967296 is out of range.
            if (failure != std::errc() || end != v.data() + v.size()) {
                *error = "--seed takes an unsigned number, not '" + v + "'";
                return std::nullopt;
            }
            options.seed = seed;
        } else if (arg == "--script") {
            if (!value(&options.script)) return std::nullopt;
        } else if (arg == "--screenshot-at-end") {
            if (!value(&options.screenshotAtEnd)) return std::nullopt;
        } else {
            *error = "unknown argument " + arg;
            return std::nullopt;
        }
    }
    // Checked after the loop so that the two options may come in either order.
    if (!options.screenshotAtEnd.empty() && options.script.empty()) {
        *error = "--screenshot-at-end needs --script";
        return std::nullopt;
    }
    return options;
}
