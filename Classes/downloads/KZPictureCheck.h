#pragma once

#include <cstddef>
#include <string>

// What a downloaded body must be before it is decoded: a whole PNG of sane size.
class KZPictureCheck {
public:
    // The transfer stops past this many bytes.
    static constexpr size_t kMaxBodyBytes = size_t{8} << 20;
    // A decoded picture takes 4 bytes a pixel: at most 16 MiB.
    static constexpr long kMaxPixels = 2048L * 2048L;
    static constexpr long kMaxSide = 4096;

    // Why the body cannot be a picture; empty when it may be decoded. Refused: more than
    // kMaxBodyBytes, no PNG header, a declared size past the limits (a decompression
    // bomb), a chunk whose length runs past the body, or no end chunk (truncated).
    static std::string problemWith(const std::string& body);
};
