/*
 * Lays out a throwaway folder tree with the names that sound devices and sound servers would have,
 * points a SoundOutputs at it and asks anyMayPlay() whether there is something to play on. SetUp()
 * leaves snd and run empty, so a test places its entries before it asks. Entries belong under the
 * fixture's folder, which TearDown() removes whole.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "SoundOutputs.h"

namespace {

namespace fs = std::filesystem;

class SoundOutputsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp() writes the final name over the X's, so it needs this writable string, which
        // then holds the real path.
        std::string pattern = (fs::temp_directory_path() / "quindle-sound-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        fs::create_directories(folder / "snd");
        fs::create_directories(folder / "run");
        outputs.alsaDevices = folder / "snd";
        outputs.runtimeFolder = folder / "run";
        // Unlike the other two, this folder is not created, so it is missing until a test places
        // something in it.
        outputs.systemFolder = folder / "system";
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    // Device nodes and sockets stand in as plain files: only their names are looked at.
    void place(const fs::path& file) {
        fs::create_directories(file.parent_path());
        std::ofstream{file};
    }

    fs::path folder;
    SoundOutputs outputs;
};

TEST_F(SoundOutputsTest, NothingToPlayOnSaysWhatWasLookedFor) {
    place(folder / "snd" / "controlC0");
    place(folder / "snd" / "pcmC0D0c");  // a microphone only
    place(folder / "snd" / "timer");
    std::string why;
    EXPECT_FALSE(outputs.anyMayPlay(&why));
    EXPECT_NE(why.find("no audio device"), std::string::npos) << why;
    EXPECT_NE(why.find("ALSA"), std::string::npos) << why;
}

TEST_F(SoundOutputsTest, AnyOneOutputIsEnough) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
    };
    const Case cases[] = {
        {"an ALSA playback device", [this] { place(folder / "snd" / "pcmC1D3p"); }},
        {"a PulseAudio socket", [this] { place(folder / "run" / "pulse" / "native"); }},
        {"a PipeWire socket", [this] { place(folder / "run" / "pipewire-0"); }},
        {"a system-wide PulseAudio", [this] { place(folder / "system" / "pulse" / "native"); }},
        {"a PulseAudio server named", [this] { outputs.pulseServer = "tcp:10.0.0.2"; }},
        {"an SDL driver asked for", [this] { outputs.sdlDriver = "dummy"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Files placed for one case are gone before the next, so an earlier device or socket
        // cannot answer for a later one.
        TearDown();
        SetUp();
        c.arrange();
        std::string why;
        EXPECT_TRUE(outputs.anyMayPlay(&why)) << why;
    }
}

TEST_F(SoundOutputsTest, NoRuntimeFolderIsNotTheWorkingFolder) {
    outputs.runtimeFolder.clear();
    fs::path before = fs::current_path();
    place(folder / "cwd" / "pipewire-0");
    // An empty path joined with "pipewire-0" is the relative name "pipewire-0", which would find
    // the file from here.
    fs::current_path(folder / "cwd");
    std::string why;
    bool found = outputs.anyMayPlay(&why);
    // Put back before the check and before TearDown() removes the folder the process stands in.
    fs::current_path(before);
    EXPECT_FALSE(found);
}

}  // namespace
