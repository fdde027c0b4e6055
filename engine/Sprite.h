#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/Texture.h"

namespace pine {

// A picture from an image file; its content size is the picture's pixel size.
class Sprite : public Node {
public:
    static Sprite* create(const std::string& imagePath);
    Sprite() { setLook(NodeLook::Picture); }
    const char* kind() const override { return "Sprite"; }
    std::string currentImage() const override { return texture_ ? texture_->name() : std::string(); }

    bool initWithFile(const std::string& imagePath);
    // Replaces the picture; the content size follows it. False if the image cannot be loaded.
    bool setTexture(const std::string& imagePath);
    Texture* getTexture() const { return texture_.get(); }

private:
    RefPtr<Texture> texture_;
};

}  // namespace pine
