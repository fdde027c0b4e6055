/*
 * Feeds command lines to parseDesktopOptions through a helper that builds argc and argv from a
 * list of words. One test reads every option back and checks an empty command line; the other goes
 * through lines that must be refused with an error text.
 */
#include <gtest/gtest.h>

#include <vector>

#include "DesktopOptions.h"

namespace {

std::optional<DesktopOptions> parse(std::vector<std::string> words, std::string* error) {
    // The program's name takes argv[0]. It goes in before the pointers are collected, since
    // inserting may move the strings they point to.
    words.insert(words.begin(), "quindle");
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    return parseDesktopOptions(int(argv.size()), argv.data(), error);
}

TEST(DesktopOptionsTest, ReadsEveryOption) {
    std::string error;
    auto options = parse({"--window", "360x640", "--assets", "a", "--settings", "s", "--seed", "7", "--script", "x.sim",
                          "--screenshot-at-end", "end.png"},
                         &error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->windowSize, (pine::Size{360, 640}));
    EXPECT_EQ(options->assetsDir, "a");
    EXPECT_EQ(options->settingsDir, "s");
    EXPECT_EQ(options->seed, 7u);
    EXPECT_EQ(options->script, "x.sim");
    EXPECT_EQ(options->screenshotAtEnd, "end.png");
    ASSERT_TRUE(parse({}, &error));
    EXPECT_EQ(parse({}, &error)->windowSize, (pine::Size{0, 0})) << "no size: one that fits the screen";
}

TEST(DesktopOptionsTest, RefusesWhatItCannotUse) {
    // Covers missing values, malformed or too small sizes, bad seeds, an unknown option and a
    // stray word. The screenshot option is well formed here, but lacks the script that accompanies
    // it in the test above.
    const std::vector<std::vector<std::string>> bad = {
        {"--window"}, {"--window", "360"}, {"--window", "360x"}, {"--window", "10x10"}, {"--window", "360x640x2"},
        {"--seed", "-1"}, {"--seed", "x"}, {"--screenshot-at-end", "a.png"}, {"--fullscreen"}, {"script.sim"},
    };
    for (const auto& words : bad) {
        std::string error;
        EXPECT_FALSE(parse(words, &error)) << words.front();
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
