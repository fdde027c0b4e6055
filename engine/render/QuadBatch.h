#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/GlProgram.h"

namespace pine {

// A corner of a textured quad in clip space, with its premultiplied colour.
struct QuadVertex {
    float x, y, z, w;
    float u, v;
    uint8_t r, g, b, a;
};

// Collects quads and draws those that share a texture, one after another, in one call.
class QuadBatch {
public:
    // Needs a current GL context; null, with the reason in *error, when the shaders do not build.
    static std::unique_ptr<QuadBatch> create(std::string* error);
    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    // Sets the GL state the batch draws with; call at the start of each frame.
    void begin();
    // Corners in the order bottom left, bottom right, top left, top right.
    void add(unsigned texture, const QuadVertex (&corners)[4]);
    void flush();

    unsigned drawCalls() const { return drawCalls_; }
    unsigned quads() const { return quads_; }
    void resetCounts() { drawCalls_ = quads_ = 0; }

private:
    QuadBatch() = default;

    std::unique_ptr<GlProgram> program_;
    int position_ = -1, uv_ = -1, colour_ = -1;
    unsigned vertexBuffer_ = 0, indexBuffer_ = 0;
    unsigned texture_ = 0;
    std::vector<QuadVertex> vertices_;
    unsigned drawCalls_ = 0, quads_ = 0;
};

}  // namespace pine
