#include "engine/Image.h"

#include "engine/Files.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace pine {
namespace {

// libpng's simplified API keeps its state in `opaque`; this releases it on every exit.
struct PngImage {
    png_image image{};
    PngImage() { image.version = PNG_IMAGE_VERSION; }
    ~PngImage() { png_image_free(&image); }
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;
};

bool fitsLimits(png_uint_32 width, png_uint_32 height) {
    return width > 0 && height > 0 && width <= maxImageSide && height <= maxImageSide;
}

bool setError(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

uint32_t readBigEndian32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

}  // namespace

std::optional<Image> decodePng(const std::vector<uint8_t>& bytes, std::string* error) {
    if (bytes.empty()) {
        setError(error, "no bytes to decode");
        return std::nullopt;
    }
    PngImage png;
    if (!png_image_begin_read_from_memory(&png.image, bytes.data(), bytes.size())) {
        setError(error, std::string("not a readable PNG: ") + png.image.message);
        return std::nullopt;
    }
    if (!fitsLimits(png.image.width, png.image.height)) {
        setError(error, "PNG of " + std::to_string(png.image.width) + " x " + std::to_string(png.image.height) +
                            " is larger than " + std::to_string(maxImageSide) + " x " + std::to_string(maxImageSide));
        return std::nullopt;
    }
    png.image.format = PNG_FORMAT_RGBA;
    // Without this flag libpng takes 16-bit files as linear light and bends their values.
    png.image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;

    Image result;
    result.width = static_cast<int>(png.image.width);
    result.height = static_cast<int>(png.image.height);
    result.rgba.resize(PNG_IMAGE_SIZE(png.image));
    if (!png_image_finish_read(&png.image, nullptr, result.rgba.data(), 0, nullptr)) {
        setError(error, std::string("broken PNG data: ") + png.image.message);
        return std::nullopt;
    }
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
    // The signature, then the IHDR chunk: length 13, type, width, height.
    static constexpr std::array<uint8_t, 8> signature = {137, 'P', 'N', 'G', '\r', '\n', 26, '\n'};
    if (bytes.size() < 24) return std::nullopt;
    if (!std::equal(signature.begin(), signature.end(), bytes.begin())) return std::nullopt;
    if (readBigEndian32(&bytes[8]) != 13 || std::memcmp(&bytes[12], "IHDR", 4) != 0) return std::nullopt;
    uint32_t width = readBigEndian32(&bytes[16]);
    uint32_t height = readBigEndian32(&bytes[20]);
    if (!fitsLimits(width, height)) return std::nullopt;
    return Size(float(width), float(height));
}

}  // namespace pine
