#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/Types.h"

namespace pine {

struct GLContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8, depthBits = 24, stencilBits = 8;
};

enum class ResolutionPolicy {
    // The whole design area stays visible, scaled uniformly, with borders where the aspects differ.
    ShowAll,
};

// Where the design area lands in the frame (the window or the device screen).
struct Viewport {
    float scale = 1;
    float offsetX = 0;  // frame pixels from the left
    float offsetY = 0;  // frame pixels from the bottom
};

// The view the engine draws into: a frame in pixels and a design resolution in points.
class GLView : public Ref {
public:
    // A view whose frame is not known (a headless run): its frame is its design area.
    static GLView* create(const std::string& name);
    static GLView* createWithFrameSize(const std::string& name, Size frame);
    static void setGLContextAttrs(GLContextAttrs attrs);
    static GLContextAttrs getGLContextAttrs();

    const std::string& getViewName() const { return name_; }
    void setFrameSize(Size frame) { frame_ = frame; }
    Size getFrameSize() const { return frame_ == Size{} ? design_ : frame_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // Until it is set: the frame size, 0 x 0 for a view made by create.
    Size getDesignResolutionSize() const { return design_; }
    Viewport getViewport() const;
    // A point of the frame in pixels, origin top left as windows report it, to design points.
    Vec2 frameToDesign(Vec2 framePoint) const;

private:
    GLView(std::string name, Size frame) : name_(std::move(name)), frame_(frame), design_(frame) {}

    std::string name_;
    Size frame_;
    Size design_;
    ResolutionPolicy policy_ = ResolutionPolicy::ShowAll;
};

}  // namespace pine
