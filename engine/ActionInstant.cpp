/*
 * Actions that act once: the base class calls execute in the step that reaches them, and each
 * factory hands out an autoreleased object.
 */
#include "engine/ActionInstant.h"

#include "engine/Node.h"

namespace pine {
namespace {
template <typename T, typename... Args>
T* make(Args&&... args) {
    T* action = new T(std::forward<Args>(args)...);
    action->autorelease();
    return action;
}
}  // namespace

Show* Show::create() { return make<Show>(); }
void Show::execute() { target_->setVisible(true); }

Hide* Hide::create() { return make<Hide>(); }
void Hide::execute() { target_->setVisible(false); }

RemoveSelf* RemoveSelf::create() { return make<RemoveSelf>(); }
// During a frame the action manager holds references to the node and its action, so neither is
// freed while this runs.
void RemoveSelf::execute() { target_->removeFromParent(true); }

CallFunc* CallFunc::create(std::function<void()> fn) {
    auto* action = make<CallFunc>();
    action->fn_ = std::move(fn);
    return action;
}
void CallFunc::execute() {
    // Calling an empty std::function would throw.
    if (fn_) fn_();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) {
    auto* action = make<CallFuncN>();
    action->fn_ = std::move(fn);
    return action;
}
void CallFuncN::execute() {
    if (fn_) fn_(target_);
}

}  // namespace pine
