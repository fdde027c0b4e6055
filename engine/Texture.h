#pragma once

#include <future>
#include <map>
#include <optional>
#include <string>

#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/Types.h"

namespace pine {

// A picture known by its resource name. Its size comes from the file's header;
// the pixels are decoded only when something asks for them.
class Texture : public Ref {
public:
    const std::string& name() const { return name_; }
    Size size() const { return size_; }
    // Decoded on first use; null if the bytes do not decode.
    const Image* pixels();
    // Starts decoding on a worker thread, so that the first use finds the pixels ready
    // (or waits only for the rest of the decoding).
    void decodeAhead();

private:
    friend class TextureCache;
    Texture(std::string name, std::string fullPath, Size size)
        : name_(std::move(name)), fullPath_(std::move(fullPath)), size_(size) {}
    Texture(std::string name, Image image)
        : name_(std::move(name)), size_(float(image.width), float(image.height)), image_(std::move(image)),
          decodeTried_(true) {}

    std::string name_;
    std::string fullPath_;
    Size size_;
    std::optional<Image> image_;
    bool decodeTried_ = false;
    std::future<std::optional<Image>> decoding_;
};

class TextureCache {
public:
    // Null (and a log line) when the file is missing or not a PNG.
    Texture* get(const std::string& name);
    // A picture decoded already (one just written to the file `name`), known by that name
    // from now on in place of what the cache held: sprites made later show it, while
    // those holding the old texture keep it.
    Texture* replace(const std::string& name, Image image);
    void clear() { textures_.clear(); }

private:
    std::map<std::string, RefPtr<Texture>> textures_;
};

}  // namespace pine
