#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Types.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GlTexture.h"

namespace pine {

// A corner of a textured quad in clip space, with its premultiplied colour.
struct QuadVertex {
    float x, y, z, w;
    float u, v;
    uint8_t r, g, b, a;
};

// How a quad's colours come from its texels: the cheapest shading that gives them.
// Each gives exactly what the ones before it give, for the quads they suit.
enum class Shading : uint8_t {
    Picture,  // the texels as they are: a white tint at full opacity
    Faded,    // the texels times the opacity: a white tint
    Tinted,   // the texels times the tint and the opacity
};

// Everything besides its corners that decides how a quad is drawn. Quads of one
// texture, one after another, go to the GPU in one call, with the dearest shading,
// blending and sampling any of them needs.
struct QuadLook {
    const GlTexture* texture = nullptr;
    Shading shading = Shading::Tinted;
    // False when the quad hides whatever is under it (an opaque picture at full
    // opacity), where blending would only give back the quad's own colours.
    bool blend = true;
    // True when the texels fall one to one on pixel centres, where nearest sampling
    // gives exactly what linear sampling does, for less work.
    bool nearest = false;
};

// Whole pixels of the frame, from its lower left corner.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// Collects quads and draws those of one texture, one after another, in one call; the
// GL state changes only where one call's look differs from the last.
class QuadBatch {
public:
    // Needs a current GL context; null, with the reason in *error, when the shaders do not build.
    static std::unique_ptr<QuadBatch> create(std::string* error);
    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    // Sets the GL state the batch draws with; call at the start of each frame.
    void begin();
    // Corners in the order bottom left, bottom right, top left, top right. In a frame of
    // many quads, what was added is now and then handed to GL to draw (glFlush), so that
    // it draws while the rest is added.
    void add(const QuadLook& look, const QuadVertex (&corners)[4]);
    // Paints a rectangle of pixels with an opaque colour, after what was added before:
    // what an opaque colour quad covering just those pixels would draw, without
    // shading a fragment. Counted as a draw call of one quad.
    void fill(const PixelRect& rect, Color3B colour);
    void flush();

    unsigned drawCalls() const { return drawCalls_; }
    unsigned quads() const { return quads_; }
    void resetCounts() { drawCalls_ = quads_ = 0; }

private:
    QuadBatch() = default;
    // Makes GL draw with `look`, changing only what differs from the state it has.
    void use(const QuadLook& look);

    std::unique_ptr<GlProgram> programs_[3];  // by Shading
    unsigned vertexBuffer_ = 0, indexBuffer_ = 0;
    QuadLook look_;              // of the quads collected
    std::optional<QuadLook> gl_;  // what GL draws with now; unknown at the start of a frame
    std::vector<QuadVertex> vertices_;
    unsigned drawCalls_ = 0, quads_ = 0;
    size_t handOverAt_ = 0;  // the frame's quad count at which GL next has its work handed over
};

}  // namespace pine
