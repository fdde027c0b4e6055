#pragma once

#include <cstdint>
#include <string>
#include <vector>

// PNG files made to hurt a decoder, each small: chunks that claim more bytes than
// the file has, headers of huge pictures, and compressed chunks that inflate far past
// any memory a picture needs.
struct HostilePng {
    std::string name;
    std::vector<uint8_t> bytes;
    bool decodes;        // whether a careful decoder still shows the picture (1 x 1)
    std::string reason;  // part of the refusal, when it refuses
};

// Made once, on first use.
const std::vector<HostilePng>& hostilePngs();
