#include "engine/render/Renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Button.h"
#include "engine/DrawingOrder.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/MenuItem.h"
#include "engine/Node.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"

namespace pine {
namespace {

// Pictures no frame has drawn for this long leave the GPU.
constexpr uint64_t keepUnusedFrames = 600;
// The eye sits where a 60 degree field of view shows the design height at depth 0,
// so the flat scene maps to the viewport exactly as without perspective.
const float eyeDistanceFactor = 0.5f / std::tan(std::numbers::pi_v<float> / 6);

uint8_t scaled(uint8_t value, uint8_t alpha) { return uint8_t((unsigned(value) * alpha + 127) / 255); }

// Far closer than the rasteriser's own sub-pixel steps.
constexpr float kPixelTolerance = 1e-3f;
bool whole(float v) { return std::abs(v - std::round(v)) < kPixelTolerance; }

PixelRect intersection(const PixelRect& a, const PixelRect& b) {
    int left = std::max(a.x, b.x), bottom = std::max(a.y, b.y);
    int right = std::min(a.x + a.width, b.x + b.width), top = std::min(a.y + a.height, b.y + b.height);
    return {left, bottom, std::max(0, right - left), std::max(0, top - bottom)};
}

}  // namespace

Transform3D nodeToParentTransform3D(const Node& node) {
    if (node.getRotationX3D() == 0) return Transform3D::fromAffine(node.nodeToParentTransform());
    constexpr float degrees = std::numbers::pi_v<float> / 180.0f;
    float c = std::cos(-node.getRotation() * degrees), s = std::sin(-node.getRotation() * degrees);
    float tc = std::cos(node.getRotationX3D() * degrees), ts = std::sin(node.getRotationX3D() * degrees);
    float sx = node.getScaleX(), sy = node.getScaleY();
    // Scale, turn about x, rotate about z, as the flat transform does it.
    Transform3D t;
    t.m[0][0] = c * sx, t.m[0][1] = -s * sy * tc, t.m[0][2] = s * ts;
    t.m[1][0] = s * sx, t.m[1][1] = c * sy * tc, t.m[1][2] = -c * ts;
    t.m[2][0] = 0, t.m[2][1] = sy * ts, t.m[2][2] = tc;
    Vec2 anchor{node.getAnchorPoint().x * node.getContentSize().width,
                node.getAnchorPoint().y * node.getContentSize().height};
    t.m[0][3] = node.getPositionX() - (t.m[0][0] * anchor.x + t.m[0][1] * anchor.y);
    t.m[1][3] = node.getPositionY() - (t.m[1][0] * anchor.x + t.m[1][1] * anchor.y);
    t.m[2][3] = -(t.m[2][0] * anchor.x + t.m[2][1] * anchor.y);
    return t;
}

std::unique_ptr<Renderer> Renderer::create(std::string* error) {
    std::unique_ptr<Renderer> renderer(new Renderer());
    renderer->batch_ = QuadBatch::create(error);
    if (!renderer->batch_) return nullptr;
    Image white{1, 1, {255, 255, 255, 255}};
    renderer->white_ = GlTexture::fromPremultiplied(white, error);
    if (!renderer->white_) return nullptr;
    return renderer;
}

Renderer::~Renderer() = default;

void Renderer::beginFrame(Size frame, Size design, const Viewport& viewport) {
    ++frame_;
    batch_->resetCounts();
    glViewport(0, 0, GLsizei(frame.width), GLsizei(frame.height));
    glDisable(GL_SCISSOR_TEST);
    scissor_.reset();
    viewport_ = viewport;
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    designPixels_ = {int(std::lround(viewport.offsetX)), int(std::lround(viewport.offsetY)),
                     int(std::lround(design.width * viewport.scale)), int(std::lround(design.height * viewport.scale))};
    glViewport(designPixels_.x, designPixels_.y, designPixels_.width, designPixels_.height);
    halfWidth_ = design.width / 2;
    halfHeight_ = design.height / 2;
    eyeDistance_ = design.height * eyeDistanceFactor;
    // Text is drawn at the screen's sharpness, in quarter steps so a resize does not redraw it every frame.
    textScale_ = std::clamp(std::ceil(viewport.scale * 4) / 4, 1.0f, 4.0f);
    batch_->begin();
}

void Renderer::drawTree(Node* root) {
    if (root) visit(root, Transform3D{});
}

void Renderer::endFrame() {
    batch_->flush();
    stats_ = {batch_->drawCalls(), batch_->quads()};
    textures_.evictUnused(frame_, keepUnusedFrames);
    labels_.evictUnused(frame_, keepUnusedFrames);
}

void Renderer::visit(Node* node, const Transform3D& parentToWorld) {
    if (!node->isVisible()) return;
    Transform3D toWorld = parentToWorld * nodeToParentTransform3D(*node);
    bool clipping = node->clipsChildren();
    std::optional<PixelRect> outer = scissor_;
    if (clipping) applyScissor(scissorFor(toWorld, node->getContentSize()));
    walkInDrawingOrder(
        *node, [&](Node* child) { visit(child, toWorld); }, [&] { drawNode(node, toWorld); });
    if (clipping) applyScissor(outer);
}

PixelRect Renderer::scissorFor(const Transform3D& toWorld, Size view) const {
    // The view's world box (scroll views are not turned), in frame pixels from the bottom left.
    const auto& m = toWorld.m;
    float xs[2] = {m[0][3], m[0][0] * view.width + m[0][1] * view.height + m[0][3]};
    float ys[2] = {m[1][3], m[1][0] * view.width + m[1][1] * view.height + m[1][3]};
    auto pixelX = [&](float x) { return int(std::lround(viewport_.offsetX + x * viewport_.scale)); };
    auto pixelY = [&](float y) { return int(std::lround(viewport_.offsetY + y * viewport_.scale)); };
    int left = pixelX(std::min(xs[0], xs[1])), right = pixelX(std::max(xs[0], xs[1]));
    int bottom = pixelY(std::min(ys[0], ys[1])), top = pixelY(std::max(ys[0], ys[1]));
    if (scissor_) {
        // Nested clipping shows only what both views show.
        left = std::max(left, scissor_->x);
        bottom = std::max(bottom, scissor_->y);
        right = std::min(right, scissor_->x + scissor_->width);
        top = std::min(top, scissor_->y + scissor_->height);
    }
    return {left, bottom, std::max(0, right - left), std::max(0, top - bottom)};
}

void Renderer::applyScissor(const std::optional<PixelRect>& scissor) {
    batch_->flush();  // what was drawn so far keeps the clipping it was drawn with
    scissor_ = scissor;
    if (!scissor) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(scissor->x, scissor->y, scissor->width, scissor->height);
}

void Renderer::drawNode(Node* node, const Transform3D& toWorld) {
    uint8_t opacity = node->getDisplayedOpacity();
    if (opacity == 0) return;
    switch (node->look()) {
        case NodeLook::Nothing: break;
        case NodeLook::Picture:
            drawTexture(static_cast<Sprite*>(node)->getTexture(), toWorld, node->getContentSize(), node->getColor(),
                        opacity);
            break;
        case NodeLook::ItemPicture: drawPicture(static_cast<MenuItemImage*>(node)->shownImage(), toWorld, opacity); break;
        case NodeLook::ButtonPicture: drawPicture(static_cast<Button*>(node)->shownImage(), toWorld, opacity); break;
        case NodeLook::Progress: drawProgress(static_cast<ProgressTimer*>(node), toWorld, opacity); break;
        case NodeLook::Colour: drawColour(toWorld, node->getContentSize(), node->getColor(), opacity); break;
        case NodeLook::Text: {
            const LabelTextures::Picture& picture = labels_.pictureFor(*static_cast<Label*>(node), textScale_, frame_);
            Size size = node->getContentSize();
            if (picture.gpu)
                drawQuad(*picture.gpu, toWorld, {0, 0, size.width, size.height}, {0, 0, picture.uMax, picture.vMax},
                         node->getColor(), opacity);
            break;
        }
    }
}

void Renderer::drawPicture(Sprite* picture, const Transform3D& toWorld, uint8_t opacity) {
    // The picture fills the item or button from its lower left corner.
    if (picture)
        drawTexture(picture->getTexture(), toWorld, picture->getContentSize(), picture->getColor(),
                    scaled(opacity, picture->getOpacity()));
}

void Renderer::drawProgress(ProgressTimer* bar, const Transform3D& toWorld, uint8_t opacity) {
    Sprite* sprite = bar->getSprite();
    Texture* texture = sprite->getTexture();
    if (!texture) return;
    const GlTexture* gpu = textures_.textureFor(texture, frame_);
    if (!gpu) return;
    Rect part = bar->shownPart();
    Size size = sprite->getContentSize();
    Rect area{part.minX() * size.width, part.minY() * size.height, part.size.width * size.width,
              part.size.height * size.height};
    // Texture rows run from the top: the part's bottom edge is the larger v.
    Rect uv{part.minX(), 1 - part.maxY(), part.size.width, part.size.height};
    drawQuad(*gpu, toWorld, area, uv, sprite->getColor(), scaled(opacity, sprite->getOpacity()));
}

void Renderer::drawTexture(Texture* texture, const Transform3D& toWorld, Size size, Color3B tint, uint8_t opacity) {
    if (!texture) return;
    if (const GlTexture* gpu = textures_.textureFor(texture, frame_))
        drawQuad(*gpu, toWorld, {0, 0, size.width, size.height}, {0, 0, 1, 1}, tint, opacity);
}

void Renderer::drawColour(const Transform3D& toWorld, Size size, Color3B colour, uint8_t opacity) {
    Rect area{0, 0, size.width, size.height};
    if (size.width <= 0 || size.height <= 0) return;
    // Opaque and on whole pixels: the pixels take the colour with no fragment shaded.
    if (opacity == 255) {
        if (std::optional<PixelRect> pixels = pixelRect(toWorld, area)) {
            // What lies outside the design area, or outside a clipping view, is cut away
            // as a quad's would be.
            PixelRect shown = intersection(*pixels, designPixels_);
            if (scissor_) shown = intersection(shown, *scissor_);
            if (shown.width > 0 && shown.height > 0) {
                batch_->fill(shown, colour);
                if (scissor_) applyScissor(scissor_);
            }
            return;
        }
    }
    drawQuad(*white_, toWorld, area, {0, 0, 1, 1}, colour, opacity);
}

std::optional<PixelRect> Renderer::pixelRect(const Transform3D& toWorld, const Rect& area) const {
    const auto& m = toWorld.m;
    bool flat = m[2][0] == 0 && m[2][1] == 0 && m[2][3] == 0;
    bool upright = m[0][1] == 0 && m[1][0] == 0;
    if (!flat || !upright) return std::nullopt;
    // Design points to frame pixels, as the viewport maps them.
    float sx = float(designPixels_.width) / (2 * halfWidth_), sy = float(designPixels_.height) / (2 * halfHeight_);
    float x0 = float(designPixels_.x) + (m[0][0] * area.minX() + m[0][3]) * sx;
    float x1 = float(designPixels_.x) + (m[0][0] * area.maxX() + m[0][3]) * sx;
    float y0 = float(designPixels_.y) + (m[1][1] * area.minY() + m[1][3]) * sy;
    float y1 = float(designPixels_.y) + (m[1][1] * area.maxY() + m[1][3]) * sy;
    if (!whole(x0) || !whole(x1) || !whole(y0) || !whole(y1)) return std::nullopt;
    int left = int(std::lround(std::min(x0, x1))), right = int(std::lround(std::max(x0, x1)));
    int bottom = int(std::lround(std::min(y0, y1))), top = int(std::lround(std::max(y0, y1)));
    if (right == left || top == bottom) return std::nullopt;
    return PixelRect{left, bottom, right - left, top - bottom};
}

void Renderer::drawQuad(const GlTexture& texture, const Transform3D& toWorld, const Rect& area, const Rect& uv,
                        Color3B tint, uint8_t opacity) {
    if (area.size.width <= 0 || area.size.height <= 0) return;
    QuadLook look;
    look.texture = &texture;
    bool white = tint.r == 255 && tint.g == 255 && tint.b == 255;
    look.shading = !white ? Shading::Tinted : opacity == 255 ? Shading::Picture : Shading::Faded;
    look.blend = !(texture.opaque() && opacity == 255);
    // Texels one to one on pixels, edge on edge: the nearest texel is exactly what the
    // four around would blend to.
    if (std::optional<PixelRect> pixels = pixelRect(toWorld, area)) {
        float texelsWide = uv.size.width * float(texture.width()), texelsHigh = uv.size.height * float(texture.height());
        look.nearest = whole(uv.minX() * float(texture.width())) && whole(uv.minY() * float(texture.height())) &&
                       std::abs(float(pixels->width) - texelsWide) < kPixelTolerance &&
                       std::abs(float(pixels->height) - texelsHigh) < kPixelTolerance;
    }
    // Picture rows run from the top, node space from the bottom.
    const float corners[4][4] = {{area.minX(), area.minY(), uv.minX(), uv.maxY()},
                                 {area.maxX(), area.minY(), uv.maxX(), uv.maxY()},
                                 {area.minX(), area.maxY(), uv.minX(), uv.minY()},
                                 {area.maxX(), area.maxY(), uv.maxX(), uv.minY()}};
    const auto& m = toWorld.m;
    QuadVertex quad[4];
    for (int i = 0; i < 4; ++i) {
        float x = corners[i][0], y = corners[i][1];
        float wx = m[0][0] * x + m[0][1] * y + m[0][3];
        float wy = m[1][0] * x + m[1][1] * y + m[1][3];
        float wz = m[2][0] * x + m[2][1] * y + m[2][3];
        // Nearer the eye looks larger; a corner at or behind the eye is pinned just in front of it.
        float w = std::max(1.0f - wz / eyeDistance_, 1e-3f);
        quad[i] = {(wx - halfWidth_) / halfWidth_, (wy - halfHeight_) / halfHeight_, 0, w,
                   corners[i][2], corners[i][3],
                   scaled(tint.r, opacity), scaled(tint.g, opacity), scaled(tint.b, opacity), opacity};
    }
    batch_->add(look, quad);
}

}  // namespace pine
