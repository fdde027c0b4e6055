#pragma once

#include "engine/Image.h"
#include "engine/Types.h"

namespace pine {

// Where the renderer's frames go: an offscreen framebuffer or a window. The GL
// context behind it stays current on the thread that draws.
class DrawingContext {
public:
    virtual ~DrawingContext() = default;

    // The frame in pixels.
    virtual Size frameSize() const = 0;
    // Makes the context current and binds the framebuffer that frames are drawn into.
    virtual void bind() = 0;
    // Hands the finished frame on: a window shows it, an offscreen frame waits for it.
    virtual void present() = 0;

    // The frame drawn so far, rows from top to bottom.
    Image readPixels();
};

}  // namespace pine
