#include "downloads/KZPictureCheck.h"

#include <cstdint>
#include <cstring>

namespace {

uint32_t bigEndian32(const std::string& bytes, size_t at) {
    auto byte = [&](size_t i) { return uint32_t(static_cast<unsigned char>(bytes[at + i])); };
    return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

// Walks the chunks after the signature; libpng would otherwise believe a declared
// length and set aside that much memory before finding the body too short.
std::string chunkProblem(const std::string& body) {
    constexpr size_t kSignature = 8, kFraming = 12;  // length, type, checksum
    size_t at = kSignature;
    while (body.size() - at >= kFraming) {
        uint64_t length = bigEndian32(body, at);
        if (length > body.size() - at - kFraming) return "a chunk runs past the end of the body (truncated)";
        if (std::memcmp(body.data() + at + 4, "IEND", 4) == 0) return {};
        at += kFraming + length;
    }
    return "the body ends before the PNG's end chunk (truncated)";
}

}  // namespace

std::string KZPictureCheck::problemWith(const std::string& body) {
    if (body.size() > kMaxBodyBytes) return "the body is larger than " + std::to_string(kMaxBodyBytes) + " bytes";
    // The signature, then the header chunk: length 13, "IHDR", width, height.
    static const char kSignature[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
    if (body.size() < 24 || std::memcmp(body.data(), kSignature, 8) != 0 || bigEndian32(body, 8) != 13 ||
        std::memcmp(body.data() + 12, "IHDR", 4) != 0)
        return "not a PNG";
    long width = bigEndian32(body, 16), height = bigEndian32(body, 20);
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide || width * height > kMaxPixels)
        return "the PNG declares " + std::to_string(width) + " x " + std::to_string(height) +
               " pixels, more than a picture may have";
    return chunkProblem(body);
}
