#pragma once

#include "engine/Touch.h"

namespace pine {

class Button;
class Node;

// What a button reports of the touch it holds. Ended: lifted over the button;
// cancelled: lifted elsewhere, cancelled by the system, or taken over by a scroll view.
enum class TouchEventType { Began, Moved, Ended, Canceled };

// A container that watches the touches its buttons hold and may take one over, as a
// scroll view does with a drag (it then calls the button's cancelTouch).
class TouchInterceptor {
public:
    virtual ~TouchInterceptor() = default;
    virtual void interceptTouch(TouchEventType phase, Button* child, const Touch& touch) = 0;
};

// The nearest ancestor of `node` that intercepts its touches; null when none.
TouchInterceptor* touchInterceptorOf(const Node* node);
// False when a clipping ancestor of `node` cuts the world point away.
bool insideClippingAncestors(const Node* node, Vec2 world);

}  // namespace pine
