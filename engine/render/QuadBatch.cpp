#include "engine/render/QuadBatch.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstddef>

namespace pine {
namespace {

// 16-bit indices reach 65536 corners.
constexpr size_t maxQuads = 16384;
// A software rasteriser starts on a frame's quads only when they are flushed, and a GPU
// only when they are submitted: handing them over soon after the frame begins, then
// every so many quads, lets it draw while the rest are recorded. Each hand-over costs a
// little, so a frame of a few hundred quads has none.
constexpr size_t quadsBeforeFirstHandOver = 512, quadsPerHandOver = 2048;

// Attribute locations, the same in every program, so one vertex layout serves them all.
const char* const attributes[] = {"a_position", "a_uv", "a_colour"};
// Each number is the position of its name in the list above, so the two must change together.
constexpr GLuint positionAt = 0, uvAt = 1, colourAt = 2;

// Each shading with as few varyings and as little arithmetic per fragment as it needs.
struct ShaderPair {
    const char* vertex;
    const char* fragment;
};

// use() picks a program by the numeric value of Shading, so the entries must stay in the order of
// that enum.
const ShaderPair shaders[] = {
    // Shading::Picture
    {R"(
attribute vec4 a_position;
attribute vec2 a_uv;
varying vec2 v_uv;
void main() {
    gl_Position = a_position;
    v_uv = a_uv;
}
)",
     R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_uv;
void main() {
    gl_FragColor = texture2D(u_texture, v_uv);
}
)"},
    // Shading::Faded: a white tint premultiplied by the opacity is the opacity four times over.
    {R"(
attribute vec4 a_position;
attribute vec2 a_uv;
attribute vec4 a_colour;
varying vec2 v_uv;
varying float v_alpha;
void main() {
    gl_Position = a_position;
    v_uv = a_uv;
    v_alpha = a_colour.a;
}
)",
     R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_uv;
varying float v_alpha;
void main() {
    gl_FragColor = texture2D(u_texture, v_uv) * v_alpha;
}
)"},
    // Shading::Tinted
    {R"(
attribute vec4 a_position;
attribute vec2 a_uv;
attribute vec4 a_colour;
varying vec2 v_uv;
varying vec4 v_colour;
void main() {
    gl_Position = a_position;
    v_uv = a_uv;
    v_colour = a_colour;
}
)",
     R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_uv;
varying vec4 v_colour;
void main() {
    gl_FragColor = texture2D(u_texture, v_uv) * v_colour;
}
)"},
};

}  // namespace

std::unique_ptr<QuadBatch> QuadBatch::create(std::string* error) {
    std::unique_ptr<QuadBatch> batch(new QuadBatch());
    for (size_t i = 0; i < std::size(shaders); ++i) {
        batch->programs_[i] = GlProgram::build(shaders[i].vertex, shaders[i].fragment, attributes, error);
        if (!batch->programs_[i]) return nullptr;
        glUseProgram(batch->programs_[i]->id());
        // A uniform is set on the program in use, hence the call above. Texture unit 0 is the one
        // begin() makes active.
        glUniform1i(batch->programs_[i]->uniform("u_texture"), 0);
    }

    std::vector<uint16_t> indices;
    indices.reserve(maxQuads * 6);
    for (size_t q = 0; q < maxQuads; ++q) {
        // The last quad starts at 16383 * 4 = 65532 and its last corner is 65535, the largest
        // value 16 bits hold.
        auto base = static_cast<uint16_t>(q * 4);
        // Two triangles share the diagonal from bottom right to top left: quad 1 gets 4, 5, 6 and
        // 6, 5, 7. The pattern is the same for every quad, so the buffer is filled once and never
        // changed.
        for (uint16_t corner : {0, 1, 2, 2, 1, 3}) indices.push_back(static_cast<uint16_t>(base + corner));
    }
    glGenBuffers(1, &batch->indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batch->indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint16_t)), indices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &batch->vertexBuffer_);
    // add() flushes before going past this many corners, so the array does not have to grow while
    // drawing.
    batch->vertices_.reserve(maxQuads * 4);
    return batch;
}

// The GL context the batch was made in must be current here. A batch whose shaders did not build
// still has both buffers at 0.
QuadBatch::~QuadBatch() {
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
}

void QuadBatch::begin() {
    vertices_.clear();
    handOverAt_ = quads_ + quadsBeforeFirstHandOver;
    gl_.reset();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);  // every colour is premultiplied
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    auto stride = GLsizei(sizeof(QuadVertex));
    glEnableVertexAttribArray(positionAt);
    glVertexAttribPointer(positionAt, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(QuadVertex, x)));
    glEnableVertexAttribArray(uvAt);
    glVertexAttribPointer(uvAt, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(QuadVertex, u)));
    glEnableVertexAttribArray(colourAt);
    glVertexAttribPointer(colourAt, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(QuadVertex, r)));
}

void QuadBatch::add(const QuadLook& look, const QuadVertex (&corners)[4]) {
    if (!vertices_.empty() && (look.texture != look_.texture || vertices_.size() >= maxQuads * 4)) flush();
    if (vertices_.empty()) {
        look_ = look;
    } else {
        // One call for the run of a picture: the cheaper states are exact only for some
        // of its quads, the dearer ones for all of them, and a call costs more than they save.
        look_.shading = std::max(look_.shading, look.shading);
        look_.blend = look_.blend || look.blend;
        look_.nearest = look_.nearest && look.nearest;
    }
    vertices_.insert(vertices_.end(), std::begin(corners), std::end(corners));
    if (quads_ + vertices_.size() / 4 >= handOverAt_) {
        flush();
        glFlush();
        handOverAt_ = quads_ + quadsPerHandOver;
    }
}

// Pending quads are drawn first so that the rectangle lands on top of them. A clear obeys the
// scissor but ignores the viewport, so the caller must cut the rectangle to the visible area
// itself. The scissor test is left off, and a caller that is clipping has to set its own again.
void QuadBatch::fill(const PixelRect& rect, Color3B colour) {
    flush();
    glEnable(GL_SCISSOR_TEST);
    glScissor(rect.x, rect.y, rect.width, rect.height);
    glClearColor(float(colour.r) / 255, float(colour.g) / 255, float(colour.b) / 255, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    ++drawCalls_;
    ++quads_;
}

void QuadBatch::use(const QuadLook& look) {
    if (!gl_ || gl_->shading != look.shading) glUseProgram(programs_[size_t(look.shading)]->id());
    if (!gl_ || gl_->blend != look.blend) {
        if (look.blend) glEnable(GL_BLEND);
        else glDisable(GL_BLEND);
    }
    if (!gl_ || gl_->texture != look.texture) glBindTexture(GL_TEXTURE_2D, look.texture->id());
    // The filter belongs to the texture object, so this has to follow the bind. It runs even when
    // the texture is unchanged, since the sampling may differ.
    look.texture->sampleNearest(look.nearest);
    gl_ = look;
}

void QuadBatch::flush() {
    // An empty batch issues no call and counts none, so flushing twice costs nothing.
    if (vertices_.empty()) return;
    use(look_);
    // Giving the buffer new storage each time lets the driver avoid waiting for an earlier draw
    // that still reads the old corners.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(QuadVertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    auto quadCount = vertices_.size() / 4;
    // The null pointer is offset 0 in the bound index buffer, so a run always uses its first
    // entries: 3 quads are 12 corners and 18 indices.
    glDrawElements(GL_TRIANGLES, GLsizei(quadCount * 6), GL_UNSIGNED_SHORT, nullptr);
    ++drawCalls_;
    quads_ += unsigned(quadCount);
    vertices_.clear();
}

}  // namespace pine
