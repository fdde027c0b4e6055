/*
 * Fits a design area into a frame and maps frame points back into it. The fit is computed afresh
 * on each call, so a changed frame or design size takes effect at once.
 */
#include "engine/GLView.h"

#include <algorithm>

namespace pine {
namespace {
GLContextAttrs contextAttrs;
}

GLView* GLView::create(const std::string& name) { return createWithFrameSize(name, {}); }

GLView* GLView::createWithFrameSize(const std::string& name, Size frame) {
    auto* view = new GLView(name, frame);
    view->autorelease();
    return view;
}

void GLView::setGLContextAttrs(GLContextAttrs attrs) { contextAttrs = attrs; }
GLContextAttrs GLView::getGLContextAttrs() { return contextAttrs; }

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0 || height <= 0) return;
    design_ = {width, height};
    policy_ = policy;
}

Viewport GLView::getViewport() const {
    // Show-all: the smaller of the two scales, the rest left as borders on both sides.
    if (design_.width <= 0 || design_.height <= 0) return {};
    Size frame = getFrameSize();
    float scale = std::min(frame.width / design_.width, frame.height / design_.height);
    // A 960 x 640 design in a 1920 x 1080 frame: scale min(2, 1.6875) = 1.6875, width 1620, so
    // offsetX is 150 and offsetY 0.
    return {scale, (frame.width - design_.width * scale) / 2, (frame.height - design_.height * scale) / 2};
}

Vec2 GLView::frameToDesign(Vec2 framePoint) const {
    Viewport v = getViewport();
    if (v.scale <= 0) return {};
    // Points on the borders come out negative or beyond the design size.
    float fromBottom = getFrameSize().height - framePoint.y;
    return {(framePoint.x - v.offsetX) / v.scale, (fromBottom - v.offsetY) / v.scale};
}

}  // namespace pine
