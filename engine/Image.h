#pragma once

#include "engine/Types.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pine {

// A decoded picture: width * height * 4 bytes of RGBA8, rows from top to bottom.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

// Larger pictures are refused rather than decoded or saved: no side past maxImageSide,
// and no more than maxImagePixels (64 MiB of RGBA8), what a phone holds as one texture.
inline constexpr int maxImageSide = 8192;
inline constexpr size_t maxImagePixels = size_t(4096) * 4096;

// Any PNG colour type and bit depth, converted to RGBA8 (colour chunks such as gAMA
// and iCCP are not applied). Bad, truncated or too large bytes give nothing, with
// the reason in *error and in one log line, before any large allocation: a chunk
// that runs past the end of the bytes, an ancillary chunk past 1 MiB, or a picture
// past the limits above is refused before libpng reads it.
std::optional<Image> decodePng(const std::vector<uint8_t>& bytes, std::string* error = nullptr);

// Writes the picture as a PNG file, replacing `file` whole or not at all.
bool savePng(const Image& image, const std::filesystem::path& file, std::string* error = nullptr);

// The size written in the PNG header, without decoding any pixel; nothing for bytes
// that are not a PNG or a size that decodePng would refuse.
std::optional<Size> pngSize(const std::vector<uint8_t>& bytes);

}  // namespace pine
