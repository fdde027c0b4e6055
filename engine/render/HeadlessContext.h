#pragma once

#include <memory>
#include <string>

#include "engine/render/DrawingContext.h"

namespace pine {

// Why an offscreen context could not be made.
struct ContextError {
    enum class Kind {
        NoEgl,   // the machine has no EGL that can draw without a display
        Failed,  // EGL is there but refused the context or the framebuffer
    };
    Kind kind = Kind::Failed;
    std::string message;
};

// OpenGL ES 2 with no display: an EGL context on Mesa's surfaceless platform that
// draws into a framebuffer object with an RGBA colour texture.
class HeadlessContext : public DrawingContext {
public:
    // Null, with the reason in *error, when no context can be made.
    static std::unique_ptr<HeadlessContext> create(Size frame, ContextError* error);
    ~HeadlessContext() override;
    HeadlessContext(const HeadlessContext&) = delete;
    HeadlessContext& operator=(const HeadlessContext&) = delete;

    Size frameSize() const override { return frame_; }
    void bind() override;
    void present() override;

private:
    HeadlessContext() = default;
    bool makeFramebuffer(ContextError* error);

    Size frame_;
    void* display_ = nullptr;
    void* context_ = nullptr;
    unsigned framebuffer_ = 0;
    unsigned colour_ = 0;
};

}  // namespace pine
