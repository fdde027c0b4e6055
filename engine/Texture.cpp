#include "engine/Texture.h"

#include "engine/Director.h"
#include "engine/Log.h"

namespace pine {

const Image* Texture::pixels() {
    if (!decodeTried_) {
        decodeTried_ = true;
        if (auto bytes = readFile(fullPath_)) {
            image_ = decodePng(*bytes);  // a refusal is logged by the decoder
        }
    }
    return image_ ? &*image_ : nullptr;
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
