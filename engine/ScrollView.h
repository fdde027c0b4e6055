#pragma once

#include "engine/EventDispatcher.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/Widget.h"

namespace pine {

// A horizontal scroll view. Its content size is the view; what it shows lives in the
// inner container, never smaller than the view, whose children are clipped to the view
// when drawn and touched. A drag moves the inner container along x within its ends;
// with bouncing on it may pass an end at half the finger's pace and springs back on
// release. A touch that a button inside holds is taken over once it has moved more than
// the take-over distance along x: the button then hears cancelled. A thin scroll bar
// shows while the content moves, when there is more content than view.
class ScrollView : public Node, public TouchInterceptor {
public:
    static constexpr float kDefaultTakeoverDistance = 10;
    // How long the content takes to spring back to its end, and the scroll bar to go.
    static constexpr float kBounceSeconds = 0.3f;
    static constexpr float kBarLingerSeconds = 0.2f;

    static ScrollView* create();
    const char* kind() const override { return "ScrollView"; }

    // The view size; the inner container grows to it where it is smaller.
    void setContentSize(Size view) override;
    void setInnerContainerSize(Size size);
    Size getInnerContainerSize() const { return inner_->getContentSize(); }
    Node* getInnerContainer() const { return inner_.get(); }
    // The scroll offset: the inner container's position, x from 0 (the left end) down
    // to view width − inner width (the right end).
    Vec2 getInnerContainerPosition() const { return inner_->getPosition(); }
    // Placed within its ends.
    void setInnerContainerPosition(Vec2 position);

    void setBounceEnabled(bool on) { bounce_ = on; }
    bool isBounceEnabled() const { return bounce_; }
    void setTouchEnabled(bool on);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setClippingEnabled(bool on) { clipping_ = on; }
    bool isClippingEnabled() const { return clipping_; }
    bool clipsChildren() const override { return clipping_; }
    void setTakeoverDistance(float points) { takeover_ = points; }
    // The view in world space, where children are drawn and touched.
    Rect viewRectInWorld() const { return getWorldBoundingBox(); }

    void setScrollBarEnabled(bool on);
    void setScrollBarWidth(float width);
    // From the view's lower left corner to the bar's.
    void setScrollBarPositionFromCorner(Vec2 inset);
    void setScrollBarColor(Color3B colour);
    void setScrollBarOpacity(uint8_t opacity);
    LayerColor* getScrollBar() const { return bar_.get(); }

    // A touch moves the content now.
    bool isDragging() const { return dragging_; }

    void interceptTouch(TouchEventType phase, Button* child, const Touch& touch) override;
    void onEnter() override;
    void onExit() override;

private:
    ScrollView();
    bool touchBegan(const Touch& touch);
    void begin(const Touch& touch, Button* child);
    void drag(const Touch& touch);
    void end();
    void moveContentBy(float dx);
    float leftmostX() const;
    float clampedX(float x) const;
    void springBack();
    void showBar();
    void placeBar();

    RefPtr<Node> inner_;
    RefPtr<LayerColor> bar_;
    RefPtr<TouchListener> listener_;
    bool bounce_ = false;
    bool touchEnabled_ = true;
    bool clipping_ = true;
    float takeover_ = kDefaultTakeoverDistance;
    bool barEnabled_ = true;
    float barWidth_ = 4;
    Vec2 barInset_{2, 2};
    uint8_t barOpacity_ = 100;

    bool tracking_ = false;
    int touchId_ = 0;
    float startX_ = 0, lastX_ = 0;
    bool dragging_ = false;
    RefPtr<Button> child_;  // the button holding the touch, until the view takes it over
};

}  // namespace pine
