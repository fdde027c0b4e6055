/*
 * Drives a node's opacity, position, rotation, scale, visibility or picture from the fraction t of
 * an action's duration. The create functions return autoreleased actions; startWithTarget then
 * captures the node's state at that moment, and update(t) computes the new value from it, so start
 * must come before update. The movers share one update and differ in offsetAt. The To forms of
 * move, jump, Bezier and rotate turn their absolute end into a relative one at start and leave the
 * rest to the By form, while ScaleBy works the other way round, on top of ScaleTo.
 */
#include "engine/IntervalActions.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"
#include "engine/Sprite.h"

namespace pine {
namespace {
// The new action goes straight to autorelease, so the caller must not release it for having
// created it.
template <typename T, typename... Args>
T* make(Args&&... args) {
    T* action = new T(std::forward<Args>(args)...);
    action->autorelease();
    return action;
}

float lerp(float a, float b, float t) { return a + (b - a) * t; }

float cubic(float a, float b, float c, float d, float t) {
    float u = 1 - t;
    return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}
}  // namespace

Delay* Delay::create(float duration) { return make<Delay>(duration); }

FadeTo* FadeTo::create(float duration, uint8_t opacity) { return make<FadeTo>(duration, opacity); }
void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}
void FadeTo::update(float t) {
    // Rounds instead of truncating: halfway from 0 to 255 is 127.5, which is set as 128.
    target_->setOpacity(static_cast<uint8_t>(std::lround(lerp(from_, to_, t))));
}

void MoveAlongCourse::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}
void MoveAlongCourse::update(float t) {
    // Whatever else moved the node since the last update shifts the start. With a start of 0 and a
    // previous place of 3, a node found at 5 moves the start to 2, and an offset of 4 then puts it
    // at 6.
    start_ = start_ + (target_->getPosition() - previous_);
    previous_ = start_ + offsetAt(t);
    target_->setPosition(previous_);
}

MoveBy* MoveBy::create(float duration, Vec2 delta) { return make<MoveBy>(duration, delta); }

MoveTo* MoveTo::create(float duration, Vec2 position) { return make<MoveTo>(duration, position); }
void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    delta_ = end_ - target->getPosition();
}

BezierBy* BezierBy::create(float duration, const BezierConfig& c) { return make<BezierBy>(duration, c); }
Vec2 BezierBy::offsetAt(float t) const {
    const BezierConfig& c = config_;
    return {cubic(0, c.controlPoint1.x, c.controlPoint2.x, c.endPosition.x, t),
            cubic(0, c.controlPoint1.y, c.controlPoint2.y, c.endPosition.y, t)};
}

BezierTo* BezierTo::create(float duration, const BezierConfig& c) { return make<BezierTo>(duration, c); }
void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    Vec2 p = target->getPosition();
    // Listed in BezierConfig's field order, end position first. absolute_ stays untouched, so
    // another start from a different place still aims at the same points.
    config_ = {absolute_.endPosition - p, absolute_.controlPoint1 - p, absolute_.controlPoint2 - p};
}

JumpBy* JumpBy::create(float duration, Vec2 delta, float height, int jumps) {
    return make<JumpBy>(duration, delta, height, jumps);
}
Vec2 JumpBy::offsetAt(float t) const {
    // frac is the progress within the current hop, and 4 * frac * (1 - frac) peaks at 1 halfway
    // through it. With 2 jumps, t = 0.25 gives frac 0.5 and the full height, t = 0.5 gives 0. From
    // t = 1 on it is held at 0, so no further hop begins.
    float frac = t >= 1 ? 0 : std::fmod(t * static_cast<float>(jumps_), 1.0f);
    return {delta_.x * t, delta_.y * t + height_ * 4 * frac * (1 - frac)};
}

JumpTo* JumpTo::create(float duration, Vec2 position, float height, int jumps) {
    return make<JumpTo>(duration, position, height, jumps);
}
void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    delta_ = end_ - target->getPosition();
}

RotateBy* RotateBy::create(float duration, float degrees) { return make<RotateBy>(duration, degrees); }
void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}
void RotateBy::update(float t) { target_->setRotation(start_ + delta_ * t); }

RotateTo* RotateTo::create(float duration, float degrees) { return make<RotateTo>(duration, degrees); }
void RotateTo::startWithTarget(Node* target) {
    RotateBy::startWithTarget(target);
    // Needs start_, which RotateBy has just set. fmod keeps the sign, leaving a difference between
    // -360 and 360 that is then folded into half a turn: from 350 to 10 gives -340, then 20, so
    // the node ends at 370.
    float diff = std::fmod(end_ - start_, 360.0f);
    if (diff > 180) diff -= 360;
    if (diff < -180) diff += 360;
    delta_ = diff;
}

RotateX3DBy* RotateX3DBy::create(float duration, float degrees) {
    return make<RotateX3DBy>(duration, degrees);
}
void RotateX3DBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotationX3D();
}
void RotateX3DBy::update(float t) { target_->setRotationX3D(start_ + delta_ * t); }

ScaleTo* ScaleTo::create(float duration, float scale) { return make<ScaleTo>(duration, scale, scale); }
ScaleTo* ScaleTo::create(float duration, float sx, float sy) { return make<ScaleTo>(duration, sx, sy); }
void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}
void ScaleTo::update(float t) { target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t)); }

ScaleBy* ScaleBy::create(float duration, float scale) { return make<ScaleBy>(duration, scale, scale); }
ScaleBy* ScaleBy::create(float duration, float sx, float sy) { return make<ScaleBy>(duration, sx, sy); }
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // The end is derived from byX_ and byY_, not from its own old value, so a restart applies the
    // plain factor again: a scale of 2 with factor 3 ends at 6.
    endX_ = startX_ * byX_;
    endY_ = startY_ * byY_;
}

Blink* Blink::create(float duration, int blinks) { return make<Blink>(duration, blinks); }
void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    originalVisible_ = target->isVisible();
}
void Blink::update(float t) {
    if (t >= 1) {
        target_->setVisible(originalVisible_);
        return;
    }
    // Each slice is one blink, hidden in its first half and visible in its second: with 2 blinks
    // the node is hidden up to t = 0.25 and shown until 0.5. The constructor keeps blinks_ at 1 or
    // more, so this never divides by zero.
    float slice = 1.0f / static_cast<float>(blinks_);
    float m = std::fmod(t, slice);
    target_->setVisible(m > slice / 2);
}
// An action stopped during a hidden half would otherwise leave the node invisible.
void Blink::stop() {
    if (target_) target_->setVisible(originalVisible_);
}

FrameAnimation* FrameAnimation::create(std::vector<std::string> frames, float delayPerFrame) {
    return make<FrameAnimation>(std::move(frames), delayPerFrame);
}
void FrameAnimation::update(float t) {
    if (frames_.empty()) return;
    int count = static_cast<int>(frames_.size());
    // A picture's time, like every timed step's, counts as reached within the tolerance.
    double perFrame = getDuration() / static_cast<double>(count);
    // The last picture is the answer when the pictures take no time, and the upper bound
    // otherwise: 4 pictures of 0.1 s give index 2 at t = 0.5, while t = 1 would give 4 and is held
    // at 3.
    int index = count - 1;
    if (perFrame > 0) index = std::min(index, static_cast<int>((t * getDuration() + kEpsilon) / perFrame));
    // The texture is set only when the picture changes, not on every update.
    if (index == shown_) return;
    shown_ = index;
    if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setTexture(frames_[index]);
}

}  // namespace pine
