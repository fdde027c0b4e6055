/*
 * Checks how settings kept in a JSON file survive saving, damage to the file, and saves that fail
 * or are cut off. Each test gets its own temporary folder and collects the log lines, so it can
 * compare the values a store returns, the names and bytes on disk, and what was reported. The
 * usual path is to set values, flush, and open a second store on the same file, because setting
 * alone leaves the file as it was. The last test runs the writer in a separate process, so that it
 * can be killed without ending the test.
 */
#include "engine/SettingsStore.h"

#include "ChildProcess.h"
#include "SettingsWriter.h"
#include "engine/Files.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <fstream>
#include <cstdio>
#include <random>
#include <sstream>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using pine::SettingsStore;

namespace {

struct LogLine {
    pine::LogLevel level;
    std::string tag, text;
};

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X in place, so the string must be writable and holds the real
        // folder name afterwards.
        std::string pattern = (fs::temp_directory_path() / "quindle-settings-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        file = folder / "settings.json";
        pine::setLogSink([this](pine::LogLevel level, const std::string& tag, const std::string& text) {
            logs.push_back({level, tag, text});
        });
    }
    void TearDown() override {
        // The sink captures this fixture, so it has to be removed before the fixture is gone.
        pine::setLogSink({});
        // A test that stops early may leave the folder read-only, and its entries could then not
        // be removed.
        chmod(folder.c_str(), 0700);
        fs::remove_all(folder);
    }

    // The temporary stream closes at the end of the statement, so the content is on disk when the
    // function returns. Binary mode keeps the bytes as given.
    void writeFile(const std::string& content) { std::ofstream(file, std::ios::binary) << content; }
    std::string fileContent() const {
        // A file that cannot be read gives a visible marker, so a comparison fails with a clear
        // text instead of a crash.
        auto bytes = pine::readFile(file);
        return bytes ? std::string(bytes->begin(), bytes->end()) : "<none>";
    }
    std::vector<fs::path> folderEntries() const {
        std::vector<fs::path> found;
        // Names starting with a dot are listed too, which is how leftover temporary files show up.
        // The order is unspecified, so a caller expecting several names must sort them.
        for (const auto& entry : fs::directory_iterator(folder)) found.push_back(entry.path().filename());
        return found;
    }

    fs::path folder, file;
    std::vector<LogLine> logs;
};

TEST_F(SettingsStoreTest, MissingFileStartsEmptyWithoutComplaint) {
    SettingsStore store(file);
    EXPECT_EQ(store.getInteger("UDKey_CurStage"), 0);
    EXPECT_EQ(store.getInteger("UDKey_CurStage", 1), 1);
    EXPECT_EQ(store.getText("UDKey_MainPopup_CurPKName", "none"), "none");
    EXPECT_TRUE(logs.empty());
    // Opening and reading do not create the file.
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(SettingsStoreTest, IntegersAndKoreanTextsSurviveAFlushAndReload) {
    const std::vector<std::pair<std::string, int>> integers = {
        {"zero", 0}, {"stage", 7}, {"negative", -15}, {"max", INT_MAX}, {"min", INT_MIN}};
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"korean", "야구방망이와 야구공을 이용하세요!"},
        {"empty", ""},
        {"quotes and escapes", "say \"hi\"\\ \t\n/ end"},
        {"한글 키", "com.example.앱"},
    };
    {
        // The inner scope destroys this store before the file is opened again, so the values can
        // only come from disk.
        SettingsStore store(file);
        for (const auto& [key, value] : integers) store.setInteger(key, value);
        for (const auto& [key, value] : texts) store.setText(key, value);
        ASSERT_TRUE(store.flush());
    }
    SettingsStore reloaded(file);
    // The fallbacks 99 and "default" differ from every stored value. A lost zero or empty text
    // would otherwise look like a stored one.
    for (const auto& [key, value] : integers) EXPECT_EQ(reloaded.getInteger(key, 99), value) << key;
    for (const auto& [key, value] : texts) EXPECT_EQ(reloaded.getText(key, "default"), value) << key;
    EXPECT_TRUE(logs.empty());
    // Korean is written as UTF-8, not as \u escapes.
    EXPECT_NE(fileContent().find("야구방망이와"), std::string::npos) << fileContent();
}

TEST_F(SettingsStoreTest, AValueOfTheOtherKindCountsAsAbsent) {
    SettingsStore store(file);
    store.setText("text", "12");
    store.setInteger("number", 12);
    // No conversion takes place, even though the text "12" would parse as a number.
    EXPECT_EQ(store.getInteger("text", -1), -1);
    EXPECT_EQ(store.getText("number", "default"), "default");
}

TEST_F(SettingsStoreTest, SettingAKeyAgainReplacesItsValueAndKind) {
    SettingsStore store(file);
    store.setInteger("key", 1);
    store.setText("key", "now a text");
    EXPECT_EQ(store.getInteger("key", -1), -1);
    EXPECT_EQ(store.getText("key"), "now a text");
    store.setInteger("key", 3);
    EXPECT_EQ(store.getInteger("key"), 3);
}

TEST_F(SettingsStoreTest, ObserverSeesEverySetAsText) {
    SettingsStore store(file);
    std::vector<std::pair<std::string, std::string>> writes;
    // The observer gets integers as decimal text, so one callback serves both kinds.
    store.onWrite = [&](const std::string& key, const std::string& value) { writes.emplace_back(key, value); };
    store.setInteger("UDKey_CurStage", 4);
    store.setText("UDKey_MainPopup_CurPKName", "패키지");
    store.setInteger("UDKey_MainPopup_CNT", -2);
    std::vector<std::pair<std::string, std::string>> expected = {
        {"UDKey_CurStage", "4"}, {"UDKey_MainPopup_CurPKName", "패키지"}, {"UDKey_MainPopup_CNT", "-2"}};
    EXPECT_EQ(writes, expected);
}

struct CorruptCase {
    const char* what;
    std::string content;
    // gtest prints the parameter through this operator, so a failure shows the short label and not
    // the raw content.
    friend std::ostream& operator<<(std::ostream& out, const CorruptCase& c) { return out << c.what; }
};

class CorruptSettingsTest : public SettingsStoreTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptSettingsTest, GivesDefaultsAndOneWarningThenTheNextFlushReplacesIt) {
    writeFile(GetParam().content);
    SettingsStore store(file);
    // Nothing is rescued from a damaged file: the truncated case begins with "a": 3, yet the
    // fallback 5 is expected.
    EXPECT_EQ(store.getInteger("a", 5), 5);
    EXPECT_EQ(store.getText("b", "x"), "x");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].level, pine::LogLevel::Warning);
    EXPECT_EQ(logs[0].tag, "settings");
    EXPECT_EQ(logs[0].text.find('\n'), std::string::npos) << logs[0].text;
    EXPECT_NE(logs[0].text.find(file.string()), std::string::npos) << logs[0].text;

    // Setting values alone does not touch the corrupt file.
    store.setInteger("a", 1);
    EXPECT_EQ(fileContent(), GetParam().content);

    ASSERT_TRUE(store.flush());
    SettingsStore reloaded(file);
    EXPECT_EQ(reloaded.getInteger("a"), 1);
    // Still the one warning from the first opening: neither the flush nor opening the rewritten
    // file adds a line.
    EXPECT_EQ(logs.size(), 1u);
}

// The binary case passes its length, 11, because a plain C string would end at the first zero byte
// and lose the last three.
INSTANTIATE_TEST_SUITE_P(
    Files, CorruptSettingsTest,
    ::testing::Values(CorruptCase{"empty", ""}, CorruptCase{"truncated", "{\"a\": 3, \"b\": \"x"},
                      CorruptCase{"array", "[1, 2, 3]"}, CorruptCase{"plain number", "42"},
                      CorruptCase{"plain text", "\"a\""}, CorruptCase{"garbage", "not json at all"},
                      CorruptCase{"trailing garbage", "{\"a\": 3} {\"a\": 4}"},
                      CorruptCase{"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0", 11)},
                      // Past JsonCpp's nesting limit, where it throws instead of failing.
                      CorruptCase{"nested too deep", std::string(1010, '[')}),
    [](const auto& info) {
        // gtest allows only letters, digits and underscores in these names, so "plain text"
        // becomes plain_text.
        std::string name = info.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(SettingsStoreTest, ValuesThatAreNeitherIntegersNorTextsAreSkippedWithOneWarning) {
    // A number counts as an integer when it has no fraction and fits an int: 2.0 is read as 2,
    // while 1.5 and 10000000000 are skipped. The skipped entries do not make the file corrupt, so
    // "stage" and "name" keep their values, and the five of them share one warning.
    writeFile(R"({"stage": 3, "name": "퀸들", "ratio": 1.5, "flag": true, "list": [1], "huge": 10000000000,
                  "nothing": null, "whole": 2.0})");
    SettingsStore store(file);
    EXPECT_EQ(store.getInteger("stage"), 3);
    EXPECT_EQ(store.getText("name"), "퀸들");
    EXPECT_EQ(store.getInteger("whole"), 2);
    for (const char* key : {"ratio", "flag", "list", "huge", "nothing"}) {
        EXPECT_EQ(store.getInteger(key, -7), -7) << key;
        EXPECT_EQ(store.getText(key, "d"), "d") << key;
    }
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].tag, "settings");
    EXPECT_NE(logs[0].text.find("\"ratio\""), std::string::npos) << logs[0].text;
}

TEST_F(SettingsStoreTest, FlushLeavesOnlyTheSettingsFile) {
    SettingsStore store(file);
    store.setInteger("a", 1);
    ASSERT_TRUE(store.flush());
    // The second flush has to replace an existing file, which the first did not.
    store.setInteger("a", 2);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(folderEntries(), std::vector<fs::path>{"settings.json"});
    EXPECT_EQ(SettingsStore(file).getInteger("a"), 2);
}

TEST_F(SettingsStoreTest, FlushIntoAFolderThatIsAFileFailsWithALogLine) {
    std::ofstream(folder / "plain") << "x";
    SettingsStore store(folder / "plain" / "settings.json");
    store.setInteger("a", 1);
    EXPECT_FALSE(store.flush());
    // The count covers opening as well as flushing, so the failed flush accounts for the only
    // line.
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].tag, "settings");
}

TEST_F(SettingsStoreTest, FlushThatCannotWriteKeepsTheOldFile) {
    // A file size limit makes the write fail half way, as a full disk would, even for root.
    SettingsStore store(file);
    store.setInteger("a", 1);
    ASSERT_TRUE(store.flush());
    std::string old = fileContent();
    // The 4096 characters alone exceed the limit of 1024 bytes set below, while the file already
    // saved is far smaller.
    store.setText("long", std::string(4096, 'x'));

    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit limited = previous;
    // Only the soft limit is lowered, so the process may raise it again without special rights.
    limited.rlim_cur = 1024;
    // Going over the limit sends SIGXFSZ, which ends the process by default. When it is ignored,
    // the write returns an error that flush can report.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    // The result is kept and checked only after limit and handler are restored, so the checks and
    // gtest's own output run without the limit.
    bool flushed = store.flush();
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(flushed);
    EXPECT_EQ(fileContent(), old);
    EXPECT_EQ(folderEntries(), std::vector<fs::path>{"settings.json"});
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].tag, "settings");
}

TEST_F(SettingsStoreTest, FlushIntoAReadOnlyFolderKeepsTheOldFile) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    SettingsStore store(file);
    store.setInteger("a", 1);
    ASSERT_TRUE(store.flush());
    std::string old = fileContent();
    // Read and search rights remain, so the old file can still be opened, but no entry can be
    // created or renamed in the folder.
    ASSERT_EQ(chmod(folder.c_str(), 0500), 0);
    store.setInteger("a", 2);
    EXPECT_FALSE(store.flush());
    chmod(folder.c_str(), 0700);
    EXPECT_EQ(fileContent(), old);
    EXPECT_EQ(folderEntries(), std::vector<fs::path>{"settings.json"});
}

TEST_F(SettingsStoreTest, OpeningRemovesOnlyTheTemporaryFilesOfInterruptedSaves) {
    writeFile("{\"a\": 4}");
    for (const char* name : {".settings.json.Ab3xYz", ".settings.json.000000"}) std::ofstream(folder / name) << "{\"a\"";
    // Not ours: another file's temporary file, names that only look alike, a folder.
    std::vector<fs::path> kept = {".other.json.Ab3xYz", ".settings.json.Ab3xY", ".settings.json.Ab3xYz1",
                                  "settings.json.Ab3xYz", ".settings.json.Ab-xYz"};
    for (const fs::path& name : kept) std::ofstream(folder / name) << "x";
    fs::create_directory(folder / ".settings.json.folder");
    kept.push_back(".settings.json.folder");
    kept.push_back("settings.json");

    SettingsStore store(file);
    EXPECT_EQ(store.getInteger("a"), 4);
    std::vector<fs::path> left = folderEntries();
    // Both lists are sorted because the directory order is unspecified.
    std::sort(left.begin(), left.end());
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(left, kept);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].level, pine::LogLevel::Info);
    EXPECT_NE(logs[0].text.find("removed 2 temporary files"), std::string::npos) << logs[0].text;
}

// A writer saving without pause is killed at a random moment, again and again; after
// each kill the next start finds the last save or the one under way, whole, and no
// temporary file. QUINDLE_SETTINGS_KILLS sets how often (100 by default).
TEST_F(SettingsStoreTest, KilledSavesLeaveAWholeFileAndNoTemporaryFileAfterTheNextStart) {
    const char* configured = std::getenv("QUINDLE_SETTINGS_KILLS");
    // A text that is not a number gives 0, and the loop then does not run.
    const int kills = configured ? std::atoi(configured) : 100;
    // The fixed seed repeats the same delays in each run, though the moment a kill lands still
    // depends on scheduling.
    std::mt19937 random(16);
    int killedMidSave = 0;
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        ChildProcess writer({QUINDLE_ENGINE_CHILD, "save-forever", file.string()});
        ASSERT_TRUE(writer.started());
        // Waiting for the first reported number makes sure a finished save exists before the kill.
        std::string line = writer.readLine();
        ASSERT_FALSE(line.empty()) << "the writer saved nothing";
        usleep(std::uniform_int_distribution<useconds_t>(0, 3000)(random));
        // The writer must be dead and reaped before its remaining output and the folder are read,
        // or both could still change.
        writer.kill();
        writer.wait();
        int saved = std::stoi(line);
        std::istringstream rest(writer.readRest());
        // Numbers printed before the kill but not yet read are drained here, so saved ends as the
        // last one reported.
        for (std::string more; std::getline(rest, more);) saved = std::stoi(more);
        // A second entry is the temporary file of a save cut off. It has to be counted before the
        // store below opens, since opening removes it.
        if (folderEntries().size() > 1) ++killedMidSave;

        logs.clear();
        SettingsStore next(file);
        EXPECT_EQ(folderEntries(), std::vector<fs::path>{"settings.json"});
        int counter = next.getInteger(SettingsWriter::kCounterKey);
        // One more than reported is right when the kill fell after the new file was in place but
        // before its number was printed.
        EXPECT_TRUE(counter == saved || counter == saved + 1) << counter << " after " << saved;
        // The text is derived from the counter, so a match shows that both values come from the
        // same save.
        EXPECT_EQ(next.getText(SettingsWriter::kTextKey), SettingsWriter::textFor(counter));
        // Info lines about removed temporary files are expected; a warning would mean that the
        // file was damaged.
        for (const LogLine& log : logs) {
            EXPECT_EQ(log.level, pine::LogLevel::Info) << log.text;
        }
        // Stops at the first failing round, so its folder state is not mixed with later kills.
        if (HasFailure()) return;
    }
    // Most kills land inside a save, which is the point.
    if (kills >= 20) {
        EXPECT_GT(killedMidSave, 0);
    }
    std::printf("%d of %d kills landed inside a save\n", killedMidSave, kills);
}

}  // namespace
