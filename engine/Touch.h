#pragma once

#include "engine/Types.h"

namespace pine {

// One finger, in design points of the window (origin bottom left).
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;

    Vec2 getLocation() const { return location; }
};

// Key codes. The device back key and escape share one code.
enum class KeyCode : int {
    Unknown = 0,
    Back = 6,
};

}  // namespace pine
