#pragma once

#include <memory>
#include <string>

#include "engine/Image.h"

namespace pine {

// A picture on the GPU with its alpha premultiplied, so that filtered edges blend
// without dark fringes.
class GlTexture {
public:
    // Uploads a straight-alpha picture. Null, with the reason in *error, when the GPU
    // cannot hold a picture of that size.
    static std::unique_ptr<GlTexture> fromStraightAlpha(const Image& image, std::string* error);
    // Uploads a picture whose colours are already premultiplied.
    static std::unique_ptr<GlTexture> fromPremultiplied(const Image& image, std::string* error);
    ~GlTexture();
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    unsigned id() const { return id_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    GlTexture(unsigned id, int width, int height) : id_(id), width_(width), height_(height) {}
    unsigned id_;
    int width_, height_;
};

// Multiplies each colour by its alpha.
Image premultiplied(const Image& image);

}  // namespace pine
