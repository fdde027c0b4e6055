/*
 * Turns pictures in memory into GL textures whose colours are already multiplied by alpha.
 * Straight-alpha pictures are converted in a copy and then take the same checked upload as
 * premultiplied ones. Creating, filtering and deleting all issue GL calls, so the context must be
 * current.
 */
#include "engine/render/GlTexture.h"

#include <GLES2/gl2.h>

namespace pine {

Image premultiplied(const Image& image) {
    Image out = image;
    for (size_t i = 0; i + 3 < out.rgba.size(); i += 4) {
        unsigned a = out.rgba[i + 3];
        // Adding 127 rounds to nearest: colour 200 at alpha 128 gives 25727 / 255 = 100. Alpha 255
        // leaves a colour unchanged, alpha 0 clears it.
        for (size_t c = 0; c < 3; ++c) out.rgba[i + c] = uint8_t((out.rgba[i + c] * a + 127) / 255);
    }
    return out;
}

std::unique_ptr<GlTexture> GlTexture::fromStraightAlpha(const Image& image, std::string* error) {
    return fromPremultiplied(premultiplied(image), error);
}

std::unique_ptr<GlTexture> GlTexture::fromPremultiplied(const Image& image, std::string* error) {
    GLint maxSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    // The byte count must match too, because glTexImage2D reads width * height * 4 bytes without
    // knowing where the buffer ends.
    if (image.width < 1 || image.height < 1 || image.width > maxSide || image.height > maxSide ||
        image.rgba.size() != size_t(image.width) * size_t(image.height) * 4) {
        if (error)
            *error = "cannot upload a picture of " + std::to_string(image.width) + " x " +
                     std::to_string(image.height) + " (the GPU takes up to " + std::to_string(maxSide) + ")";
        return nullptr;
    }
    // Pictures are uploaded in the middle of a frame: the texture that quads waiting to be
    // drawn are bound to stays bound.
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // Pictures of any size: no mipmaps and clamped edges keep non-power-of-two sizes legal in ES 2.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.rgba.data());
    glBindTexture(GL_TEXTURE_2D, GLuint(bound));
    bool opaque = true;
    // Stops at the first alpha below 255; one such texel makes the picture need blending.
    for (size_t i = 3; i < image.rgba.size() && opaque; i += 4) opaque = image.rgba[i] == 255;
    return std::unique_ptr<GlTexture>(new GlTexture(id, image.width, image.height, opaque));
}

// The filter goes to whichever texture is bound, while nearest_ belongs to this object, so binding
// another one first would leave the two out of step.
void GlTexture::sampleNearest(bool nearest) const {
    if (nearest == nearest_) return;
    nearest_ = nearest;
    GLint filter = nearest ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

GlTexture::~GlTexture() { glDeleteTextures(1, &id_); }

}  // namespace pine
