#pragma once

#include "engine/Widget.h"

namespace pine {
class Ref;
}

// Hears the touches on a downloaded picture button once its picture shows.
class KZButtonImageDownDelegate {
public:
    virtual ~KZButtonImageDownDelegate() = default;
    virtual void onKZButtonImageDownTouchEvent(pine::Ref* sender, pine::TouchEventType type) = 0;
};
