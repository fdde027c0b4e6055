/*
 * Tests pine::Audio from both sides: what it tells its caller and what it sends to the backend
 * that stands in for the sound device. A fixture builds a folder of small dummy sound files,
 * points Files at it and gives Audio a recording backend. Each call a test makes on Audio can then
 * show up in three lists: backend calls as text, events from onEvent, and log lines. Tests compare
 * these lists with Audio's own answers, such as playingEffects or isBackgroundMusicPlaying. Many
 * of them expect the lists not to grow, since a call with nothing to do must leave no trace.
 */
#include "engine/Audio.h"

#include "engine/Log.h"
#include "engine/SilentAudioBackend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <stdlib.h>
#include <thread>

namespace fs = std::filesystem;
using pine::Audio;
using pine::AudioEvent;
using pine::AudioEventKind;

namespace {

// Writes down every call, so tests can check what reaches the device.
class RecordingBackend : public pine::SilentAudioBackend {
public:
    // The list belongs to the caller and is only referenced here. A test can therefore read or
    // clear it after the backend has been moved into Audio, but it must stay alive while calls can
    // still arrive.
    explicit RecordingBackend(std::vector<std::string>& calls) : calls_(calls) {}
    bool preload(const std::string& path, bool music) override {
        // Only the file name is kept, so expected strings do not depend on the folder the file
        // lies in. The entry is written before the base class is asked, so a preload that fails
        // here is listed too.
        calls_.push_back(std::string(music ? "preload music " : "preload effect ") +
                         fs::path(path).filename().string());
        // The base class decides whether the preload succeeds; recording must not change that
        // result.
        return SilentAudioBackend::preload(path, music);
    }
    // Unlike preload, this and the methods below only record and pass nothing to the base class.
    void playMusic(const std::string& path, bool loop) override {
        calls_.push_back("play music " + fs::path(path).filename().string() + (loop ? " loop" : " once"));
    }
    void stopMusic() override { calls_.push_back("stop music"); }
    void pauseMusic() override { calls_.push_back("pause music"); }
    void resumeMusic() override { calls_.push_back("resume music"); }
    // std::to_string prints six decimals, so 0.5 is recorded as "music volume 0.500000". Expected
    // strings have to use the same form.
    void setMusicVolume(float v) override { calls_.push_back("music volume " + std::to_string(v)); }
    void setEffectsVolume(float v) override { calls_.push_back("effects volume " + std::to_string(v)); }
    // The order is id, file name, loop or once, pitch, pan, gain. Id 2 with sound_jump.wav,
    // looping, 1.5, -0.5 and 0.25 gives "play effect 2 sound_jump.wav loop 1.500000 -0.500000
    // 0.250000".
    void playEffect(uint32_t id, const std::string& path, bool loop, float pitch, float pan, float gain) override {
        calls_.push_back("play effect " + std::to_string(id) + " " + fs::path(path).filename().string() +
                         (loop ? " loop " : " once ") + std::to_string(pitch) + " " + std::to_string(pan) + " " +
                         std::to_string(gain));
    }
    void stopEffect(uint32_t id) override { calls_.push_back("stop effect " + std::to_string(id)); }
    void pauseAllEffects() override { calls_.push_back("pause effects"); }
    void resumeAllEffects() override { calls_.push_back("resume effects"); }
    void stopAllEffects() override { calls_.push_back("stop effects"); }

private:
    std::vector<std::string>& calls_;
};

// GoogleTest creates a new fixture for each test, so ids, events, logs and volumes start afresh
// and no test depends on another.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place and creates the folder, so it needs a
        // writable string, and the final name can only be read after the call.
        std::string pattern = (fs::temp_directory_path() / "quindle-audio-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        fs::create_directories(folder / "sounds");
        // Each stream is a temporary that closes at the end of its statement, so the contents are
        // on disk before a test runs. The bytes are not real audio; it is enough that the files
        // exist and are not empty.
        for (const char* name :
             {"sound_bgm1.mp3", "sound_bgm2.mp3", "sound_pop.mp3", "sound_key.mp3", "sound_jump.wav"})
            std::ofstream(folder / "sounds" / name) << "sound data";
        // Opening the stream without writing leaves a file of zero bytes, which the preload test
        // uses as a file that exists but cannot be loaded.
        std::ofstream(folder / "sounds" / "empty.mp3");
        files.setResourceRoot(folder);
        // Tag and text are joined into one string, so a test can search a log line for the path it
        // expects and count entries to see how often something was reported.
        pine::setLogSink([this](pine::LogLevel, const std::string& tag, const std::string& text) {
            logs.push_back(tag + ": " + text);
        });
        audio = std::make_unique<Audio>(files, std::make_unique<RecordingBackend>(calls));
        audio->onEvent = [this](const AudioEvent& e) { events.push_back(e); };
    }
    void TearDown() override {
        // The sink captures this fixture, so it has to be replaced before the fixture is
        // destroyed; otherwise a later log line would write into a dead object.
        pine::setLogSink({});
        fs::remove_all(folder);
    }

    // Drops everything but the kind, so a whole sequence of events can be compared in one check,
    // including its order and the absence of extra events.
    std::vector<AudioEventKind> eventKinds() const {
        std::vector<AudioEventKind> kinds;
        for (const AudioEvent& e : events) kinds.push_back(e.kind);
        return kinds;
    }

    fs::path folder;
    pine::Files files;
    std::vector<std::string> calls;
    std::vector<std::string> logs;
    std::vector<AudioEvent> events;
    // Declared last and so destroyed first, while the files, call list and event list that it or
    // its callbacks use still exist.
    std::unique_ptr<Audio> audio;
};

TEST_F(AudioTest, EffectIdsStartAtOneAndAreNeverReused) {
    uint32_t a = audio->playEffect("sounds/sound_pop.mp3");
    uint32_t b = audio->playEffect("sounds/sound_pop.mp3");
    audio->stopEffect(b);
    // By now nothing is playing, yet the next id is 3: neither stopping one effect nor stopping
    // all of them resets the counter.
    audio->stopAllEffects();
    uint32_t c = audio->playEffect("sounds/sound_key.mp3");
    EXPECT_EQ(a, 1u);
    EXPECT_EQ(b, 2u);
    EXPECT_EQ(c, 3u);
    // The braces make a list with the single element 3, not a vector of three elements.
    EXPECT_EQ(audio->playingEffects(), std::vector<uint32_t>{3});
}

TEST_F(AudioTest, EffectsReachTheBackendWithTheirSettings) {
    audio->playEffect("sounds/sound_pop.mp3");
    audio->playEffect("sounds/sound_jump.wav", true, 1.5f, -0.5f, 0.25f);
    // The first line also pins the defaults of playEffect: once, pitch 1, pan 0 and gain 1. The
    // ids in the text are the ones Audio hands out, so the caller and the backend speak of the
    // same effect.
    EXPECT_EQ(calls, (std::vector<std::string>{"play effect 1 sound_pop.mp3 once 1.000000 0.000000 1.000000",
                                               "play effect 2 sound_jump.wav loop 1.500000 -0.500000 0.250000"}));
    // ASSERT rather than EXPECT, because a shorter list must end the test before events[1] is
    // read.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].kind, AudioEventKind::EffectPlay);
    EXPECT_EQ(events[1].name, "sounds/sound_jump.wav");
    EXPECT_TRUE(events[1].loop);
    EXPECT_EQ(events[1].effectId, 2u);
}

TEST_F(AudioTest, StoppingAnEffectRemovesOnlyThatOne) {
    uint32_t a = audio->playEffect("sounds/sound_pop.mp3");
    uint32_t b = audio->playEffect("sounds/sound_key.mp3", true);
    uint32_t c = audio->playEffect("sounds/sound_jump.wav");
    audio->stopEffect(b);
    // The remaining ids keep the order in which they were started, here 1 and 3.
    EXPECT_EQ(audio->playingEffects(), (std::vector<uint32_t>{a, c}));
    ASSERT_EQ(events.back().kind, AudioEventKind::EffectStop);
    EXPECT_EQ(events.back().effectId, b);
    EXPECT_EQ(events.back().name, "sounds/sound_key.mp3");

    // Unknown and already stopped ids change nothing.
    size_t before = events.size();
    audio->stopEffect(b);
    audio->stopEffect(999);
    audio->stopEffect(0);
    EXPECT_EQ(events.size(), before);
    EXPECT_EQ(audio->playingEffects(), (std::vector<uint32_t>{a, c}));
}

TEST_F(AudioTest, AMissingEffectLogsAndStillGivesAnId) {
    uint32_t id = audio->playEffect("sounds/no_such.mp3");
    EXPECT_EQ(id, 1u);
    EXPECT_TRUE(audio->playingEffects().empty());
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(calls.empty());
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("sounds/no_such.mp3"), std::string::npos) << logs[0];
    // The failed call used up id 1 although nothing played, so the next effect gets 2.
    EXPECT_EQ(audio->playEffect("sounds/sound_pop.mp3"), 2u);
}

TEST_F(AudioTest, PausingEffectsKeepsThemAndResumingContinuesThem) {
    uint32_t a = audio->playEffect("sounds/sound_pop.mp3", true);
    audio->pauseAllEffects();
    EXPECT_TRUE(audio->effectsPaused());
    EXPECT_EQ(audio->playingEffects(), std::vector<uint32_t>{a});
    audio->pauseAllEffects();  // already paused: nothing more
    uint32_t b = audio->playEffect("sounds/sound_key.mp3");  // a new effect plays
    audio->resumeAllEffects();
    EXPECT_FALSE(audio->effectsPaused());
    audio->resumeAllEffects();  // nothing paused: nothing happens
    EXPECT_EQ(audio->playingEffects(), (std::vector<uint32_t>{a, b}));
    // Two pause and two resume calls leave one event each. The resume event also shows that
    // starting an effect in between did not end the paused state.
    EXPECT_EQ(eventKinds(), (std::vector<AudioEventKind>{AudioEventKind::EffectPlay, AudioEventKind::EffectsPause,
                                                         AudioEventKind::EffectPlay, AudioEventKind::EffectsResume}));
}

TEST_F(AudioTest, PausingWithNoEffectsDoesNothing) {
    audio->pauseAllEffects();
    audio->resumeAllEffects();
    audio->stopAllEffects();
    // Pausing while nothing plays must not set the paused flag.
    EXPECT_FALSE(audio->effectsPaused());
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(calls.empty());
}

TEST_F(AudioTest, StoppingAllEffectsEndsPausedOnesToo) {
    audio->playEffect("sounds/sound_pop.mp3");
    audio->playEffect("sounds/sound_key.mp3", true);
    audio->pauseAllEffects();
    audio->stopAllEffects();
    EXPECT_TRUE(audio->playingEffects().empty());
    // The flag has to be cleared along with the effects, or Audio would report a pause with
    // nothing left to resume.
    EXPECT_FALSE(audio->effectsPaused());
    EXPECT_EQ(events.back().kind, AudioEventKind::EffectsStop);
    EXPECT_EQ(calls.back(), "stop effects");
}

TEST_F(AudioTest, MusicPlaysPausesResumesAndStops) {
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->currentMusic(), "");
    audio->playBackgroundMusic("sounds/sound_bgm1.mp3", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->currentMusic(), "sounds/sound_bgm1.mp3");
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->currentMusic(), "sounds/sound_bgm1.mp3");
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->currentMusic(), "sounds/sound_bgm1.mp3");  // the last track is remembered
    EXPECT_EQ(calls, (std::vector<std::string>{"play music sound_bgm1.mp3 loop", "pause music", "resume music",
                                               "stop music"}));
    EXPECT_EQ(eventKinds(), (std::vector<AudioEventKind>{AudioEventKind::MusicPlay, AudioEventKind::MusicPause,
                                                         AudioEventKind::MusicResume, AudioEventKind::MusicStop}));
    // Pause, resume and stop take no path, yet their events still name the track they act on.
    for (const AudioEvent& e : events) EXPECT_EQ(e.name, "sounds/sound_bgm1.mp3");
}

TEST_F(AudioTest, MusicCallsThatFindNothingToDoChangeNothing) {
    audio->pauseBackgroundMusic();   // stopped
    audio->resumeBackgroundMusic();  // not paused
    audio->stopBackgroundMusic();    // already stopped
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->playBackgroundMusic("sounds/sound_bgm1.mp3", false);
    audio->resumeBackgroundMusic();  // playing, not paused
    audio->pauseBackgroundMusic();
    audio->pauseBackgroundMusic();   // already paused
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic();
    audio->resumeBackgroundMusic();  // stopped while paused: no way back but play
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // Nine calls leave three events: the one play, the first pause after it, and the stop of the
    // paused track.
    EXPECT_EQ(eventKinds(), (std::vector<AudioEventKind>{AudioEventKind::MusicPlay, AudioEventKind::MusicPause,
                                                         AudioEventKind::MusicStop}));
}

TEST_F(AudioTest, LoopFlagOfTheTrackIsPassedOn) {
    audio->playBackgroundMusic("sounds/sound_bgm1.mp3", true);
    audio->playBackgroundMusic("sounds/sound_bgm2.mp3", false);
    // The second track replaces the first directly; no "stop music" is sent in between.
    EXPECT_EQ(calls, (std::vector<std::string>{"play music sound_bgm1.mp3 loop", "play music sound_bgm2.mp3 once"}));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_TRUE(events[0].loop);
    EXPECT_FALSE(events[1].loop);
    // A track that does not loop counts as playing until it is stopped.
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->currentMusic(), "sounds/sound_bgm2.mp3");
}

TEST_F(AudioTest, AMissingTrackLogsAndLeavesTheMusicAsItWas) {
    audio->playBackgroundMusic("sounds/sound_bgm1.mp3", true);
    audio->playBackgroundMusic("sounds/missing.mp3", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->currentMusic(), "sounds/sound_bgm1.mp3");
    // The track that plays is not stopped when the next one cannot be found: the only event is
    // from the first play.
    EXPECT_EQ(events.size(), 1u);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("sounds/missing.mp3"), std::string::npos);
}

TEST_F(AudioTest, PreloadingRemembersTheFilesAndStoppingKeepsThem) {
    audio->preloadBackgroundMusic("sounds/sound_bgm1.mp3");
    audio->preloadEffect("sounds/sound_pop.mp3");
    EXPECT_TRUE(audio->isPreloaded("sounds/sound_bgm1.mp3"));
    EXPECT_TRUE(audio->isPreloaded("sounds/sound_pop.mp3"));
    EXPECT_FALSE(audio->isPreloaded("sounds/sound_key.mp3"));
    audio->playBackgroundMusic("sounds/sound_bgm1.mp3", true);
    audio->stopBackgroundMusic();
    audio->playEffect("sounds/sound_pop.mp3");
    audio->stopAllEffects();
    EXPECT_TRUE(audio->isPreloaded("sounds/sound_bgm1.mp3"));
    EXPECT_TRUE(audio->isPreloaded("sounds/sound_pop.mp3"));
    EXPECT_EQ(calls[0], "preload music sound_bgm1.mp3");
    EXPECT_EQ(calls[1], "preload effect sound_pop.mp3");
    // The six are two preloads, music play and stop, effect play, and one event for stopping all
    // effects.
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[0].kind, AudioEventKind::Preload);
    EXPECT_EQ(events[0].name, "sounds/sound_bgm1.mp3");
}

TEST_F(AudioTest, FilesThatCannotBePreloadedAreNotMarked) {
    // Three ways to fail: no such file, a file without contents, and a path that climbs out of the
    // resource root.
    for (const char* name : {"sounds/missing.mp3", "sounds/empty.mp3", "../outside.mp3"}) {
        SCOPED_TRACE(name);
        // Cleared in each round, so the check below means exactly one log line per name.
        logs.clear();
        audio->preloadEffect(name);
        EXPECT_FALSE(audio->isPreloaded(name));
        EXPECT_EQ(logs.size(), 1u);
    }
    EXPECT_TRUE(events.empty());
}

TEST_F(AudioTest, VolumesStartFullAndAreClamped) {
    EXPECT_EQ(audio->backgroundMusicVolume(), 1.0f);
    EXPECT_EQ(audio->effectsVolume(), 1.0f);
    struct Case {
        float given, kept;
    };
    // Not-a-number needs a case of its own: its comparisons are all false, so a clamp made of
    // plain comparisons can let it through. It has to end as 0, like values below the range.
    for (Case c : {Case{0.5f, 0.5f}, Case{0, 0}, Case{1, 1}, Case{-0.1f, 0}, Case{7, 1}, Case{INFINITY, 1},
                   Case{-INFINITY, 0}, Case{std::nanf(""), 0}}) {
        SCOPED_TRACE(c.given);
        calls.clear();
        audio->setBackgroundMusicVolume(c.given);
        audio->setEffectsVolume(c.given);
        EXPECT_EQ(audio->backgroundMusicVolume(), c.kept);
        EXPECT_EQ(audio->effectsVolume(), c.kept);
        // The backend gets the clamped value, not the given one: 7 arrives as 1.000000. It is told
        // even when nothing changes, as when infinity follows 7 and the volume stays 1.
        EXPECT_EQ(calls, (std::vector<std::string>{"music volume " + std::to_string(c.kept),
                                                   "effects volume " + std::to_string(c.kept)}));
    }
}

TEST_F(AudioTest, ANewBackendTakesOverTheStateAsItStands) {
    audio->setBackgroundMusicVolume(0.5f);
    audio->setEffectsVolume(0.25f);
    audio->preloadEffect("sounds/sound_pop.mp3");
    audio->playBackgroundMusic("sounds/sound_bgm2.mp3", true);
    audio->pauseBackgroundMusic();
    audio->playEffect("sounds/sound_key.mp3", true);

    std::vector<std::string> newCalls;
    audio->setBackend(std::make_unique<RecordingBackend>(newCalls));
    // The order matters: volumes come first so the track does not start at full volume, and the
    // pause follows the play so the new backend also ends up paused. The looping effect is not
    // started again, and the list of playing effects is emptied.
    EXPECT_EQ(newCalls, (std::vector<std::string>{"music volume 0.500000", "effects volume 0.250000",
                                                  "preload effect sound_pop.mp3", "play music sound_bgm2.mp3 loop",
                                                  "pause music"}));
    EXPECT_TRUE(audio->playingEffects().empty());
    audio->resumeBackgroundMusic();
    EXPECT_EQ(newCalls.back(), "resume music");
    // The effect started before the change had id 1, so the counter has survived the new backend.
    EXPECT_EQ(audio->playEffect("sounds/sound_pop.mp3"), 2u);  // ids go on
}

TEST_F(AudioTest, ANullBackendIsTheSilentOne) {
    Audio silent(files, nullptr);
    silent.preloadEffect("sounds/sound_pop.mp3");
    EXPECT_TRUE(silent.isPreloaded("sounds/sound_pop.mp3"));
    silent.playBackgroundMusic("sounds/sound_bgm1.mp3", true);
    EXPECT_TRUE(silent.isBackgroundMusicPlaying());
    // Changing the backend while a track plays must keep it playing, also when null is given.
    silent.setBackend(nullptr);
    EXPECT_TRUE(silent.isBackgroundMusicPlaying());
}

TEST_F(AudioTest, PreloadOnAWorkerWhileTheMainThreadPlays) {
    std::vector<std::string> names = {"sounds/sound_bgm1.mp3", "sounds/sound_bgm2.mp3", "sounds/sound_pop.mp3",
                                      "sounds/sound_key.mp3", "sounds/sound_jump.wav"};
    audio->onEvent = nullptr;  // the recorder is not meant for two threads
    std::thread worker([&] {
        // Each name is preloaded 50 times, so most rounds meet files that are already marked while
        // the main thread starts and stops effects.
        for (int round = 0; round < 50; ++round)
            for (const std::string& name : names) audio->preloadEffect(name);
    });
    std::vector<uint32_t> ids;
    for (int i = 0; i < 200; ++i) {
        ids.push_back(audio->playEffect("sounds/sound_pop.mp3"));
        // Stops everything on 20 of the 200 rounds (0, 10, up to 190), so the list of effects is
        // emptied as well as filled while the worker runs.
        if (i % 10 == 0) audio->stopAllEffects();
    }
    // Waiting here makes sure that all preloads are done before the marks are checked.
    worker.join();
    for (const std::string& name : names) EXPECT_TRUE(audio->isPreloaded(name)) << name;
    // The ids must be exactly 1 to 200 in order: preloading on the other thread uses up no id, and
    // none is skipped or given twice.
    for (size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(ids[i], i + 1);
}

}  // namespace
