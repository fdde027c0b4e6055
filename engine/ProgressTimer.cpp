#include "engine/ProgressTimer.h"

#include <algorithm>

namespace pine {
namespace {

float unit(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    if (!sprite) return nullptr;
    auto* timer = new ProgressTimer(sprite);
    timer->autorelease();
    return timer;
}

ProgressTimer::ProgressTimer(Sprite* sprite) : sprite_(sprite) {
    setLook(NodeLook::Progress);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(sprite->getContentSize());
}

void ProgressTimer::setMidpoint(Vec2 midpoint) { midpoint_ = {unit(midpoint.x), unit(midpoint.y)}; }

void ProgressTimer::setBarChangeRate(Vec2 rate) { rate_ = {unit(rate.x), unit(rate.y)}; }

void ProgressTimer::setPercentage(float percentage) { percentage_ = std::clamp(percentage, 0.0f, 100.0f); }

Rect ProgressTimer::shownPart() const {
    float alpha = percentage_ / 100;
    // Along each axis the shown length is 1 at rate 0 and the percentage at rate 1,
    // spread around the midpoint in the proportion of its two sides.
    Vec2 length{(1 - rate_.x) + rate_.x * alpha, (1 - rate_.y) + rate_.y * alpha};
    Vec2 min{midpoint_.x * (1 - length.x), midpoint_.y * (1 - length.y)};
    return {min.x, min.y, length.x, length.y};
}

}  // namespace pine
