/*
 * Runs whole simulator scripts that contain screenshot lines and inspects the PNG files they
 * write. Each run starts offline at stage 1 with a fixed seed, keeping its settings in a temporary
 * folder, so known pixels can be compared with fixed colours. Where the machine has no EGL the
 * simulator tests are skipped, while the parser test at the end needs no graphics and runs anyway.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "RenderFixture.h"
#include "Script.h"
#include "Simulator.h"
#include "engine/render/HeadlessContext.h"

namespace {

namespace fs = std::filesystem;

std::vector<ScriptLine> script(const std::string& text) {
    std::istringstream in(text);
    auto parsed = parseScript(in);
    // Reports a script that doesn't parse as a failure and goes on with an empty list, because a
    // function with a return value can't use a fatal assertion.
    if (auto* bad = std::get_if<ScriptError>(&parsed)) ADD_FAILURE() << "line " << bad->line << ": " << bad->message;
    auto* lines = std::get_if<std::vector<ScriptLine>>(&parsed);
    return lines ? *lines : std::vector<ScriptLine>{};
}

class ScreenshotLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        pine::ContextError error;
        // Tries a tiny throwaway context first. Only a missing EGL skips the test; with any other
        // error it carries on, so a real graphics fault shows up as a failure.
        if (!pine::HeadlessContext::create({8, 8}, &error) && error.kind == pine::ContextError::Kind::NoEgl)
            GTEST_SKIP() << "no EGL here: " << error.message;
        std::string pattern = (fs::temp_directory_path() / "quindle-shots-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        options.start = "stage:1";
        options.startStage = 1;
        options.offline = true;
        options.seed = 2;
        options.assetsDir = QUINDLE_TEST_ASSET_DIR;
        options.settingsDir = (folder / "settings").string();
    }
    void TearDown() override {
        std::error_code ec;
        // TearDown also runs after a skip, when no folder has been made and the path is still
        // empty.
        if (!folder.empty()) fs::remove_all(folder, ec);
    }

    fs::path folder;
    SimOptions options;
    std::ostringstream trace;
};

TEST_F(ScreenshotLineTest, WritesTheFrameAsADesignSizedPng) {
    Simulator sim(options, trace);
    std::string error;
    ASSERT_TRUE(sim.start(&error)) << error;
    fs::path banner = folder / "banner.png", room = folder / "room.png";
    ScriptError failure;
    // Two shots in one run, 2 seconds apart, catch the stage before and after its bar appears.
    ASSERT_TRUE(sim.run(script("screenshot " + banner.string() + "\nwait 2\nscreenshot " + room.string() + "\n"),
                        &failure))
        << failure.message;
    for (const fs::path& file : {banner, room}) {
        auto bytes = pine::readFile(file);
        ASSERT_TRUE(bytes.has_value()) << file;
        auto picture = pine::decodePng(*bytes);
        ASSERT_TRUE(picture.has_value()) << file;
        // The picture has the design size of 720 by 1280.
        EXPECT_EQ(picture->width, 720);
        EXPECT_EQ(picture->height, 1280);
        // This spot has the background colour in both shots, so it shows that each holds a drawn
        // frame.
        EXPECT_TRUE(colourNear(pixelAt(*picture, 650, 1200), {255, 234, 3, 255})) << file;
    }
    auto roomPicture = pine::decodePng(*pine::readFile(room));
    // The same pixel is read from both files. It has the bar's colour in the later shot and still
    // the background's in the earlier one, so each file holds the frame of its own moment.
    EXPECT_TRUE(colourNear(pixelAt(*roomPicture, 360, 86), {255, 192, 81, 255})) << "the bar has faded in";
    auto bannerPicture = pine::decodePng(*pine::readFile(banner));
    EXPECT_TRUE(colourNear(pixelAt(*bannerPicture, 360, 86), {255, 234, 3, 255})) << "the bar is not in yet";
}

TEST_F(ScreenshotLineTest, AFileThatCannotBeWrittenStopsTheRunAtItsLine) {
    Simulator sim(options, trace);
    std::string error;
    ASSERT_TRUE(sim.start(&error)) << error;
    fs::path nowhere = folder / "missing-folder" / "shot.png";
    ScriptError failure;
    EXPECT_FALSE(sim.run(script("wait 0.1\nscreenshot " + nowhere.string() + "\nwait 1\n"), &failure));
    // Lines count from 1, so the failure belongs to the screenshot and the last wait isn't blamed.
    EXPECT_EQ(failure.line, 2);
    EXPECT_EQ(failure.exitCode, 2);
    EXPECT_NE(failure.message.find("cannot write the screenshot"), std::string::npos) << failure.message;
    // The missing folder isn't created to make room for the file.
    EXPECT_FALSE(fs::exists(nowhere));
}

TEST(ScreenshotLineParse, TakesExactlyOneFileName) {
    struct Case {
        const char* text;
        bool ok;
    };
    // A missing name and a second name are both parse errors, so a bad line is found before
    // anything runs.
    for (const Case& c : {Case{"screenshot a.png", true}, Case{"screenshot", false}, Case{"screenshot a.png b.png", false}}) {
        std::istringstream in(c.text);
        auto parsed = parseScript(in);
        EXPECT_EQ(std::holds_alternative<std::vector<ScriptLine>>(parsed), c.ok) << c.text;
        if (auto* lines = std::get_if<std::vector<ScriptLine>>(&parsed)) {
            // Fatal, because front() on an empty list is undefined.
            ASSERT_EQ(lines->size(), 1u);
            EXPECT_EQ(std::get<ScreenshotCommand>(lines->front().command).file, "a.png");
        }
    }
}

}  // namespace
