#pragma once

#include <memory>

#include "engine/Director.h"

namespace pine {

// Deletes `object` at the start of the next frame instead of now: for an object that
// reports from inside its own call (a completion, a callback) and must not die under it.
// Should the engine end first, the object goes with the director's queue.
template <typename T>
void deferDelete(std::unique_ptr<T> object) {
    if (!object) return;
    std::shared_ptr<T> held(std::move(object));
    Director::getInstance()->getMainThreadQueue()->post([held] {});
}

}  // namespace pine
