/*
 * Ends object lifetimes: release() deletes at zero, and draining the shared pool gives back the
 * reference autorelease() handed it.
 */
#include "engine/Ref.h"

#include <algorithm>

namespace pine {

void Ref::release() {
    if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::shared().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::shared() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::drain() {
    std::vector<Ref*> batch;
    // Emptied first, because a destructor run below may add to objects_, which would invalidate
    // the loop.
    batch.swap(objects_);
    for (Ref* object : batch) object->release();
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace pine
