#include "engine/render/TextureUploader.h"

#include "engine/Log.h"

namespace pine {

const GlTexture* TextureUploader::textureFor(Texture* texture, uint64_t frame) {
    // Sprites of one picture tend to come one after another.
    if (texture == lastTexture_) {
        lastEntry_->lastUsed = frame;
        return lastEntry_->gpu.get();
    }
    auto [it, added] = entries_.try_emplace(texture);
    Entry& entry = it->second;
    lastTexture_ = texture;
    lastEntry_ = &entry;
    entry.lastUsed = frame;
    if (!added) return entry.gpu.get();
    entry.texture = texture;
    // A picture that does not decode has been logged by the texture itself.
    if (const Image* pixels = texture->pixels()) {
        std::string error;
        entry.gpu = GlTexture::fromStraightAlpha(*pixels, &error);
        if (entry.gpu) ++uploads_;
        else log(LogLevel::Error, "render", texture->name() + ": " + error);
    }
    return entry.gpu.get();
}

void TextureUploader::evictUnused(uint64_t frame, uint64_t keepFrames) {
    lastTexture_ = nullptr;
    lastEntry_ = nullptr;
    std::erase_if(entries_, [&](const auto& item) { return item.second.lastUsed + keepFrames < frame; });
}

}  // namespace pine
