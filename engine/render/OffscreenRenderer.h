#pragma once

#include <memory>

#include "engine/GLView.h"
#include "engine/Image.h"
#include "engine/render/HeadlessContext.h"
#include "engine/render/Renderer.h"

namespace pine {

class Node;

// Draws frames with no display: a headless context and a renderer on it, for
// screenshots, tests and benchmarks.
class OffscreenRenderer {
public:
    // A frame of `frame` pixels showing a design area of `design` points with the
    // show-all policy. Null, with the reason in *error, when no context can be made.
    static std::unique_ptr<OffscreenRenderer> create(Size frame, Size design, ContextError* error);
    ~OffscreenRenderer();

    // Draws the tree as one frame and waits until it is done.
    void draw(Node* root);
    // Draws the tree and reads the frame back, rows from top to bottom.
    Image capture(Node* root);

    Renderer& renderer() { return *renderer_; }
    const GLView& view() const { return *view_; }

private:
    OffscreenRenderer() = default;

    std::unique_ptr<HeadlessContext> context_;
    std::unique_ptr<Renderer> renderer_;  // goes before its context
    RefPtr<GLView> view_;
};

}  // namespace pine
