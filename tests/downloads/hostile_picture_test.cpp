/*
 * Feeds broken, oversized and misleading pictures and odd URLs to a picture node and checks that
 * they end in the failed state or in a file under downloads. The helpers build PNG bytes that lie
 * about a chunk's length or the picture's size. The parameterised test serves such a body and
 * reads the node, the log and the folder; the other tests call the check directly or look at where
 * files land.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DownloadFixture.h"
#include "downloads/KZPictureCheck.h"
#include "downloads/KZSpriteImageDown.h"
#include "engine/Director.h"
#include "engine/Files.h"

namespace {

// PNG stores its numbers with the highest byte first: 0x7ffffff0 is written as 7f, ff, ff, f0.
void putBigEndian32(std::string& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + size_t(i)] = char(value >> (24 - 8 * i));
}

// A 1 x 1 PNG's signature and header, then a chunk that claims far more bytes than follow.
std::string lyingChunk(const char* type) {
    // 33 bytes are the 8 of the signature and the 25 of the header chunk: length 4, type 4, data
    // 13, checksum 4.
    std::string bytes = pngBytes(1, 1, {1, 2, 3, 255}).substr(0, 33);
    std::string chunk = std::string(4, '\0') + type + "abcd";
    // Overwrites the four zero bytes in front of the type. The chunk now claims almost two
    // gigabytes, while "abcd" is all that follows.
    putBigEndian32(chunk, 0, 0x7ffffff0u);
    return bytes + chunk;
}

// A valid header declaring `width` x `height`, with a few bytes of "pixels".
std::string declaring(uint32_t width, uint32_t height) {
    std::string bytes = pngBytes(4, 4, {1, 2, 3, 255});
    // The width starts at byte 16, after the signature (8), the chunk's length (4) and its type
    // (4); the height comes right behind it.
    putBigEndian32(bytes, 16, width);
    putBigEndian32(bytes, 20, height);
    return bytes;
}

struct BodyCase {
    const char* name;
    std::string body;
    const char* reason;  // a part of the log line
};
// Gtest finds this through argument lookup and prints the case's name on a failure, where it would
// otherwise dump the struct's bytes.
void PrintTo(const BodyCase& c, std::ostream* os) { *os << c.name; }

class HostileBodyTest : public DownloadFixture, public ::testing::WithParamInterface<BodyCase> {};

}  // namespace

TEST_P(HostileBodyTest, EndsInTheFailedStateWithOneLogLineAndNoFile) {
    const BodyCase& c = GetParam();
    server.answer("/pic.png", 200, c.body);
    KZSpriteImageDown* icon = KZSpriteImageDown::create(url("pic.png"), 96, 96);
    scene()->addChild(icon);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(icon->state().getRefreshMenu()->isVisible());
    EXPECT_FALSE(icon->state().getSpinner()->isVisible());
    EXPECT_EQ(icon->currentImage(), "");
    // Asserted, not expected, because the next line reads the first entry.
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find(c.reason), std::string::npos) << logLines[0];
    EXPECT_TRUE(writtenFiles().empty());
}

// Each case names the part of the log line that tells which check refused it. NoEndChunk drops 12
// bytes, an end chunk without data: length, type and checksum. TooWideButSmall has just 50,000
// pixels, far fewer than the 2048 x 2048 that pass below, so its width alone must be refused.
// TooLong is one byte over the body limit.
INSTANTIATE_TEST_SUITE_P(
    Bodies, HostileBodyTest,
    ::testing::Values(
        BodyCase{"Empty", "", "not a PNG"}, BodyCase{"Text", "<html>404</html>", "not a PNG"},
        BodyCase{"HalfAPicture", pngBytes(64, 64, {9, 9, 9, 255}).substr(0, 60), "truncated"},
        BodyCase{"NoEndChunk", pngBytes(8, 8, {9, 9, 9, 255}).substr(0, pngBytes(8, 8, {9, 9, 9, 255}).size() - 12),
                 "truncated"},
        BodyCase{"TextChunkOfTwoGigabytes", lyingChunk("tEXt"), "runs past the end"},
        BodyCase{"ScaleChunkOfTwoGigabytes", lyingChunk("sCAL"), "runs past the end"},
        BodyCase{"PaletteChunkOfTwoGigabytes", lyingChunk("sPLT"), "runs past the end"},
        BodyCase{"DecompressionBomb", declaring(30000, 30000), "more than a picture may have"},
        BodyCase{"TooWideButSmall", declaring(5000, 10), "more than a picture may have"},
        BodyCase{"TooLong", std::string(KZPictureCheck::kMaxBodyBytes + 1, 'x'), "larger than"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PictureCheckTest, AWholePngOfSaneSizePasses) {
    EXPECT_EQ(KZPictureCheck::problemWith(pngBytes(720, 1200, {1, 2, 3, 255})), "");
    EXPECT_EQ(KZPictureCheck::problemWith(declaring(2048, 2048)), "") << "at the limit";
    // One row beyond the largest accepted size.
    EXPECT_NE(KZPictureCheck::problemWith(declaring(2048, 2049)), "");
}

using HostileUrlTest = DownloadFixture;

TEST_F(HostileUrlTest, NoPictureUrlWritesOutsideTheDownloadsFolder) {
    // The game's own settings, which a picture named after them must not replace.
    director()->settings().setInteger("UDKey_CurStage", 7);
    // Puts the settings on disk now, so that there are bytes to compare with afterwards.
    director()->settings().flush();
    auto settingsBefore = pine::readFile(writable / "settings.json");
    ASSERT_TRUE(settingsBefore);
    const char* paths[] = {"settings.json", "..", ".", "", "a%2F..%2Fsettings.json", "x.png?name=../../settings.json"};
    for (const char* path : paths) {
        server.answer(std::string("/") + path, 200, pngBytes(4, 4, {1, 2, 3, 255}));
        // Without a path the request goes to "/".
        KZSpriteImageDown* icon = KZSpriteImageDown::create(url(path), 96, 96);
        scene()->addChild(icon);
        ASSERT_TRUE(settle()) << path;
    }
    EXPECT_EQ(pine::readFile(writable / "settings.json"), settingsBefore);
    for (const std::string& file : writtenFiles()) {
        // This is the game's own file at the top of the writable folder. The picture of the same
        // name is listed as "downloads/settings.json" and does get checked.
        if (file == "settings.json") continue;
        EXPECT_EQ(file.rfind("downloads/", 0), 0u) << file;
    }
}

TEST_F(HostileUrlTest, APictureThatCannotBeSavedFailsAndLeavesNoHalfFile) {
    // A file where the downloads folder should be: nothing can be written into it.
    { std::ofstream(writable / "downloads") << "in the way"; }
    servePicture("icon.png", 8, 8);
    KZSpriteImageDown* icon = KZSpriteImageDown::create(url("icon.png"), 96, 96);
    scene()->addChild(icon);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(icon->state().getRefreshMenu()->isVisible());
    EXPECT_EQ(icon->currentImage(), "");
    EXPECT_EQ(logLines.size(), 1u);
    // The blocking file is the single entry left, so no temporary or partial picture stayed behind
    // elsewhere.
    EXPECT_EQ(writtenFiles(), std::vector<std::string>{"downloads"});
}
