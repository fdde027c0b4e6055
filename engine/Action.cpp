#include "engine/Action.h"

#include <algorithm>

namespace pine {

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void ActionInstant::update(float) {
    if (done_) return;
    done_ = true;
    execute();
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    if (duration_ <= 0 || elapsed_ + kEpsilon >= duration_) {
        update(1);
        return;
    }
    // A repeat may start a course a hair before its time; it waits at the start.
    update(static_cast<float>(std::max(0.0, elapsed_ / duration_)));
}

}  // namespace pine
