#include "engine/Image.h"

#include "engine/Files.h"
#include "engine/Log.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace pine {
namespace {

constexpr std::array<uint8_t, 8> kSignature = {137, 'P', 'N', 'G', '\r', '\n', 26, '\n'};
// Pictures need no text, profile or palette suggestion of this size; a larger one is
// a sign of a hostile file.
constexpr uint32_t kMaxAncillaryChunkBytes = 1 << 20;
constexpr png_uint_32 kMaxAncillaryChunks = 64;
constexpr uint32_t kMaxChunkLength = 0x7fffffff;

// libpng's simplified API, for writing: it keeps its state in `opaque`, released on every exit.
struct PngImage {
    png_image image{};
    PngImage() { image.version = PNG_IMAGE_VERSION; }
    ~PngImage() { png_image_free(&image); }
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;
};

bool fitsLimits(png_uint_32 width, png_uint_32 height) {
    return width > 0 && height > 0 && width <= maxImageSide && height <= maxImageSide &&
           size_t(width) * size_t(height) <= maxImagePixels;
}

std::string limitsFault(png_uint_32 width, png_uint_32 height) {
    return "PNG of " + std::to_string(width) + " x " + std::to_string(height) + " is past the limits of " +
           std::to_string(maxImageSide) + " x " + std::to_string(maxImageSide) + " and " +
           std::to_string(maxImagePixels) + " pixels";
}

bool setError(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

uint32_t readBigEndian32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

std::string chunkName(const uint8_t* type) {
    std::string name(reinterpret_cast<const char*>(type), 4);
    for (char& c : name)
        if (!std::isalpha(static_cast<unsigned char>(c))) c = '?';
    return name;
}

struct ByteRange {
    size_t at, length;
};

// libpng allocates a chunk's declared length before it finds the bytes missing, so
// the chunk lengths are checked here first, up to the end chunk. The pixel chunks'
// data goes to *pixelData.
std::optional<std::string> chunkFault(const std::vector<uint8_t>& bytes, std::vector<ByteRange>* pixelData) {
    size_t at = kSignature.size();
    while (at < bytes.size()) {
        size_t left = bytes.size() - at;
        if (left < 8) return "PNG cut inside the chunk at byte " + std::to_string(at);
        uint32_t length = readBigEndian32(&bytes[at]);
        const uint8_t* type = &bytes[at + 4];
        std::string where = "PNG chunk " + chunkName(type) + " at byte " + std::to_string(at) + " claims " +
                            std::to_string(length) + " bytes";
        if (length > kMaxChunkLength || uint64_t(length) + 12 > left)
            return where + ", past the end of the " + std::to_string(bytes.size()) + " bytes";
        bool ancillary = (type[0] & 0x20) != 0;
        if (ancillary && length > kMaxAncillaryChunkBytes)
            return where + ", more than the " + std::to_string(kMaxAncillaryChunkBytes) +
                   " allowed for an ancillary chunk";
        if (std::memcmp(type, "IDAT", 4) == 0) pixelData->push_back({at + 8, length});
        at += 12 + length;
        if (std::memcmp(type, "IEND", 4) == 0) break;
    }
    return std::nullopt;
}

// The bytes the filtered rows of a picture take, as the IHDR chunk describes it;
// nothing for a colour type or depth that libpng will refuse anyway.
std::optional<uint64_t> filteredSize(const std::vector<uint8_t>& bytes, png_uint_32 width, png_uint_32 height) {
    if (bytes.size() < 29) return std::nullopt;
    int bitDepth = bytes[24], colorType = bytes[25], interlace = bytes[28];
    static constexpr int channels[] = {1, 0, 3, 1, 2, 0, 4};  // by colour type
    if (colorType > 6 || channels[colorType] == 0 || bitDepth == 0 || bitDepth > 16) return std::nullopt;
    uint64_t bitsPerPixel = uint64_t(channels[colorType]) * uint64_t(bitDepth);
    auto passSize = [&](uint64_t columns, uint64_t rows) {
        return columns == 0 || rows == 0 ? 0 : rows * (1 + (columns * bitsPerPixel + 7) / 8);
    };
    if (interlace == 0) return passSize(width, height);
    uint64_t total = 0;
    for (int pass = 0; pass < 7; ++pass) total += passSize(PNG_PASS_COLS(width, pass), PNG_PASS_ROWS(height, pass));
    return total;
}

// libpng inflates whatever follows the last row, only to find it extra: a few bytes of
// a hostile file would cost seconds. So the pixel data is inflated here first, into a
// small scratch area, and refused as soon as it grows past what the picture needs.
// A broken stream is left for libpng to report.
std::optional<std::string> pixelDataFault(const std::vector<uint8_t>& bytes, const std::vector<ByteRange>& pixelData,
                                          uint64_t needed) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return "zlib cannot start";
    std::array<uint8_t, 1 << 15> scratch;
    uint64_t produced = 0;
    std::optional<std::string> fault;
    bool ended = false;
    for (const ByteRange& range : pixelData) {
        z.next_in = const_cast<Bytef*>(bytes.data() + range.at);
        z.avail_in = uInt(range.length);
        while (z.avail_in > 0 && !ended && !fault) {
            z.next_out = scratch.data();
            z.avail_out = uInt(scratch.size());
            int status = inflate(&z, Z_NO_FLUSH);
            produced += scratch.size() - z.avail_out;
            if (produced > needed)
                fault = "PNG pixel data inflates past the " + std::to_string(needed) + " bytes the picture needs";
            ended = status != Z_OK;
        }
        if (ended || fault) break;
    }
    inflateEnd(&z);
    return fault;
}

// The IHDR chunk's size, when the bytes start with a signature and an IHDR chunk.
std::optional<std::pair<png_uint_32, png_uint_32>> headerSize(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < 24) return std::nullopt;
    if (!std::equal(kSignature.begin(), kSignature.end(), bytes.begin())) return std::nullopt;
    if (readBigEndian32(&bytes[8]) != 13 || std::memcmp(&bytes[12], "IHDR", 4) != 0) return std::nullopt;
    return std::pair(readBigEndian32(&bytes[16]), readBigEndian32(&bytes[20]));
}

// One libpng read, from memory. libpng reports errors by longjmp: the functions that
// call it below hold nothing that needs a destructor.
struct PngReader {
    png_structp png = nullptr;
    png_infop info = nullptr;
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    char message[200] = "";

    explicit PngReader(const std::vector<uint8_t>& bytes) : data(bytes.data()), size(bytes.size()) {
        png = png_create_read_struct(PNG_LIBPNG_VER_STRING, this, onError, onWarning);
        if (png) info = png_create_info_struct(png);
    }
    ~PngReader() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    static void onError(png_structp png, png_const_charp text) {
        auto* self = static_cast<PngReader*>(png_get_error_ptr(png));
        std::snprintf(self->message, sizeof self->message, "%s", text);
        png_longjmp(png, 1);
    }
    static void onWarning(png_structp, png_const_charp) {}  // the refusal, if any, is the one line
    static void read(png_structp png, png_bytep out, size_t length) {
        auto* self = static_cast<PngReader*>(png_get_io_ptr(png));
        if (length > self->size - self->at) png_error(png, "read beyond end of data");
        std::memcpy(out, self->data + self->at, length);
        self->at += length;
    }
};

// Reads the header and sets the transforms that turn any PNG into RGBA8 rows.
bool readHeader(PngReader& r) {
    if (setjmp(png_jmpbuf(r.png))) return false;
    png_set_read_fn(r.png, &r, PngReader::read);
    png_set_user_limits(r.png, maxImageSide, maxImageSide);
    png_set_chunk_cache_max(r.png, kMaxAncillaryChunks);
    png_set_chunk_malloc_max(r.png, kMaxAncillaryChunkBytes);
    // Every chunk but IHDR, PLTE, tRNS, IDAT and IEND is skipped unread.
    png_set_keep_unknown_chunks(r.png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_read_info(r.png, r.info);

    int colorType = png_get_color_type(r.png, r.info);
    int bitDepth = png_get_bit_depth(r.png, r.info);
    bool transparency = png_get_valid(r.png, r.info, PNG_INFO_tRNS) != 0;
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(r.png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(r.png);
    if (transparency) png_set_tRNS_to_alpha(r.png);
    if (bitDepth == 16) png_set_scale_16(r.png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(r.png);
    if (!(colorType & PNG_COLOR_MASK_ALPHA) && !transparency) png_set_filler(r.png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(r.png);
    png_read_update_info(r.png, r.info);
    if (png_get_rowbytes(r.png, r.info) != size_t(png_get_image_width(r.png, r.info)) * 4)
        png_error(r.png, "the rows do not convert to RGBA8");
    return true;
}

// The end chunk is not read: a file cut right after its pixels loses nothing.
bool readRows(PngReader& r, png_bytepp rows) {
    if (setjmp(png_jmpbuf(r.png))) return false;
    png_read_image(r.png, rows);
    return true;
}

}  // namespace

std::optional<Image> decodePng(const std::vector<uint8_t>& bytes, std::string* error) {
    auto refuse = [error](const std::string& why) -> std::optional<Image> {
        log(LogLevel::Warning, "image", "PNG refused: " + why);
        setError(error, why);
        return std::nullopt;
    };
    if (bytes.empty()) return refuse("no bytes to decode");
    auto size = headerSize(bytes);
    if (size && !fitsLimits(size->first, size->second)) return refuse(limitsFault(size->first, size->second));
    std::vector<ByteRange> pixelData;
    if (std::optional<std::string> fault = chunkFault(bytes, &pixelData)) return refuse(*fault);
    if (std::optional<uint64_t> needed = size ? filteredSize(bytes, size->first, size->second) : std::nullopt)
        if (std::optional<std::string> fault = pixelDataFault(bytes, pixelData, *needed)) return refuse(*fault);

    PngReader reader(bytes);
    if (!reader.info) return refuse("libpng cannot start");
    if (!readHeader(reader)) return refuse(std::string("not a readable PNG: ") + reader.message);
    png_uint_32 width = png_get_image_width(reader.png, reader.info);
    png_uint_32 height = png_get_image_height(reader.png, reader.info);
    if (!fitsLimits(width, height)) return refuse(limitsFault(width, height));

    Image result;
    result.width = static_cast<int>(width);
    result.height = static_cast<int>(height);
    result.rgba.resize(size_t(width) * height * 4);
    std::vector<png_bytep> rows(height);
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = result.rgba.data() + size_t(y) * width * 4;
    if (!readRows(reader, rows.data())) return refuse(std::string("broken PNG data: ") + reader.message);
    return result;
}

bool savePng(const Image& image, const std::filesystem::path& file, std::string* error) {
    if (!fitsLimits(png_uint_32(image.width), png_uint_32(image.height)))  // negative sides wrap to huge ones
        return setError(error, "cannot save a picture of " + std::to_string(image.width) + " x " +
                                   std::to_string(image.height));
    size_t expected = size_t(image.width) * size_t(image.height) * 4;
    if (image.rgba.size() != expected)
        return setError(error, "the picture holds " + std::to_string(image.rgba.size()) + " bytes of pixels, " +
                                   std::to_string(expected) + " expected");

    PngImage png;
    png.image.width = png_uint_32(image.width);
    png.image.height = png_uint_32(image.height);
    png.image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    if (!png_image_write_get_memory_size(png.image, size, 0, image.rgba.data(), 0, nullptr))
        return setError(error, std::string("cannot encode the PNG: ") + png.image.message);
    std::vector<uint8_t> encoded(size);
    if (!png_image_write_to_memory(&png.image, encoded.data(), &size, 0, image.rgba.data(), 0, nullptr))
        return setError(error, std::string("cannot encode the PNG: ") + png.image.message);
    encoded.resize(size);
    return writeFileAtomically(file, encoded, error);
}

std::optional<Size> pngSize(const std::vector<uint8_t>& bytes) {
    auto size = headerSize(bytes);
    if (!size || !fitsLimits(size->first, size->second)) return std::nullopt;
    return Size(float(size->first), float(size->second));
}

}  // namespace pine
