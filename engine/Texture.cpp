#include "engine/Texture.h"

#include <system_error>

#include "engine/Director.h"
#include "engine/Log.h"

namespace pine {
namespace {

std::optional<Image> decodeFile(const std::string& path) {
    auto bytes = readFile(path);
    if (!bytes) return std::nullopt;
    return decodePng(*bytes);  // a refusal is logged by the decoder
}

}  // namespace

const Image* Texture::pixels() {
    if (!decodeTried_) {
        decodeTried_ = true;
        image_ = decoding_.valid() ? decoding_.get() : decodeFile(fullPath_);
    }
    return image_ ? &*image_ : nullptr;
}

void Texture::decodeAhead() {
    if (decodeTried_ || decoding_.valid()) return;
    try {
        decoding_ = std::async(std::launch::async, decodeFile, fullPath_);
    } catch (const std::system_error&) {
        // No thread to be had: the picture decodes on first use, as it would have.
    }
}

Texture* TextureCache::get(const std::string& name) {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second.get();
    Files& files = Director::getInstance()->files();
    // Read where the lookup found it: a found path is not a name to look up again.
    auto full = files.fullPath(name);
    std::optional<std::vector<uint8_t>> bytes;
    if (!full.empty()) bytes = readFile(full);
    std::optional<Size> size;
    if (bytes) size = pngSize(*bytes);
    if (!size) {
        log(LogLevel::Error, "texture", "cannot load image " + name);
        return nullptr;
    }
    auto* texture = new Texture(name, full.string(), *size);
    textures_[name] = texture;
    texture->release();  // the cache holds the only reference
    return texture;
}

Texture* TextureCache::replace(const std::string& name, Image image) {
    auto* texture = new Texture(name, std::move(image));
    textures_[name] = texture;
    texture->release();  // the cache holds the only reference
    return texture;
}

}  // namespace pine
