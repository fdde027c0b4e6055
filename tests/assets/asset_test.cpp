// Checks the assets the build made against the tables that list them, and how the
// generator treats tables and encoders it cannot use.

#include "AssetFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <spawn.h>
#include <sstream>
#include <stdlib.h>
#include <string>
#include <sys/wait.h>
#include <vector>

// POSIX leaves this declaration to the program; run() passes it on so that the generator inherits
// the environment of the test.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// The stream is a temporary that closes at the end of the statement, so the text is on disk before
// a generator started next reads it. An existing file is replaced.
void writeText(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// Starts at the last byte, which is the most significant: 44 AC 00 00 in hex gives 0xAC44, or
// 44100. The caller makes sure that the bytes exist and that count is at most 4.
uint32_t littleEndian(const std::vector<uint8_t>& bytes, size_t at, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[at + i];
    return value;
}

// The four characters that name a chunk or a font format; the caller checks the length first.
std::string tag(const std::vector<uint8_t>& bytes, size_t at) {
    return std::string(bytes.begin() + at, bytes.begin() + at + 4);
}

// Files below `folder`, relative to it and sorted.
std::vector<std::string> filesUnder(const fs::path& folder) {
    std::vector<std::string> files;
    // The iterator would throw on a folder that does not exist, and a generator that stops early
    // may never create its output folder. Both cases count as no files.
    if (!fs::exists(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (!entry.is_directory()) files.push_back(fs::relative(entry.path(), folder).string());
    // Directory order is unspecified, so the lists could not be compared without sorting.
    std::sort(files.begin(), files.end());
    return files;
}

// A temporary file is recognised by a leading dot in its name, at any depth below the folder.
bool hasTemporaryFile(const fs::path& folder) {
    const std::vector<std::string> files = filesUnder(folder);
    return std::any_of(files.begin(), files.end(),
                       [](const std::string& file) { return fs::path(file).filename().string().front() == '.'; });
}

TEST(GeneratedPictures, EveryRowIsADecodablePngOfItsListedSizeWithSomethingDrawn) {
    const std::vector<TableRow> rows = tableRows(kTableDir / "images.tsv");
    // Without this, an unreadable or empty table would skip the loop and pass.
    ASSERT_FALSE(rows.empty());
    for (const TableRow& row : rows) {
        SCOPED_TRACE(row.path);
        ASSERT_EQ(row.fields.size(), 5u);
        const DecodedPng png = decodePng(kAssetDir / row.path);
        ASSERT_EQ(png.error, "");
        EXPECT_EQ(png.width, static_cast<uint32_t>(std::stoi(row.fields[0])));
        EXPECT_EQ(png.height, static_cast<uint32_t>(std::stoi(row.fields[1])));

        bool drawn = false;
        bool twoColours = false;
        uint32_t firstColour = 0;
        // Looks for two different colours among the pixels that are not fully transparent, and
        // stops at the second one found.
        for (size_t i = 0; i + 3 < png.rgba.size() && !twoColours; i += 4) {
            if (png.rgba[i + 3] == 0) continue;
            // Alpha is part of the value, so the same red, green and blue at another opacity
            // counts as a second colour.
            const uint32_t colour = littleEndian(png.rgba, i, 4);
            if (!drawn) firstColour = colour;
            // Must be worked out before drawn is set: the first visible pixel has nothing to be
            // compared with.
            twoColours = drawn && colour != firstColour;
            drawn = true;
        }
        EXPECT_TRUE(drawn) << "nothing is drawn";
        // Big enough for a border around the fill: a single colour means the shape is missing.
        if (std::min(png.width, png.height) >= 8) {
            EXPECT_TRUE(twoColours);
        }
    }
}

TEST(GeneratedPictures, NoTemporaryFileIsLeftBehind) {
    EXPECT_FALSE(hasTemporaryFile(kAssetDir));
}

// Reads fixed offsets, so it accepts just the plain 44-byte header: RIFF, WAVE, a 16-byte format
// chunk, then the data chunk up to the end of the file.
TEST(GeneratedSounds, EveryWavRowIsMonoPcmOfItsListedLength) {
    // Counts the rows tested, so that a table without a WAV row fails instead of passing
    // unchecked.
    int checked = 0;
    for (const TableRow& row : tableRows(kTableDir / "sounds.tsv")) {
        if (!row.path.ends_with(".wav")) continue;
        SCOPED_TRACE(row.path);
        ++checked;
        const std::vector<uint8_t> bytes = fileBytes(kAssetDir / row.path);
        ASSERT_GE(bytes.size(), 44u);
        EXPECT_EQ(tag(bytes, 0), "RIFF");
        // The RIFF size leaves out the tag and the size field themselves, which are 8 bytes.
        EXPECT_EQ(littleEndian(bytes, 4, 4), bytes.size() - 8);
        EXPECT_EQ(tag(bytes, 8), "WAVE");
        EXPECT_EQ(tag(bytes, 12), "fmt ");
        EXPECT_EQ(littleEndian(bytes, 20, 2), 1u) << "PCM";
        EXPECT_EQ(littleEndian(bytes, 22, 2), 1u) << "channels";
        EXPECT_EQ(littleEndian(bytes, 34, 2), 16u) << "bits per sample";
        EXPECT_EQ(tag(bytes, 36), "data");
        const uint32_t rate = littleEndian(bytes, 24, 4);
        const uint32_t dataBytes = littleEndian(bytes, 40, 4);
        ASSERT_EQ(dataBytes, bytes.size() - 44);
        // The rate is a divisor in the next check.
        ASSERT_GT(rate, 0u);
        // Two bytes make one mono sample: 17640 bytes are 8820 samples, which last 0.2 seconds at
        // 44100 a second. The length may be off by a millisecond.
        EXPECT_NEAR(dataBytes / 2.0 / rate, std::stod(row.fields[0]), 0.001);

        int loudest = 0;
        // The cast to int16_t brings back the sign: the bytes 18 FC read as 64536 and become
        // -1000. The peak has to exceed 1000 out of a possible 32768.
        for (size_t at = 44; at + 1 < bytes.size(); at += 2)
            loudest = std::max(loudest, std::abs(static_cast<int16_t>(littleEndian(bytes, at, 2))));
        EXPECT_GT(loudest, 1000) << "silent";
    }
    EXPECT_GT(checked, 0);
}

TEST(GeneratedSounds, EveryMp3RowStartsWithAnMpegLayer3Frame) {
    int checked = 0;
    for (const TableRow& row : tableRows(kTableDir / "sounds.tsv")) {
        if (!row.path.ends_with(".mp3")) continue;
        SCOPED_TRACE(row.path);
        ++checked;
        const std::vector<uint8_t> bytes = fileBytes(kAssetDir / row.path);
        size_t frame = 0;
        // An ID3v2 tag may come before the sound. Its size leaves out its own 10-byte header, so
        // size bytes 0, 0, 2, 1 mean 2 * 128 + 1 = 257 and put the first frame at 267. Without a
        // tag the frame starts at 0.
        if (bytes.size() >= 10 && std::string(bytes.begin(), bytes.begin() + 3) == "ID3") {
            // The tag's size is stored seven bits to a byte.
            frame = 10 + (bytes[6] << 21 | bytes[7] << 14 | bytes[8] << 7 | bytes[9]);
        }
        // Keeps the reads of the frame header below inside the file.
        ASSERT_GT(bytes.size(), frame + 4);
        EXPECT_EQ(bytes[frame], 0xFF);
        // The sync is eleven set bits: the whole first byte and the top three bits of the second.
        EXPECT_EQ(bytes[frame + 1] & 0xE0, 0xE0) << "frame sync";
        // The two layer bits hold 1 for layer III. A second byte of 0xFB passes both checks: its
        // top three bits are set, and 0xFB >> 1 & 3 is 1.
        EXPECT_EQ((bytes[frame + 1] >> 1) & 3, 1) << "layer III";
    }
    EXPECT_GT(checked, 0);
}

TEST(GeneratedFonts, BothFontsAreTrueTypeWithTheGlyphsTheGameDraws) {
    // What the game writes with them: title, stage labels, coins, results, signs.
    const std::u32string text = U"퀸들STAGE코인성공!실패...가.지.마위험아이템획득0123456789,";
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    for (const char* font : {"fonts/BMDOHYEON_ttf.ttf", "fonts/yisunshin.ttf"}) {
        SCOPED_TRACE(font);
        const std::vector<uint8_t> bytes = fileBytes(kAssetDir / font);
        // Twelve bytes are the length of the header that opens a TrueType file, and more than the
        // tag check below reads.
        ASSERT_GE(bytes.size(), 12u);
        // A TrueType file starts with the bytes 00 01 00 00, which read as 0x100 in little-endian
        // order, or with the tag "true". An OpenType font with CFF outlines starts with "OTTO" and
        // fails here.
        const bool trueType = littleEndian(bytes, 0, 4) == 0x00000100u || tag(bytes, 0) == "true";
        EXPECT_TRUE(trueType);

        FT_Face face = nullptr;
        ASSERT_EQ(FT_New_Face(library, (kAssetDir / font).c_str(), 0, &face), 0);
        // FreeType answers 0 for a character the font does not map, which would be drawn as the
        // placeholder glyph.
        for (char32_t character : text)
            EXPECT_NE(FT_Get_Char_Index(face, character), 0u) << "no glyph for U+" << std::hex
                                                                << static_cast<uint32_t>(character);
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
}

struct GeneratorRun {
    // Stays -1 when the generator could not be started, a value no finished run gives.
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// Gives each test a temporary folder of its own for tables, log and output, and runs the real
// generator as a child process. Tests call generate() for a pair of tables, or run() when the
// arguments themselves are being tested.
class GeneratorTest : public ::testing::Test {
protected:
    // These three rows are valid, so a test that adds a faulty row knows which one caused the
    // failure.
    static constexpr const char* kPictureRow = "images/a.png\t40\t30\tround\t#336699\tA\n";
    static constexpr const char* kWavRow = "sounds/a.wav\t0.2\t440\t880\ttone\n";
    static constexpr const char* kMp3Row = "sounds/b.mp3\t0.3\t300\t600\tmelody\n";

    void SetUp() override {
        // mkdtemp writes the final name over the six X characters, so it needs a string it can
        // change, and folder is set only afterwards.
        std::string pattern = (fs::temp_directory_path() / "quindle-assets-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { fs::remove_all(folder); }

    // Writes both tables, each after a column comment as in the real ones, and runs the
    // generator on them into `out`. Later arguments in `extra` override earlier ones.
    GeneratorRun generate(const fs::path& out, const std::string& pictureRows, const std::string& soundRows,
                          const std::vector<std::string>& extra = {}) {
        writeText(folder / "images.tsv", "# columns\n" + pictureRows);
        writeText(folder / "sounds.tsv", "# columns\n" + soundRows);
        std::vector<std::string> arguments = {"--pictures", (folder / "images.tsv").string(),
                                              "--sounds",   (folder / "sounds.tsv").string(),
                                              "--out",      out.string(),
                                              "--lame",     LAME_EXECUTABLE};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return run(arguments);
    }

    // Starts the generator, waits for it to end and returns its exit code with everything it
    // printed.
    GeneratorRun run(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), ASSET_GENERATOR);
        std::vector<char*> argv;
        // argv points into the strings of arguments, so that vector must not grow or change from
        // here on. The program name was inserted before this loop for that reason.
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);

        const fs::path log = folder / "generator.log";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child carries out these actions in the order they were added: standard output goes
        // to the log first, then standard error is made a copy of it, so both share one file and
        // one write position.
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        GeneratorRun result;
        pid_t pid = -1;
        // posix_spawn returns the error number itself rather than setting errno, and takes a path
        // without searching PATH.
        const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (error != 0) {
            result.output = std::string("cannot start the generator: ") + std::strerror(error);
            return result;
        }
        int status = 0;
        // The log is complete only once the child has ended, so waiting comes before reading.
        waitpid(pid, &status, 0);
        // A death by signal becomes 128 plus its number, such as 139 for signal 11, so a crash
        // cannot pass for the exit code 1 that the failure tests expect.
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        const std::vector<uint8_t> output = fileBytes(log);
        result.output.assign(output.begin(), output.end());
        return result;
    }

    fs::path folder;
};

TEST_F(GeneratorTest, SmallTablesMakeExactlyTheListedFiles) {
    const fs::path out = folder / "out";
    const fs::path texts = folder / "texts.tsv";
    // The list of texts goes beside the output folder, not into it, because the contents of that
    // folder are compared exactly below.
    const GeneratorRun run = generate(out, kPictureRow, std::string(kWavRow) + kMp3Row, {"--texts", texts.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // A path with no drawing of its own is an interface piece with its caption.
    const std::vector<uint8_t> listed = fileBytes(texts);
    EXPECT_EQ(std::string(listed.begin(), listed.end()), "images/a.png\tA\n");
    EXPECT_EQ(filesUnder(out), (std::vector<std::string>{"images/a.png", "sounds/a.wav", "sounds/b.mp3"}));
    const DecodedPng png = decodePng(out / "images/a.png");
    EXPECT_EQ(png.error, "");
    EXPECT_EQ(png.width, 40u);
    EXPECT_EQ(png.height, 30u);
    EXPECT_GT(fs::file_size(out / "sounds/b.mp3"), 0u);
}

TEST_F(GeneratorTest, AnUnusableRowStopsItBeforeAnythingIsWritten) {
    struct Case {
        const char* what;
        bool soundTable;
        std::string row;  // added as line 3, after a column comment and a good row
        std::string reason;
    };
    // Each row is meant to be refused for the reason beside it, and the texts are matched as parts
    // of the generator's output, so rewording a message there means changing it here.
    const Case cases[] = {
        {"width zero", false, "images/b.png\t0\t30\trect\t#112233\tB", "width '0'"},
        {"height not a number", false, "images/b.png\t40\ttall\trect\t#112233\tB", "height 'tall'"},
        {"width with trailing text", false, "images/b.png\t40px\t30\trect\t#112233\tB", "width '40px'"},
        {"side too large", false, "images/b.png\t5000\t30\trect\t#112233\tB", "width '5000'"},
        {"unknown shape", false, "images/b.png\t40\t30\tstar\t#112233\tB", "shape 'star'"},
        {"colour without #", false, "images/b.png\t40\t30\trect\t112233\tB", "colour '112233'"},
        {"colour too short", false, "images/b.png\t40\t30\trect\t#1234\tB", "colour '#1234'"},
        {"colour not hex", false, "images/b.png\t40\t30\trect\t#11223G\tB", "colour '#11223G'"},
        {"column missing", false, "images/b.png\t40\t30\trect\t#112233", "expected 6 tab-separated columns, found 5"},
        {"empty caption", false, "images/b.png\t40\t30\trect\t#112233\t", "caption is empty"},
        {"path climbs out", false, "images/../b.png\t40\t30\trect\t#112233\tB", "'..'"},
        {"absolute path", false, "/images/b.png\t40\t30\trect\t#112233\tB", "not under images/"},
        {"other folder", false, "sounds/b.png\t40\t30\trect\t#112233\tB", "not under images/"},
        {"not a png", false, "images/b.jpg\t40\t30\trect\t#112233\tB", "wrong extension"},
        {"same path twice", false, "images/a.png\t40\t30\trect\t#112233\tB", "already on line 2"},
        {"sound not wav or mp3", true, "sounds/c.ogg\t0.2\t440\t880\ttone", "wrong extension"},
        {"no seconds", true, "sounds/c.wav\t0\t440\t880\ttone", "seconds '0'"},
        {"seconds not a number", true, "sounds/c.wav\tnan\t440\t880\ttone", "seconds 'nan'"},
        {"inaudible start", true, "sounds/c.wav\t0.2\t5\t880\ttone", "start frequency '5'"},
        {"end not a number", true, "sounds/c.wav\t0.2\t440\thigh\ttone", "end frequency 'high'"},
        {"unknown kind", true, "sounds/c.wav\t0.2\t440\t880\tnoise", "kind 'noise'"},
        {"sound twice", true, "sounds/a.wav\t0.3\t440\t880\ttone", "already on line 2"},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh folder for each case, so that files written by one cannot be blamed on the next.
        const fs::path out = folder / ("out" + std::to_string(index++));
        // The other table stays valid. A faulty sound row must therefore also keep the good
        // picture from being written, which requires both tables to be checked before any output
        // starts.
        const GeneratorRun run = c.soundTable ? generate(out, kPictureRow, std::string(kWavRow) + c.row + "\n")
                                              : generate(out, std::string(kPictureRow) + c.row + "\n", kWavRow);
        EXPECT_EQ(run.exitCode, 1);
        const std::string where = (folder / (c.soundTable ? "sounds.tsv" : "images.tsv")).string() + ":3: ";
        EXPECT_NE(run.output.find(where), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.reason), std::string::npos) << run.output;
        EXPECT_EQ(filesUnder(out), std::vector<std::string>{});
    }
}

TEST_F(GeneratorTest, UnusableInvocationsFailWithTheReason) {
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        std::string reason;
    };
    // A comment, a blank line and another comment: the file can be read but yields no row.
    writeText(folder / "comments-only.tsv", "# columns\n\n# nothing else\n");
    writeText(folder / "sounds.tsv", kWavRow);
    writeText(folder / "pictures.tsv", kPictureRow);
    const std::string sounds = (folder / "sounds.tsv").string();
    const std::string out = (folder / "out").string();
    const Case cases[] = {
        {"missing table", {"--pictures", (folder / "none.tsv").string(), "--sounds", sounds, "--out", out},
         "none.tsv: cannot be read"},
        {"table without rows",
         {"--pictures", (folder / "comments-only.tsv").string(), "--sounds", sounds, "--out", out},
         "comments-only.tsv: has no rows"},
        {"unknown option", {"--pictures", sounds, "--colour", "red"}, "unknown option --colour"},
        {"option without value", {"--pictures"}, "option --pictures needs a value"},
        {"no output folder", {"--pictures", sounds, "--sounds", sounds}, "usage:"},
        {"emoji font that is no font",
         {"--pictures", (folder / "pictures.tsv").string(), "--sounds", sounds, "--out", out, "--emoji-font", sounds},
         "sounds.tsv: not a font FreeType can read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Calls run() directly, since generate() would add the very options that some cases leave
        // out.
        const GeneratorRun result = run(c.arguments);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_NE(result.output.find(c.reason), std::string::npos) << result.output;
        // The cases can share one output path because none of them may create it.
        EXPECT_FALSE(fs::exists(out));
    }
}

TEST_F(GeneratorTest, AFailedEncoderLeavesNoMp3AndNoTemporaryFile) {
    // A stand-in encoder that writes part of its output and then fails.
    const fs::path halfEncoder = folder / "half-lame";
    // The script takes its output path from its fifth argument, so it depends on the order in
    // which the generator passes arguments to the encoder.
    writeText(halfEncoder, "#!/bin/sh\nprintf partial > \"$5\"\nexit 3\n");
    fs::permissions(halfEncoder, fs::perms::owner_all);
    struct Case {
        const char* what;
        std::string lame;
        std::string reason;
    };
    // The first encoder starts and then fails; the second does not exist and cannot be started at
    // all.
    const Case cases[] = {
        {"encoder fails", halfEncoder.string(), "lame failed with exit code 3 on "},
        {"encoder missing", (folder / "no-lame").string(), "cannot run " + (folder / "no-lame").string()},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path out = folder / ("out" + std::to_string(index++));
        // The WAV needs no encoder, so it shows below that a failed MP3 does not take finished
        // files with it.
        const GeneratorRun run = generate(out, kPictureRow, std::string(kWavRow) + kMp3Row, {"--lame", c.lame});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.output.find(c.reason), std::string::npos) << run.output;
        EXPECT_FALSE(fs::exists(out / "sounds/b.mp3"));
        EXPECT_FALSE(hasTemporaryFile(out)) << ::testing::PrintToString(filesUnder(out));
        EXPECT_TRUE(fs::exists(out / "sounds/a.wav")) << "finished files stay";
    }
}

}  // namespace
