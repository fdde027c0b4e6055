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
    // Every texel fully opaque.
    bool opaque() const { return opaque_; }
    // While the texture is bound: samples the nearest texel from now on, or (as it
    // starts) blends the four nearest. GL is told only of a change.
    void sampleNearest(bool nearest) const;

private:
    GlTexture(unsigned id, int width, int height, bool opaque)
        : id_(id), width_(width), height_(height), opaque_(opaque) {}
    unsigned id_;
    int width_, height_;
    bool opaque_;
    mutable bool nearest_ = false;  // the texture object's own filter state
};

// Multiplies each colour by its alpha.
Image premultiplied(const Image& image);

}  // namespace pine
