#pragma once

#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/Types.h"

namespace pine {

class Delay : public ActionInterval {
public:
    static Delay* create(float duration);
    void update(float) override {}
    explicit Delay(float duration) : ActionInterval(duration) {}
};

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), to_(opacity) {}

private:
    uint8_t from_ = 0;
    uint8_t to_;
};

struct FadeIn {
    static FadeTo* create(float duration) { return FadeTo::create(duration, 255); }
};
struct FadeOut {
    static FadeTo* create(float duration) { return FadeTo::create(duration, 0); }
};

// Movers put the node at their start plus their course so far, the start following
// whatever else moved the node meanwhile: two of them on one node add up, and one
// alone lands on its end point with no rounding gathered frame by frame.
class MoveAlongCourse : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    using ActionInterval::ActionInterval;
    // The distance from the start at fraction t of the course.
    virtual Vec2 offsetAt(float t) const = 0;

private:
    Vec2 start_;
    Vec2 previous_;  // where this action last put the node
};

class MoveBy : public MoveAlongCourse {
public:
    static MoveBy* create(float duration, Vec2 delta);
    MoveBy(float duration, Vec2 delta) : MoveAlongCourse(duration), delta_(delta) {}

protected:
    Vec2 offsetAt(float t) const override { return delta_ * t; }

    Vec2 delta_;
};

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, Vec2 position);
    void startWithTarget(Node* target) override;
    MoveTo(float duration, Vec2 position) : MoveBy(duration, {}), end_(position) {}

private:
    Vec2 end_;
};

struct BezierConfig {
    Vec2 endPosition;
    Vec2 controlPoint1;
    Vec2 controlPoint2;
};

// A cubic Bézier from the node's position; the By form's points are relative to it.
class BezierBy : public MoveAlongCourse {
public:
    static BezierBy* create(float duration, const BezierConfig& config);
    BezierBy(float duration, const BezierConfig& c) : MoveAlongCourse(duration), config_(c) {}

protected:
    Vec2 offsetAt(float t) const override;

    BezierConfig config_;
};

class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    BezierTo(float duration, const BezierConfig& c) : BezierBy(duration, c), absolute_(c) {}

private:
    BezierConfig absolute_;
};

// Parabolic hops: `jumps` arcs of `height` while moving by `delta`.
class JumpBy : public MoveAlongCourse {
public:
    static JumpBy* create(float duration, Vec2 delta, float height, int jumps);
    JumpBy(float duration, Vec2 delta, float height, int jumps)
        : MoveAlongCourse(duration), delta_(delta), height_(height), jumps_(jumps > 0 ? jumps : 1) {}

protected:
    Vec2 offsetAt(float t) const override;

    Vec2 delta_;
    float height_;
    int jumps_;
};

class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, Vec2 position, float height, int jumps);
    void startWithTarget(Node* target) override;
    JumpTo(float duration, Vec2 position, float height, int jumps)
        : JumpBy(duration, {}, height, jumps), end_(position) {}

private:
    Vec2 end_;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy(float duration, float degrees) : ActionInterval(duration), delta_(degrees) {}

protected:
    float delta_;
    float start_ = 0;
};

// Turns the short way round to the target angle.
class RotateTo : public RotateBy {
public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    RotateTo(float duration, float degrees) : RotateBy(duration, 0), end_(degrees) {}

private:
    float end_;
};

// A turn about the horizontal x axis, seen in perspective.
class RotateX3DBy : public ActionInterval {
public:
    static RotateX3DBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateX3DBy(float duration, float degrees) : ActionInterval(duration), delta_(degrees) {}

private:
    float delta_;
    float start_ = 0;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), endX_(sx), endY_(sy) {}

protected:
    float endX_, endY_;
    float startX_ = 1, startY_ = 1;
};

// Multiplies the scale the node has when the action starts.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float sx, float sy);
    void startWithTarget(Node* target) override;
    ScaleBy(float duration, float sx, float sy) : ScaleTo(duration, sx, sy), byX_(sx), byY_(sy) {}

private:
    float byX_, byY_;
};

// Toggles visibility `blinks` times; the node's own visibility comes back at the end.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, int blinks);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Blink(float duration, int blinks) : ActionInterval(duration), blinks_(blinks > 0 ? blinks : 1) {}

private:
    int blinks_;
    bool originalVisible_ = true;
};

// Shows a sprite's pictures one after another, `delayPerFrame` seconds each.
class FrameAnimation : public ActionInterval {
public:
    static FrameAnimation* create(std::vector<std::string> frames, float delayPerFrame);
    void update(float t) override;
    FrameAnimation(std::vector<std::string> frames, float delay)
        : ActionInterval(delay * static_cast<float>(frames.size())), frames_(std::move(frames)) {}

private:
    std::vector<std::string> frames_;
    int shown_ = -1;
};

}  // namespace pine
