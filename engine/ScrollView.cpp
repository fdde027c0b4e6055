/*
 * Scrolls an inner container sideways under one finger. A touch comes from the view's own listener
 * or, through interceptTouch(), from a button inside; both ways lead to begin(), drag() and end(),
 * which share tracking_, touchId_ and dragging_ so that a second touch is ignored meanwhile.
 * drag() moves the content through moveContentBy(), and end() has springBack() return it when it
 * lies past an end. The bar keeps no position of its own: placeBar() derives it from the content,
 * so it has to run after a change of size, inset or offset.
 */
#include "engine/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/Actions.h"
#include "engine/Button.h"
#include "engine/Director.h"

namespace pine {
namespace {

// Marks the spring-back action, so that begin() can stop it and leave other actions of the
// container running.
constexpr int kSpringTag = 0x5C01;
// Past an end the content follows the finger at this pace.
constexpr float kOverscrollPace = 0.5f;
constexpr float kShortestBar = 8;

}  // namespace

ScrollView* ScrollView::create() {
    auto* view = new ScrollView();
    view->autorelease();
    return view;
}

ScrollView::ScrollView() : inner_(Node::create()), bar_(LayerColor::create({255, 255, 255, 0}, 0, 0)) {
    addChild(inner_.get(), 0);
    addChild(bar_.get(), 1);
}

void ScrollView::setContentSize(Size view) {
    Node::setContentSize(view);
    // Passing the present inner size again widens the container where the new view is larger, and
    // clamps the offset to the new ends.
    setInnerContainerSize(inner_->getContentSize());
}

void ScrollView::setInnerContainerSize(Size size) {
    Size view = getContentSize();
    inner_->setContentSize({std::max(size.width, view.width), std::max(size.height, view.height)});
    setInnerContainerPosition(inner_->getPosition());
}

// Zero or negative while the container is sized through setInnerContainerSize(); clampedX()
// depends on that, since std::clamp needs its lower bound first. A view of 300 over content of 500
// gives -200.
float ScrollView::leftmostX() const { return getContentSize().width - inner_->getContentSize().width; }

float ScrollView::clampedX(float x) const { return std::clamp(x, leftmostX(), 0.0f); }

void ScrollView::setInnerContainerPosition(Vec2 position) {
    // Horizontal only: a taller inner container keeps its top at the view's top.
    inner_->setPosition(clampedX(position.x), getContentSize().height - inner_->getContentSize().height);
    placeBar();
}

void ScrollView::setTouchEnabled(bool on) {
    touchEnabled_ = on;
    // Switching off during a drag counts as a release, so content past an end still springs back.
    if (!on) end();
}

void ScrollView::setScrollBarEnabled(bool on) {
    barEnabled_ = on;
    if (!on) bar_->setOpacity(0);
}

void ScrollView::setScrollBarWidth(float width) {
    barWidth_ = width;
    placeBar();
}

void ScrollView::setScrollBarPositionFromCorner(Vec2 inset) {
    barInset_ = inset;
    placeBar();
}

void ScrollView::setScrollBarColor(Color3B colour) { bar_->setColor(colour); }

void ScrollView::setScrollBarOpacity(uint8_t opacity) { barOpacity_ = opacity; }

void ScrollView::onEnter() {
    Node::onEnter();
    auto finish = [this](const Touch& t) {
        if (t.id == touchId_) end();
    };
    listener_ = listenForTouches(
        this, [this](const Touch& t) { return touchBegan(t); },
        [this](const Touch& t) {
            if (tracking_ && t.id == touchId_) drag(t);
        },
        finish, finish);
}

void ScrollView::onExit() {
    if (listener_) Director::getInstance()->getEventDispatcher()->removeEventListener(listener_.get());
    listener_ = nullptr;
    // Reset here and not through end(), which could start a spring-back on a view that is leaving.
    tracking_ = dragging_ = false;
    child_ = nullptr;
    Node::onExit();
}

bool ScrollView::touchBegan(const Touch& touch) {
    if (tracking_ || !touchEnabled_ || !isVisibleInTree()) return false;
    if (!viewRectInWorld().containsPoint(touch.location) || !insideClippingAncestors(this, touch.location)) return false;
    begin(touch, nullptr);
    return true;
}

void ScrollView::interceptTouch(TouchEventType phase, Button* child, const Touch& touch) {
    switch (phase) {
        case TouchEventType::Began:
            if (!tracking_ && touchEnabled_ && isVisibleInTree()) begin(touch, child);
            break;
        case TouchEventType::Moved:
            if (tracking_ && touch.id == touchId_) drag(touch);
            break;
        case TouchEventType::Ended:
        case TouchEventType::Canceled:
            // Needs no check of tracking_: with nothing tracked, dragging_ is false and end() only
            // resets fields.
            if (touch.id == touchId_) end();
            break;
    }
}

void ScrollView::begin(const Touch& touch, Button* child) {
    tracking_ = true;
    dragging_ = false;
    touchId_ = touch.id;
    startX_ = lastX_ = touch.location.x;
    child_ = child;
    inner_->stopActionByTag(kSpringTag);  // a finger catches content that springs back
}

void ScrollView::drag(const Touch& touch) {
    float x = touch.location.x;
    if (!dragging_) {
        // Kept current below the threshold too, and the move that crosses it scrolls nothing, so
        // the content does not jump. With a distance of 10, a finger at 100, 106, 112 starts the
        // drag at 112 and scrolls from there.
        lastX_ = x;
        if (std::fabs(x - startX_) <= takeover_) return;
        dragging_ = true;
        // Keeps the button alive during cancelTouch(), as child_ is emptied before the call.
        RefPtr<Button> child = child_;
        child_ = nullptr;
        if (child) child->cancelTouch();
        return;
    }
    float dx = x - lastX_;
    lastX_ = x;
    moveContentBy(dx);
}

void ScrollView::end() {
    bool wasDragging = dragging_;
    tracking_ = dragging_ = false;
    touchId_ = 0;
    child_ = nullptr;
    if (wasDragging) springBack();
}

void ScrollView::moveContentBy(float dx) {
    float x = inner_->getPositionX();
    float target = x + dx;
    if (!bounce_) {
        target = clampedX(target);
    } else if (target != clampedX(target)) {
        // Only the part of the move past the end is slowed.
        float inside = clampedX(target) - clampedX(x);
        // With ends at -200 and 0, a move of 30 from -10 aims at 20: 10 of it lie inside, the
        // other 20 are halved, and the content stops at 10.
        target = x + inside + (dx - inside) * kOverscrollPace;
    }
    inner_->setPositionX(target);
    showBar();
}

void ScrollView::springBack() {
    float x = inner_->getPositionX();
    float end = clampedX(x);
    // An exact comparison is enough, because clamping returns a position within the ends
    // unchanged.
    if (end == x) return;
    Action* spring = EaseOut::create(MoveTo::create(kBounceSeconds, {end, inner_->getPositionY()}), 2);
    spring->setTag(kSpringTag);
    inner_->runAction(spring);
    // The bar follows the content on its way back.
    bar_->stopAllActions();
    bar_->setOpacity(barEnabled_ ? barOpacity_ : 0);
    // Interval 0 runs on each frame; 0.3 seconds at 60 frames a second make 18 repeats after the
    // first run.
    schedule([this](float) { placeBar(); }, 0, unsigned(std::ceil(kBounceSeconds * 60)), 0, "scroll-bar-follow");
    bar_->runAction(Sequence::create({Delay::create(kBounceSeconds + kBarLingerSeconds), FadeTo::create(0.2f, 0)}));
}

void ScrollView::showBar() {
    placeBar();
    bar_->stopAllActions();
    if (!barEnabled_ || leftmostX() >= 0) return;
    bar_->setOpacity(barOpacity_);
    bar_->runAction(Sequence::create({Delay::create(kBarLingerSeconds), FadeTo::create(0.2f, 0)}));
}

void ScrollView::placeBar() {
    Size view = getContentSize();
    float track = std::max(0.0f, view.width - 2 * barInset_.x);
    float innerWidth = inner_->getContentSize().width;
    // The bar is to the track as the view is to the content: a view of 300 with inset 2 over
    // content of 600 gives a track of 296 and a bar of 148, placed at x 76 when scrolled halfway.
    float length = innerWidth > 0 ? std::max(kShortestBar, track * view.width / innerWidth) : track;
    // The minimum length could exceed the track of a very narrow view.
    length = std::min(length, track);
    float span = leftmostX();
    // Clamped, so the bar rests at the end of its track while the content is past its own.
    float progress = span < 0 ? std::clamp(inner_->getPositionX() / span, 0.0f, 1.0f) : 0;
    bar_->setContentSize({length, barWidth_});
    bar_->setPosition(barInset_.x + (track - length) * progress, barInset_.y);
}

}  // namespace pine
