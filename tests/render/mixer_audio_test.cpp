/*
 * Tests the audio layer twice: against a fake backend that reports finished effects on demand, and
 * against the real SDL mixer on its dummy driver. Both fixtures share a temporary resource folder
 * with a short tone, a long tone and a file that isn't a sound. Audio owns its backend, so the
 * tests keep a plain pointer where they need to reach it. With the real mixer the device runs in
 * real time, so the end of an effect is polled for, not assumed.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

#include <SDL_mixer.h>

#include "MixerAudioBackend.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/SilentAudioBackend.h"

// SDL keeps each thread's last error message in storage of its own until the thread ends.
extern "C" const char* __lsan_default_suppressions() { return "leak:libSDL2\n"; }

namespace {

namespace fs = std::filesystem;

// A mono 16-bit WAV of a tone lasting `seconds`.
void writeTone(const fs::path& file, double seconds) {
    const uint32_t rate = 22050;
    // The fraction is cut off: 0.05 s at 22050 Hz is 1102.5, so 1102 samples and 2204 bytes of
    // data.
    auto samples = static_cast<uint32_t>(rate * seconds);
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // The RIFF size leaves out its own 8 bytes. The 36 is "WAVE" (4), the whole format chunk (8 +
    // 16) and the data chunk's header (8).
    u32(36 + samples * 2);
    out << "WAVEfmt ";
    // In order: chunk size, PCM format, one channel, sample rate, bytes per second, bytes per
    // sample frame and bits per sample. The sizes must agree with the 2-byte mono samples written
    // below.
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    out << "data";
    u32(samples * 2);
    // Going through int16_t keeps the sign of the negative half of the wave; the unsigned cast
    // only passes on the same bits.
    for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>(int16_t(8000 * std::sin(i * 0.05))));
}

// Effects that the backend reports finished, as a device would.
class FinishingBackend : public pine::SilentAudioBackend {
public:
    // Hands the list over and leaves it empty, so each id is reported once.
    std::vector<uint32_t> takeFinishedEffects() override { return std::exchange(finished, {}); }
    std::vector<uint32_t> finished;
};

class AudioFinishTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "quindle-mixer-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        fs::create_directories(folder / "sounds");
        writeTone(folder / "sounds" / "short.wav", 0.05);
        writeTone(folder / "sounds" / "long.wav", 5);
        // The file exists, so a failure to play it comes from decoding and not from a missing
        // file.
        std::ofstream(folder / "sounds" / "broken.wav") << "not a sound";
        files.setResourceRoot(folder);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    fs::path folder;
    pine::Files files;
};

TEST_F(AudioFinishTest, EffectsTheBackendReportsFinishedLeaveThePlayingList) {
    auto backend = std::make_unique<FinishingBackend>();
    // Taken before the move below, after which audio owns the backend. It is valid for as long as
    // audio lives.
    FinishingBackend* device = backend.get();
    pine::Audio audio(files, std::move(backend));
    uint32_t a = audio.playEffect("sounds/short.wav");
    uint32_t b = audio.playEffect("sounds/long.wav", true);
    uint32_t c = audio.playEffect("sounds/short.wav");
    audio.pauseAllEffects();
    // Reports the first and third effects as ended while everything is paused. The loop between
    // them must stay.
    device->finished = {a, c};
    EXPECT_EQ(audio.playingEffects(), std::vector<uint32_t>{b});
    // One paused effect is left, so the paused state holds. Stopping that last one clears it, as
    // the next checks show.
    EXPECT_TRUE(audio.effectsPaused());
    audio.stopEffect(b);
    EXPECT_TRUE(audio.playingEffects().empty());
    EXPECT_FALSE(audio.effectsPaused());
}

// SDL's dummy driver plays in real time with no sound card.
class MixerTest : public AudioFinishTest {
protected:
    void SetUp() override {
        AudioFinishTest::SetUp();
        // Must come before open, since SDL reads the variable when it starts its audio.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        auto opened = MixerAudioBackend::open(&error);
        ASSERT_NE(opened, nullptr) << error;
        backend = opened.get();
        audio = std::make_unique<pine::Audio>(files, std::move(opened));
    }
    void TearDown() override {
        // Closes the audio before the base class deletes the sound files.
        audio.reset();
        AudioFinishTest::TearDown();
    }

    // Asks until `ids` is what plays, for at most a few seconds of the device's time.
    bool settlesOn(const std::vector<uint32_t>& ids) {
        // 200 tries 20 ms apart give about 4 seconds, plenty for the 50 ms tone yet shorter than
        // the 5-second one.
        for (int i = 0; i < 200; ++i) {
            if (audio->playingEffects() == ids) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    MixerAudioBackend* backend = nullptr;
    std::unique_ptr<pine::Audio> audio;
};

TEST_F(MixerTest, AnEffectThatEndsLeavesThePlayingListAndALoopStays) {
    uint32_t once = audio->playEffect("sounds/short.wav");
    uint32_t loop = audio->playEffect("sounds/short.wav", true);
    EXPECT_EQ(audio->playingEffects(), (std::vector<uint32_t>{once, loop}));
    // The loop uses the same 50 ms file, so only its repeating keeps it in the list after the
    // other has ended.
    EXPECT_TRUE(settlesOn({loop}));
    audio->stopEffect(loop);
    EXPECT_TRUE(audio->playingEffects().empty());
}

TEST_F(MixerTest, APausedEffectKeepsItsPlace) {
    uint32_t id = audio->playEffect("sounds/long.wav");
    audio->pauseAllEffects();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // A paused channel makes no progress, and that must not be taken for an effect that has ended.
    EXPECT_EQ(audio->playingEffects(), std::vector<uint32_t>{id});
    audio->resumeAllEffects();
    audio->stopAllEffects();
    EXPECT_TRUE(audio->playingEffects().empty());
}

TEST_F(MixerTest, AFileThatDoesNotDecodeFailsItsPreloadAndPlaysNothing) {
    std::vector<std::string> logs;
    // The sink refers to a local vector, so it is removed again before the test returns.
    pine::setLogSink([&](pine::LogLevel, const std::string&, const std::string& text) { logs.push_back(text); });
    audio->preloadEffect("sounds/broken.wav");
    EXPECT_FALSE(audio->isPreloaded("sounds/broken.wav"));
    audio->preloadBackgroundMusic("sounds/long.wav");
    EXPECT_TRUE(audio->isPreloaded("sounds/long.wav"));
    audio->playEffect("sounds/broken.wav");
    EXPECT_TRUE(audio->playingEffects().empty()) << "over before it began";
    pine::setLogSink({});
    // Preloading and playing the broken file give one message between them, not one each.
    EXPECT_EQ(logs.size(), 1u);
}

TEST_F(MixerTest, MusicPlaysPausesAndStopsOnTheMixer) {
    audio->playBackgroundMusic("sounds/long.wav", true);
    // Mix_PlayingMusic also counts paused music, so the pause itself is checked with
    // Mix_PausedMusic.
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    audio->pauseBackgroundMusic();
    EXPECT_EQ(Mix_PausedMusic(), 1);
    audio->resumeBackgroundMusic();
    EXPECT_EQ(Mix_PausedMusic(), 0);
    audio->setBackgroundMusicVolume(0.5f);
    // A volume of -1 asks without changing anything.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    audio->stopBackgroundMusic();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(MixerTest, AnEffectsLoudnessIsTheEffectsVolumeTimesItsGain) {
    audio->setEffectsVolume(0.5f);
    audio->playEffect("sounds/long.wav", false, 1, 0, 0.5f);
    // Exactly one channel is busy, so the scan below can't pick the wrong one. Passing -1 to
    // Mix_AllocateChannels only returns how many there are.
    ASSERT_EQ(Mix_Playing(-1), 1);
    int channel = -1;
    for (int c = 0; c < Mix_AllocateChannels(-1); ++c)
        if (Mix_Playing(c)) channel = c;
    ASSERT_GE(channel, 0);
    // 0.5 * 0.5 = 0.25, and a quarter of the mixer's maximum of 128 is 32.
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 4);
    audio->setEffectsVolume(1);
    // The new volume reaches an effect that is already playing and keeps its gain: 1 * 0.5 gives
    // 64.
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2);
}

}  // namespace
