/*
 * Checks saving, decoding and measuring PNG pictures, with good files, damaged ones and ones built
 * to exhaust memory. Good files come from savePng, or from encodeRaw where a colour type or depth
 * is needed that RGBA pictures do not cover. Damaged ones are made by cutting or changing single
 * bytes at offsets taken from the PNG chunk layout. Hostile files are decoded in a child process
 * under a memory ceiling, so that a crash ends the child and not the test run, and its printed
 * lines are read back and judged here.
 */
#include "engine/Image.h"

#include "ChildProcess.h"
#include "HostilePngs.h"
#include "engine/Files.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <fstream>

#include <png.h>

#include <stdlib.h>

namespace fs = std::filesystem;
using pine::Image;

namespace {

// A picture whose every pixel differs, so that swapped channels or rows show.
Image gradient(int width, int height) {
    // Alpha varies as well. Pixel (2, 1), for example, is 14, 13, 3, 253.
    Image image{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.rgba.insert(image.rgba.end(), {uint8_t(x * 7), uint8_t(y * 13), uint8_t(x + y), uint8_t(255 - x)});
    return image;
}

// Rows are handed to the encoder as packed bytes, so their length follows from width, colour type
// and depth together. An empty palette or transparency list means that the chunk is not written.
struct RawFormat {
    int width = 2, height = 2;
    int colorType = PNG_COLOR_TYPE_RGB;
    int bitDepth = 8;
    bool interlaced = false;
    std::vector<png_color> palette;
    std::vector<png_byte> transparency;  // tRNS alphas of the palette entries
};

// Encodes raw rows with libpng's full API, to make files of every colour type and depth.
std::vector<uint8_t> encodeRaw(const RawFormat& format, const std::vector<std::vector<uint8_t>>& rows) {
    std::vector<uint8_t> out;
    std::vector<png_bytep> rowPointers;
    // libpng takes non-const row pointers and keeps them without copying, so the rows must stay
    // alive until the picture is written.
    for (const auto& row : rows) rowPointers.push_back(const_cast<png_bytep>(row.data()));
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back to this point, so it has to be set before the calls
    // that write. On an error the caller gets no bytes and the test is marked as failed.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        ADD_FAILURE() << "libpng could not encode the test picture";
        return {};
    }
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t length) {
            // This is the address of out, passed as the second argument above. libpng delivers the
            // file in pieces, so each one is appended.
            auto* bytes = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
            bytes->insert(bytes->end(), data, data + length);
        },
        nullptr);
    // The header comes first because libpng checks the palette and the transparency against its
    // colour type.
    png_set_IHDR(png, info, format.width, format.height, format.bitDepth, format.colorType,
                 format.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!format.palette.empty()) png_set_PLTE(png, info, format.palette.data(), int(format.palette.size()));
    if (!format.transparency.empty())
        png_set_tRNS(png, info, format.transparency.data(), int(format.transparency.size()), nullptr);
    png_set_rows(png, info, rowPointers.data());
    // The identity transform leaves the rows as given, so one-bit pixels must already be packed
    // and 16-bit samples must have their high byte first.
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

class ImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "quindle-image-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { fs::remove_all(folder); }

    // The file name is the same on each call, so a later picture replaces the earlier one; the
    // returned bytes are a copy that stays valid. If saving or reading fails, the result may be
    // empty.
    std::vector<uint8_t> savedBytes(const Image& image) {
        fs::path file = folder / "saved.png";
        std::string error;
        EXPECT_TRUE(pine::savePng(image, file, &error)) << error;
        return pine::readFile(file).value_or(std::vector<uint8_t>{});
    }

    fs::path folder;
};

TEST_F(ImageTest, SavedPictureDecodesToTheSamePixels) {
    // Width and height differ, so mixing them up cannot go unnoticed.
    Image original = gradient(13, 7);
    std::vector<uint8_t> bytes = savedBytes(original);
    std::string error;
    auto decoded = pine::decodePng(bytes, &error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->width, 13);
    EXPECT_EQ(decoded->height, 7);
    EXPECT_EQ(decoded->rgba, original.rgba);
}

TEST_F(ImageTest, SaveReplacesAnOldFileAndLeavesNoTemporaryFile) {
    fs::path file = folder / "saved.png";
    ASSERT_TRUE(pine::savePng(gradient(4, 4), file));
    ASSERT_TRUE(pine::savePng(gradient(2, 3), file));
    EXPECT_EQ(pine::pngSize(pine::readFile(file).value()), pine::Size(2, 3));
    // Counts the entries in the folder: one means that the second save replaced the first and left
    // nothing beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(ImageTest, SaveRefusesPicturesWhosePixelsDoNotMatchTheirSize) {
    struct Case {
        const char* what;
        Image image;
    };
    // A 2 x 2 picture needs 2 * 2 * 4 = 16 bytes, so 15 and 17 miss by one on either side. The too
    // wide picture has the right number of bytes, so only the side limit can refuse it.
    std::vector<Case> cases = {
        {"too few bytes", Image{2, 2, std::vector<uint8_t>(15)}},
        {"too many bytes", Image{2, 2, std::vector<uint8_t>(17)}},
        {"empty", Image{}},
        {"negative width", Image{-2, 2, std::vector<uint8_t>(16)}},
        {"too wide", Image{pine::maxImageSide + 1, 1, std::vector<uint8_t>(size_t(pine::maxImageSide + 1) * 4)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(pine::savePng(c.image, folder / "bad.png", &error));
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(fs::exists(folder / "bad.png"));
    }
}

TEST_F(ImageTest, SaveIntoAMissingFolderFailsWithAReason) {
    std::string error;
    EXPECT_FALSE(pine::savePng(gradient(2, 2), folder / "missing" / "x.png", &error));
    EXPECT_FALSE(error.empty());
}

struct ColorCase {
    const char* what;
    RawFormat format;
    std::vector<std::vector<uint8_t>> rows;
    std::vector<uint8_t> rgba;  // expected, 2 x 2
    // Lets a failure message show the name of the case instead of its raw bytes.
    friend std::ostream& operator<<(std::ostream& out, const ColorCase& c) { return out << c.what; }
};

class DecodeColorTypeTest : public ImageTest, public ::testing::WithParamInterface<ColorCase> {};

TEST_P(DecodeColorTypeTest, ConvertsToRgba8) {
    const ColorCase& c = GetParam();
    std::vector<uint8_t> bytes = encodeRaw(c.format, c.rows);
    std::string error;
    auto decoded = pine::decodePng(bytes, &error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->width, 2);
    EXPECT_EQ(decoded->height, 2);
    EXPECT_EQ(decoded->rgba, c.rgba);
}

RawFormat rawFormat(int colorType, int bitDepth, bool interlaced = false) {
    RawFormat s;
    s.colorType = colorType;
    s.bitDepth = bitDepth;
    s.interlaced = interlaced;
    return s;
}

RawFormat paletteFormat() {
    RawFormat s = rawFormat(PNG_COLOR_TYPE_PALETTE, 4);
    s.palette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {10, 20, 30}};
    // Three alphas for four colours: libpng allows fewer, and PNG treats the remaining entries as
    // opaque.
    s.transparency = {255, 128, 0};  // entry 3 stays opaque
    return s;
}

// The name of a case becomes part of the test name, so it must be unique and made of letters,
// digits and underscores. In palette4 the byte 0x01 holds entries 0 and 1, which gives opaque red
// and half-transparent green. The 16-bit samples repeat one byte, as in 0x4040, so the expected
// value is that byte, 64, whether a decoder scales by 1/257 or drops the low byte.
INSTANTIATE_TEST_SUITE_P(
    Png, DecodeColorTypeTest,
    ::testing::Values(
        ColorCase{"gray8", rawFormat(PNG_COLOR_TYPE_GRAY, 8), {{0, 128}, {200, 255}},
                  {0, 0, 0, 255, 128, 128, 128, 255, 200, 200, 200, 255, 255, 255, 255, 255}},
        // 1-bit rows are packed from the high bit: 10xxxxxx, 01xxxxxx.
        ColorCase{"gray1", rawFormat(PNG_COLOR_TYPE_GRAY, 1), {{0x80}, {0x40}},
                  {255, 255, 255, 255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 255}},
        ColorCase{"gray_alpha8", rawFormat(PNG_COLOR_TYPE_GRAY_ALPHA, 8), {{50, 0, 60, 255}, {70, 128, 80, 1}},
                  {50, 50, 50, 0, 60, 60, 60, 255, 70, 70, 70, 128, 80, 80, 80, 1}},
        ColorCase{"rgb8", rawFormat(PNG_COLOR_TYPE_RGB, 8), {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}},
                  {1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 255, 10, 11, 12, 255}},
        ColorCase{"rgb8_interlaced", rawFormat(PNG_COLOR_TYPE_RGB, 8, true),
                  {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}},
                  {1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 255, 10, 11, 12, 255}},
        // 16-bit samples scale to 8 bits without any gamma bend.
        ColorCase{"rgb16",
                  rawFormat(PNG_COLOR_TYPE_RGB, 16),
                  {{0xFF, 0xFF, 0x00, 0x00, 0x80, 0x80, 0x00, 0x00, 0xFF, 0xFF, 0x01, 0x01},
                   {0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0xC0, 0xC0, 0x20, 0x20, 0x10, 0x10}},
                  {255, 0, 128, 255, 0, 255, 1, 255, 64, 64, 64, 255, 192, 32, 16, 255}},
        ColorCase{"rgba8", rawFormat(PNG_COLOR_TYPE_RGBA, 8),
                  {{1, 2, 3, 0, 4, 5, 6, 77}, {7, 8, 9, 255, 10, 11, 12, 128}},
                  {1, 2, 3, 0, 4, 5, 6, 77, 7, 8, 9, 255, 10, 11, 12, 128}},
        ColorCase{"rgba16",
                  rawFormat(PNG_COLOR_TYPE_RGBA, 16),
                  {{0xFF, 0xFF, 0x80, 0x80, 0x00, 0x00, 0xFF, 0xFF, 0x10, 0x10, 0x20, 0x20, 0x30, 0x30, 0x80, 0x80},
                   {0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
                  {255, 128, 0, 255, 16, 32, 48, 128, 0, 0, 0, 0, 255, 255, 255, 255}},
        // Palette indexes 0..3 in 4-bit pairs, with tRNS alphas.
        ColorCase{"palette4", paletteFormat(), {{0x01}, {0x23}},
                  {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 255}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ImageTest, BadBytesGiveAReasonAndNoPicture) {
    std::vector<uint8_t> good = savedBytes(gradient(16, 16));
    // The cuts below need enough bytes, and the middle of the file has to lie in the pixel data.
    ASSERT_GT(good.size(), 60u);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    auto prefix = [&](size_t n) { return std::vector<uint8_t>(good.begin(), good.begin() + long(n)); };
    std::vector<uint8_t> flipped = good;
    flipped[good.size() / 2] ^= 0xFF;  // inside the compressed pixels
    std::vector<uint8_t> garbage(500);
    for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = uint8_t(i * 31 + 7);
    // The signature takes 8 bytes and the header chunk 25 (length 4, type 4, data 13, checksum 4),
    // so 33 bytes end right after the header. The end chunk takes 12 bytes, so cutting 14 also
    // removes the last two bytes of the pixel checksum.
    std::vector<Case> cases = {
        {"zero bytes", {}},
        {"signature only", prefix(8)},
        {"half a header", prefix(20)},
        {"header only", prefix(33)},
        {"half the pixels", prefix(good.size() / 2)},
        {"last checksum cut", prefix(good.size() - 14)},
        {"flipped byte", flipped},
        {"garbage", garbage},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(pine::decodePng(c.bytes, &error).has_value());
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(pine::decodePng(c.bytes).has_value());  // no error slot is fine too
    }
}

TEST_F(ImageTest, AFileCutRightAfterItsPixelsStillDecodes) {
    // Only the empty end chunk is missing: every pixel is there, so nothing is lost.
    Image original = gradient(5, 5);
    std::vector<uint8_t> bytes = savedBytes(original);
    // The end chunk carries no data: 4 bytes of length, 4 of type and 4 of checksum. Cutting two
    // bytes more is an error, as the test above shows.
    bytes.resize(bytes.size() - 12);
    auto decoded = pine::decodePng(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->rgba, original.rgba);
}

TEST_F(ImageTest, TooLargePicturesAreRefusedBeforeDecoding) {
    // One bit per pixel keeps the row small: 8193 pixels fit in (8193 + 7) / 8 = 1025 bytes, so
    // only the stated width is too large.
    RawFormat wide = rawFormat(PNG_COLOR_TYPE_GRAY, 1);
    wide.width = pine::maxImageSide + 1;
    wide.height = 1;
    std::vector<uint8_t> bytes = encodeRaw(wide, {std::vector<uint8_t>((wide.width + 7) / 8)});
    std::string error;
    EXPECT_FALSE(pine::decodePng(bytes, &error).has_value());
    // The reason has to name the refused width, one more than the largest allowed side.
    EXPECT_NE(error.find("8193"), std::string::npos) << error;
    EXPECT_FALSE(pine::pngSize(bytes).has_value());
}

TEST_F(ImageTest, PngSizeReadsTheHeaderOnly) {
    // The width sits at bytes 16 to 19 and the height at 20 to 23, so the first 24 bytes are all
    // that is needed.
    std::vector<uint8_t> bytes = savedBytes(gradient(37, 5));
    EXPECT_EQ(pine::pngSize(bytes), pine::Size(37, 5));
    // The pixels need not be there.
    EXPECT_EQ(pine::pngSize(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 24)), pine::Size(37, 5));
}

TEST_F(ImageTest, PngSizeOfBadBytesIsNothing) {
    std::vector<uint8_t> good = savedBytes(gradient(3, 3));
    std::vector<uint8_t> badSignature = good;
    badSignature[1] = 'X';
    std::vector<uint8_t> notIhdr = good;
    // Byte 12 is the first letter of the first chunk's type, after 8 bytes of signature and 4 of
    // length.
    notIhdr[12] = 'X';
    std::vector<uint8_t> zeroWidth = good;
    std::fill(zeroWidth.begin() + 16, zeroWidth.begin() + 20, 0);
    // 23 bytes are one short of the complete height.
    for (const auto& bytes : {std::vector<uint8_t>{}, std::vector<uint8_t>(good.begin(), good.begin() + 23),
                              badSignature, notIhdr, zeroWidth})
        EXPECT_FALSE(pine::pngSize(bytes).has_value());
}

}  // namespace

namespace {

// Runs the decoder in a child process under a ceiling of 64 MiB more address space
// than it starts with, and reads what it reports.
struct ChildDecode {
    int status = 0;
    std::string result;
    std::vector<std::string> logLines;
    // Stays at -1 if the child never prints its peak, which the check for a value of at least 0
    // then catches.
    long peakGrowthKib = -1;
};

ChildDecode decodeInChild(const fs::path& file) {
    ChildProcess child({QUINDLE_ENGINE_CHILD, "decode", file.string(), "64"});
    ChildDecode run;
    // The defaults come back here. Status 0 looks like a normal exit, but the empty result fails
    // the caller's checks.
    if (!child.started()) return run;
    // An empty string ends the loop, so it stands for the end of the output. Lines are told apart
    // by their first word, and substr skips exactly that prefix: 4 characters for "log " and 16
    // for "peak-growth-kib ".
    for (std::string line; !(line = child.readLine()).empty();) {
        if (line.rfind("log ", 0) == 0) run.logLines.push_back(line.substr(4));
        else if (line.rfind("peak-growth-kib ", 0) == 0) run.peakGrowthKib = std::stol(line.substr(16));
        else run.result = line;
    }
    run.status = child.wait();
    return run;
}

TEST_F(ImageTest, HostileFilesAreHandledInBoundedMemoryWithOneLogLine) {
    for (const HostilePng& png : hostilePngs()) {
        SCOPED_TRACE(png.name);
        fs::path file = folder / "hostile.png";
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.bytes.data()), std::streamsize(png.bytes.size()));
        ChildDecode run = decodeInChild(file);
        // The child exits with 0 for a refused picture too, and with 2 if it cannot read the file.
        // Anything but 0 therefore means that it gave no verdict, for example because it crashed
        // at the ceiling.
        ASSERT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << "status " << run.status;
        if (png.decodes) {
            EXPECT_EQ(run.result, "decoded 1 x 1");
            EXPECT_TRUE(run.logLines.empty());
        } else {
            EXPECT_EQ(run.result.rfind("refused ", 0), 0u) << run.result;
            EXPECT_NE(run.result.find(png.reason), std::string::npos) << run.result;
            // An ASSERT, because the next line reads the first entry.
            ASSERT_EQ(run.logLines.size(), 1u);
            EXPECT_NE(run.logLines[0].find(png.reason), std::string::npos) << run.logLines[0];
        }
        // Far less than any of these files would take if believed.
        EXPECT_GE(run.peakGrowthKib, 0);
        // The limit is 16 MiB, a quarter of the address space the child may add, so a file can
        // fail here without ever hitting the ceiling.
        EXPECT_LT(run.peakGrowthKib, 16 * 1024);
    }
}

TEST_F(ImageTest, AChunkLongerThanTheBytesLeftIsRefusedAndOneThatFitsIsNot) {
    std::vector<uint8_t> good = savedBytes(gradient(6, 6));
    // The pixel chunk, with the file ending right after it: its length is the last that fits.
    std::string text(good.begin(), good.end());
    // A chunk starts with its 4-byte length, right before the type, so at is the offset of the
    // whole chunk.
    const size_t at = text.find("IDAT") - 4;
    // PNG stores lengths with the highest byte first. The bytes are widened before the shift,
    // since a byte shifted by 24 as a signed int could overflow.
    const uint32_t length = uint32_t(good[at]) << 24 | uint32_t(good[at + 1]) << 16 | uint32_t(good[at + 2]) << 8 |
                            good[at + 3];
    // Length, type and checksum add 12 bytes around the data, so the copy ends exactly with the
    // chunk's last checksum byte.
    std::vector<uint8_t> fits(good.begin(), good.begin() + long(at + 12 + length));
    EXPECT_TRUE(pine::decodePng(fits).has_value());

    std::vector<uint8_t> longer = fits;
    // Raising the lowest byte adds one to the length as long as that byte is not 255. The checksum
    // covers type and data but not the length, so it still matches and only the length is wrong.
    longer[at + 3] += 1;  // one byte more than the file holds
    std::string error;
    EXPECT_FALSE(pine::decodePng(longer, &error).has_value());
    // The reason must give the chunk's offset, the length it claims and the real size of the file,
    // which is enough to find the bad chunk by hand.
    EXPECT_NE(error.find("IDAT at byte " + std::to_string(at) + " claims " + std::to_string(length + 1) +
                         " bytes, past the end of the " + std::to_string(longer.size()) + " bytes"),
              std::string::npos)
        << error;
}

}  // namespace
