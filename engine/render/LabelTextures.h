#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/GlTexture.h"
#include "engine/render/TextRasterizer.h"

namespace pine {

class Label;

// The GPU pictures of label texts, kept while a text and its look stay the same.
class LabelTextures {
public:
    struct Picture {
        std::unique_ptr<GlTexture> gpu;  // null for a text with nothing to show
        float uMax = 1, vMax = 1;        // the part of the texture the text fills
        uint64_t lastUsed = 0;
    };

    // Rasterised on first use of a look; a look that fails is logged once and shows nothing.
    const Picture& pictureFor(const Label& label, float pixelScale, uint64_t frame);
    // Drops the pictures that no frame after `frame - keepFrames` used.
    void evictUnused(uint64_t frame, uint64_t keepFrames);
    uint64_t rasterizeCount() const { return rasterized_; }

private:
    TextRasterizer rasterizer_;
    std::unordered_map<TextLook, Picture, TextLookHash> pictures_;
    uint64_t rasterized_ = 0;
};

}  // namespace pine
