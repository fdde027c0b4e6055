#pragma once

#include <functional>
#include <string>

#include "engine/EventDispatcher.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Widget.h"

namespace pine {

// A button widget shown by pictures: normal, pressed (while the finger is over it) and
// disabled; a missing pressed or disabled picture shows the normal one. Its content size
// follows the normal picture. It claims a touch that begins on it while it is enabled,
// takes touches, is visible in the tree and is not clipped away, and reports began,
// moved, ended or cancelled to its listener; a scroll view among its ancestors sees the
// touch too and may take it over.
class Button : public Node {
public:
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;

    // No pictures yet: it is as large as its content size says.
    static Button* create();
    // Null when a picture cannot be loaded; an empty name means none.
    static Button* create(const std::string& normal, const std::string& pressed = {},
                          const std::string& disabled = {});
    const char* kind() const override { return "Button"; }
    std::string currentImage() const override;

    // Each false, leaving that picture as it was, when it cannot be loaded; an empty
    // name removes the pressed or disabled picture.
    bool loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled);
    bool loadTextureNormal(const std::string& path);
    bool loadTexturePressed(const std::string& path);
    bool loadTextureDisabled(const std::string& path);
    Sprite* getNormalImage() const { return normal_.get(); }
    Sprite* getPressedImage() const { return pressed_.get(); }
    Sprite* getDisabledImage() const { return disabled_.get(); }
    // The picture drawn now; null before any is loaded.
    Sprite* shownImage() const;

    // A disabled button shows its disabled picture and takes no touch.
    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }
    void setTouchEnabled(bool on);
    bool isTouchEnabled() const { return touchEnabled_; }
    // The finger is down over it.
    bool isHighlighted() const { return highlighted_; }
    void addTouchEventListener(TouchCallback callback) { callback_ = std::move(callback); }
    // Where the touch it holds (or held last) began and last moved, in world points.
    Vec2 getTouchBeganPosition() const { return touchBegan_; }
    Vec2 getTouchMovePosition() const { return touchMoved_; }

    // Ends the touch it holds with cancelled; the rest of that touch only reaches the
    // interceptor that took it over.
    void cancelTouch();
    // The world point falls on the button and no clipping ancestor cuts it away.
    bool hitTest(Vec2 world) const;

    void onEnter() override;
    void onExit() override;

protected:
    Button() {
        setAnchorPoint({0.5f, 0.5f});
        setLook(NodeLook::ButtonPicture);
    }

private:
    bool touchBegan(const Touch& touch);
    void touchMoved(const Touch& touch);
    void touchEnded(const Touch& touch);
    void touchCancelled(const Touch& touch);
    void report(TouchEventType type);
    void intercept(TouchEventType phase, const Touch& touch);

    RefPtr<Sprite> normal_, pressed_, disabled_;
    bool enabled_ = true;
    bool touchEnabled_ = true;
    bool highlighted_ = false;
    bool tracking_ = false;   // holds a touch whose events it reports
    bool handedOver_ = false; // holds a touch that an interceptor took over
    TouchCallback callback_;
    RefPtr<TouchListener> listener_;
    Vec2 touchBegan_, touchMoved_;
};

}  // namespace pine
