#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/GLView.h"
#include "engine/render/GlTexture.h"
#include "engine/render/LabelTextures.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/TextureUploader.h"
#include "engine/render/Transform3D.h"

namespace pine {

class Node;
class ProgressTimer;
class Sprite;
class Texture;

// What the last frame cost the GPU.
struct FrameStats {
    unsigned drawCalls = 0;
    unsigned quads = 0;
};

// Draws node trees with OpenGL ES 2.0: sprites, menu item and button pictures,
// progress bars, colour layers and labels, in drawing order, with displayed opacity,
// visibility, perspective for nodes turned about the x axis, and the children of
// scroll views clipped to their view. Lives on the thread of its GL context, and
// must go before that context does.
class Renderer {
public:
    // Needs a current GL context; null, with the reason in *error, when it cannot draw.
    static std::unique_ptr<Renderer> create(std::string* error);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Starts a frame in the bound framebuffer: clears it black and places the design
    // area where the viewport puts it (the rest stays as borders).
    void beginFrame(Size frame, Size design, const Viewport& viewport);
    // A whole tree, the root's own transform included: the running scene, then
    // anything drawn over it.
    void drawTree(Node* root);
    void endFrame();

    FrameStats lastFrameStats() const { return stats_; }
    const TextureUploader& textures() const { return textures_; }
    const LabelTextures& labels() const { return labels_; }

private:
    Renderer() = default;
    void visit(Node* node, const Transform3D& parentToWorld);
    void drawNode(Node* node, const Transform3D& toWorld);
    // `area` in node space; `uv` the part of the texture it shows, v from the top.
    void drawQuad(const GlTexture& texture, const Transform3D& toWorld, const Rect& area, const Rect& uv, Color3B tint,
                  uint8_t opacity);
    void drawTexture(Texture* texture, const Transform3D& toWorld, Size size, Color3B tint, uint8_t opacity);
    void drawPicture(Sprite* picture, const Transform3D& toWorld, uint8_t opacity);
    void drawProgress(ProgressTimer* bar, const Transform3D& toWorld, uint8_t opacity);
    void drawColour(const Transform3D& toWorld, Size size, Color3B colour, uint8_t opacity);
    // The frame pixels `area` (in node space) covers, when it lies flat and its edges
    // run along pixel boundaries; nothing otherwise.
    std::optional<PixelRect> pixelRect(const Transform3D& toWorld, const Rect& area) const;
    // The scissor box of a clipping node, in frame pixels, within the one in force.
    PixelRect scissorFor(const Transform3D& toWorld, Size view) const;
    void applyScissor(const std::optional<PixelRect>& scissor);

    std::unique_ptr<QuadBatch> batch_;
    std::unique_ptr<GlTexture> white_;  // what colour layers are drawn with, so they batch like sprites
    TextureUploader textures_;
    LabelTextures labels_;
    uint64_t frame_ = 0;
    FrameStats stats_;
    // Design space to clip space.
    float halfWidth_ = 360, halfHeight_ = 640;
    float eyeDistance_ = 1;
    float textScale_ = 1;
    Viewport viewport_;
    PixelRect designPixels_;             // the frame pixels the design area lands on
    std::optional<PixelRect> scissor_;  // none: nothing is clipped
};

}  // namespace pine
