#include "engine/render/QuadBatch.h"

#include <GLES2/gl2.h>

#include <cstddef>

namespace pine {
namespace {

// 16-bit indices reach 65536 corners.
constexpr size_t maxQuads = 16384;

const char* const vertexShader = R"(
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
)";

const char* const fragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_uv;
varying vec4 v_colour;
void main() {
    gl_FragColor = texture2D(u_texture, v_uv) * v_colour;
}
)";

}  // namespace

std::unique_ptr<QuadBatch> QuadBatch::create(std::string* error) {
    std::unique_ptr<QuadBatch> batch(new QuadBatch());
    batch->program_ = GlProgram::build(vertexShader, fragmentShader, error);
    if (!batch->program_) return nullptr;
    batch->position_ = batch->program_->attribute("a_position");
    batch->uv_ = batch->program_->attribute("a_uv");
    batch->colour_ = batch->program_->attribute("a_colour");

    std::vector<uint16_t> indices;
    indices.reserve(maxQuads * 6);
    for (size_t q = 0; q < maxQuads; ++q) {
        auto base = static_cast<uint16_t>(q * 4);
        for (uint16_t corner : {0, 1, 2, 2, 1, 3}) indices.push_back(static_cast<uint16_t>(base + corner));
    }
    glGenBuffers(1, &batch->indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batch->indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint16_t)), indices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &batch->vertexBuffer_);
    batch->vertices_.reserve(maxQuads * 4);
    return batch;
}

QuadBatch::~QuadBatch() {
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
}

void QuadBatch::begin() {
    vertices_.clear();
    texture_ = 0;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);  // every colour is premultiplied
    glUseProgram(program_->id());
    glUniform1i(program_->uniform("u_texture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    auto stride = GLsizei(sizeof(QuadVertex));
    glEnableVertexAttribArray(GLuint(position_));
    glVertexAttribPointer(GLuint(position_), 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(QuadVertex, x)));
    glEnableVertexAttribArray(GLuint(uv_));
    glVertexAttribPointer(GLuint(uv_), 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(QuadVertex, u)));
    glEnableVertexAttribArray(GLuint(colour_));
    glVertexAttribPointer(GLuint(colour_), 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(QuadVertex, r)));
}

void QuadBatch::add(unsigned texture, const QuadVertex (&corners)[4]) {
    if (texture != texture_ || vertices_.size() >= maxQuads * 4) {
        flush();
        texture_ = texture;
    }
    vertices_.insert(vertices_.end(), std::begin(corners), std::end(corners));
}

void QuadBatch::flush() {
    if (vertices_.empty()) return;
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(QuadVertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    auto quadCount = vertices_.size() / 4;
    glDrawElements(GL_TRIANGLES, GLsizei(quadCount * 6), GL_UNSIGNED_SHORT, nullptr);
    ++drawCalls_;
    quads_ += unsigned(quadCount);
    vertices_.clear();
}

}  // namespace pine
