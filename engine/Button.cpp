/*
 * A button that shows one of up to three pictures and turns the touches it claims into events for
 * its listener. It listens for touches between onEnter and onExit. Each phase of a claimed touch
 * goes first to an intercepting ancestor, which may end the button's hold through cancelTouch, and
 * reaches the listener only if the button still tracks the touch.
 */
#include "engine/Button.h"

#include "engine/Director.h"

namespace pine {
namespace {

// An empty name clears the slot; a picture that cannot be loaded leaves it as it was.
bool loadInto(RefPtr<Sprite>& slot, const std::string& path) {
    if (path.empty()) {
        slot = nullptr;
        return true;
    }
    Sprite* sprite = Sprite::create(path);
    if (!sprite) return false;
    slot = sprite;
    return true;
}

}  // namespace

Button* Button::create() {
    auto* button = new Button();
    button->autorelease();
    return button;
}

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    auto* button = new Button();
    if (!button->loadTextures(normal, pressed, disabled)) {
        // The button was not autoreleased on this path, so its reference is dropped by hand.
        button->release();
        return nullptr;
    }
    button->autorelease();
    return button;
}

bool Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    bool ok = loadTextureNormal(normal);
    // The call stands before && so that a failed normal picture does not keep the others from
    // being loaded.
    ok = loadTexturePressed(pressed) && ok;
    return loadTextureDisabled(disabled) && ok;
}

bool Button::loadTextureNormal(const std::string& path) {
    if (!loadInto(normal_, path)) return false;
    // Clearing the normal picture leaves the last content size in place.
    if (normal_) setContentSize(normal_->getContentSize());
    return true;
}

bool Button::loadTexturePressed(const std::string& path) { return loadInto(pressed_, path); }

bool Button::loadTextureDisabled(const std::string& path) { return loadInto(disabled_, path); }

Sprite* Button::shownImage() const {
    if (!enabled_) return disabled_ ? disabled_.get() : normal_.get();
    if (highlighted_ && pressed_) return pressed_.get();
    return normal_.get();
}

std::string Button::currentImage() const {
    Sprite* shown = shownImage();
    return shown ? shown->currentImage() : std::string();
}

void Button::setEnabled(bool on) {
    enabled_ = on;
    // A touch held while the button is switched off ends unheard, so that lifting the
    // finger later starts nothing.
    if (!on) tracking_ = highlighted_ = false;
}

void Button::setTouchEnabled(bool on) {
    touchEnabled_ = on;
    if (!on) tracking_ = highlighted_ = false;
}

bool Button::hitTest(Vec2 world) const {
    Size size = getContentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(convertToNodeSpace(world)) &&
           insideClippingAncestors(this, world);
}

void Button::cancelTouch() {
    if (!tracking_) return;
    RefPtr<Node> keep(this);
    tracking_ = highlighted_ = false;
    // touchBegan refuses new touches while this is set; the end or cancelling of the handed-over
    // touch clears it.
    handedOver_ = true;
    report(TouchEventType::Canceled);
}

void Button::onEnter() {
    Node::onEnter();
    listener_ = listenForTouches(
        this, [this](const Touch& t) { return touchBegan(t); }, [this](const Touch& t) { touchMoved(t); },
        [this](const Touch& t) { touchEnded(t); }, [this](const Touch& t) { touchCancelled(t); });
}

void Button::onExit() {
    if (listener_) Director::getInstance()->getEventDispatcher()->removeEventListener(listener_.get());
    listener_ = nullptr;
    // The end of a held touch will not arrive once the listener is gone; a flag left set would
    // make touchBegan refuse touches after the button enters again.
    tracking_ = highlighted_ = handedOver_ = false;
    Node::onExit();
}

bool Button::touchBegan(const Touch& touch) {
    if (tracking_ || handedOver_ || !enabled_ || !touchEnabled_ || !isVisibleInTree() || !hitTest(touch.location))
        return false;
    RefPtr<Node> keep(this);  // a listener may remove the button
    tracking_ = highlighted_ = true;
    touchBegan_ = touchMoved_ = touch.location;
    intercept(TouchEventType::Began, touch);
    // If the interceptor cancelled the touch just now, the listener has heard Canceled and gets no
    // Began. The touch is still claimed, so its later phases reach the interceptor.
    if (tracking_) report(TouchEventType::Began);
    return true;
}

void Button::touchMoved(const Touch& touch) {
    RefPtr<Node> keep(this);
    if (tracking_) {
        highlighted_ = hitTest(touch.location);
        touchMoved_ = touch.location;
    }
    intercept(TouchEventType::Moved, touch);  // may take the touch over
    if (tracking_) report(TouchEventType::Moved);
}

void Button::touchEnded(const Touch& touch) {
    RefPtr<Node> keep(this);
    intercept(TouchEventType::Ended, touch);
    // Cleared after intercept, because a cancelTouch made in there sets it again.
    handedOver_ = false;
    if (!tracking_) return;
    bool over = hitTest(touch.location);
    // The flags are reset before the report, so a listener that calls cancelTouch finds no touch
    // held and gets no second event. Lifting the finger off the button reports Canceled.
    tracking_ = highlighted_ = false;
    report(over ? TouchEventType::Ended : TouchEventType::Canceled);
}

void Button::touchCancelled(const Touch& touch) {
    RefPtr<Node> keep(this);
    intercept(TouchEventType::Canceled, touch);
    handedOver_ = false;
    if (!tracking_) return;
    tracking_ = highlighted_ = false;
    report(TouchEventType::Canceled);
}

void Button::report(TouchEventType type) {
    if (!callback_) return;
    TouchCallback callback = callback_;  // the listener may replace itself
    callback(this, type);
}

void Button::intercept(TouchEventType phase, const Touch& touch) {
    if (TouchInterceptor* interceptor = touchInterceptorOf(this)) interceptor->interceptTouch(phase, this, touch);
}

}  // namespace pine
