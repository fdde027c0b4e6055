#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/Ref.h"
#include "engine/Texture.h"
#include "engine/render/GlTexture.h"

namespace pine {

// The GPU copies of the engine's textures, made on first use and dropped when no
// frame has drawn them for a while.
class TextureUploader {
public:
    // Null when the picture does not decode or upload; that is logged once, not every frame.
    const GlTexture* textureFor(Texture* texture, uint64_t frame);
    // Drops the copies that no frame after `frame - keepFrames` used.
    void evictUnused(uint64_t frame, uint64_t keepFrames);
    uint64_t uploadCount() const { return uploads_; }

private:
    struct Entry {
        RefPtr<Texture> texture;  // keeps the key's address from being reused
        std::unique_ptr<GlTexture> gpu;
        uint64_t lastUsed = 0;
    };
    std::unordered_map<const Texture*, Entry> entries_;  // elements stay put as it grows
    const Texture* lastTexture_ = nullptr;
    Entry* lastEntry_ = nullptr;
    uint64_t uploads_ = 0;
};

}  // namespace pine
