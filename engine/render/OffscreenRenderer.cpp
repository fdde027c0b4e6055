/*
 * Pairs a headless context with a renderer and a view of the same frame size. The context comes
 * first because the renderer creates GL objects in it, and each draw binds it again before issuing
 * GL calls.
 */
#include "engine/render/OffscreenRenderer.h"

namespace pine {

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::create(Size frame, Size design, ContextError* error) {
    std::unique_ptr<OffscreenRenderer> offscreen(new OffscreenRenderer());
    offscreen->context_ = HeadlessContext::create(frame, error);
    if (!offscreen->context_) return nullptr;
    std::string why;
    offscreen->renderer_ = Renderer::create(&why);
    if (!offscreen->renderer_) {
        if (error) *error = {ContextError::Kind::Failed, "the renderer cannot start: " + why};
        return nullptr;
    }
    offscreen->view_ = GLView::createWithFrameSize("offscreen", offscreen->context_->frameSize());
    offscreen->view_->setDesignResolutionSize(design.width, design.height, ResolutionPolicy::ShowAll);
    return offscreen;
}

// The renderer's GL objects must be deleted while their own context is current. The context is
// null when creation failed at its first step.
OffscreenRenderer::~OffscreenRenderer() {
    if (context_) context_->bind();
    renderer_.reset();
}

void OffscreenRenderer::draw(Node* root) {
    context_->bind();
    renderer_->beginFrame(view_->getFrameSize(), view_->getDesignResolutionSize(), view_->getViewport());
    renderer_->drawTree(root);
    renderer_->endFrame();
    context_->present();
}

Image OffscreenRenderer::capture(Node* root) {
    // Drawing leaves this context current and its framebuffer bound with the frame finished, ready
    // for reading.
    draw(root);
    return context_->readPixels();
}

}  // namespace pine
