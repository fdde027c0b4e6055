/*
 * Keeps the scene graph: who owns whom, drawing order, transforms, opacity, and entering and
 * leaving the running scene. Geometry and z-order setters only mark a transform or child list as
 * out of date, and const getters bring it up to date when asked. Opacity works the other way: a
 * change is pushed down the subtree at once. Actions, scheduled functions and listeners live in
 * the director's managers, so both cleanup() and the destructor must clear them there.
 */
#include "engine/Node.h"

#include <algorithm>
#include <numbers>

#include "engine/Action.h"
#include "engine/Director.h"

namespace pine {
namespace {
// Shared by all parents and only rising, so a child that is removed and added again counts as the
// newest.
uint64_t nextArrival = 0;
}

Node* Node::create() { return makeNode<Node>(); }

Node::~Node() {
    // A child retained elsewhere outlives this node, so its parent pointer is cleared before the
    // release.
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    Director* director = Director::getInstance();
    director->getActionManager()->removeAllFromTarget(this);
    director->getScheduler()->unscheduleAll(this);
    director->getEventDispatcher()->removeListenersFor(this);
}

const Affine& Node::nodeToParentTransform() const {
    if (!transformStale_) return toParent_;
    transformStale_ = false;
    // Scale (and the x-axis turn, which foreshortens y), rotate clockwise, then
    // move the anchor point onto the position.
    float radians = -rotation_ * std::numbers::pi_v<float> / 180.0f;
    float c = std::cos(radians), s = std::sin(radians);
    // A turn of 60 degrees halves the drawn height; past 90 the cosine is negative and the node
    // appears flipped.
    float sy = scaleY_ * std::cos(rotationX3D_ * std::numbers::pi_v<float> / 180.0f);
    float sx = scaleX_;
    Affine t{c * sx, s * sx, -s * sy, c * sy, 0, 0};
    Vec2 anchorPx{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    // For a 100 by 50 node at scale 2, unrotated, with anchor (0.5, 0.5) and position (200, 100),
    // the anchor (50, 25) moves to (100, 50), which leaves a translation of (100, 50).
    Vec2 anchorMoved = t.apply(anchorPx);
    t.tx = position_.x - anchorMoved.x;
    t.ty = position_.y - anchorMoved.y;
    toParent_ = t;
    return toParent_;
}

Affine Node::nodeToWorldTransform() const {
    Affine t = nodeToParentTransform();
    // Each ancestor is multiplied on from the left, so the node's own transform is applied first
    // and the root's last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Rect Node::getBoundingBox() const {
    return nodeToParentTransform().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

Rect Node::getWorldBoundingBox() const {
    return nodeToWorldTransform().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (!n->visible_) return false;
    }
    return true;
}

void Node::setOpacity(uint8_t o) {
    opacity_ = o;
    // 255 is the neutral factor, used without a parent or under one that does not cascade.
    uint8_t parentOpacity = (parent_ && parent_->cascadeOpacity_) ? parent_->displayedOpacity_ : 255;
    updateDisplayedOpacity(parentOpacity);
}

void Node::setCascadeOpacityEnabled(bool on) {
    cascadeOpacity_ = on;
    setOpacity(opacity_);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // The product is computed as int, so it cannot overflow, and the division rounds down: 128
    // under a parent at 128 gives 16384 / 255 = 64.
    displayedOpacity_ = static_cast<uint8_t>(opacity_ * parentOpacity / 255);
    onDisplayedOpacityChanged();
    // Without cascading, children get 255, so a fade from above stops at this node.
    uint8_t passDown = cascadeOpacity_ ? displayedOpacity_ : 255;
    for (Node* child : children_) child->updateDisplayedOpacity(passDown);
}

void Node::addChild(Node* child) { addChild(child, child ? child->zOrder_ : 0); }

void Node::addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->tag_ : -1); }

void Node::addChild(Node* child, int zOrder, int tag) {
    // These cases are ignored silently. A child that already has a parent must be removed from it
    // first.
    if (!child || child->parent_ || child == this) return;
    child->retain();
    child->parent_ = this;
    child->zOrder_ = zOrder;
    child->tag_ = tag;
    child->arrival_ = ++nextArrival;
    children_.push_back(child);
    childrenDirty_ = true;
    // Now that parent_ is set, this works in the parent's opacity for the child and its subtree.
    child->setOpacity(child->opacity_);
    // Comes last, so that onEnter() finds the parent, tag and opacity already in place.
    if (running_) child->onEnter();
}

void Node::detachChild(size_t index, bool cleanup) {
    // The child leaves the list first, so its onExit() no longer finds itself among the siblings,
    // though parent_ is still set there and in cleanup(). The release comes last because it may
    // destroy the child.
    Node* child = children_[index];
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    detachChild(static_cast<size_t>(it - children_.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

// Taken from the back, which shifts no other entries; the size is read afresh each round because
// an onExit() may change the list.
void Node::removeAllChildren(bool cleanup) {
    while (!children_.empty()) detachChild(children_.size() - 1, cleanup);
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

// Of several children with the same tag, the first in drawing order is returned. Untagged children
// have -1, so asking for -1 finds one of them.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : getChildren()) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : getChildren()) {
        if (child->name_ == name) return child;
    }
    return nullptr;
}

void Node::sortChildren() const {
    if (!childrenDirty_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->zOrder_ != b->zOrder_) return a->zOrder_ < b->zOrder_;
        return a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
}

// The reference is to the live list: adding or removing children while looping over it invalidates
// the loop, which is why onEnter() and onExit() walk a copy.
const std::vector<Node*>& Node::getChildren() const {
    sortChildren();
    return children_;
}

void Node::setLocalZOrder(int z) {
    if (z == zOrder_) return;
    zOrder_ = z;
    if (parent_) parent_->childrenDirty_ = true;
}

void Node::onEnter() {
    // Set before the children are visited, so a child added meanwhile is entered by addChild()
    // itself. The checks below then skip it, along with any child that has been removed since the
    // copy.
    running_ = true;
    // Copy: a child's onEnter may add or remove siblings.
    std::vector<RefPtr<Node>> kids(getChildren().begin(), getChildren().end());
    for (auto& child : kids) {
        if (child->parent_ == this && !child->running_) child->onEnter();
    }
}

void Node::onExit() {
    std::vector<RefPtr<Node>> kids(getChildren().begin(), getChildren().end());
    for (auto& child : kids) {
        if (child->parent_ == this && child->running_) child->onExit();
    }
    // Cleared only after the children have left, so they still see a running parent in their
    // onExit().
    running_ = false;
}

// Removes event listeners as well, and goes through the whole subtree whether or not it is
// running.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    Director::getInstance()->getEventDispatcher()->removeListenersFor(this);
    std::vector<RefPtr<Node>> kids(children_.begin(), children_.end());
    for (auto& child : kids) child->cleanup();
}

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    Director::getInstance()->getActionManager()->add(action, this);
    return action;
}

void Node::stopAllActions() { Director::getInstance()->getActionManager()->removeAllFromTarget(this); }

// No target is passed, unlike in stopActionByTag(), which is limited to this node.
void Node::stopAction(Action* action) { Director::getInstance()->getActionManager()->remove(action); }

void Node::stopActionByTag(int tag) {
    Director::getInstance()->getActionManager()->removeByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return Director::getInstance()->getActionManager()->getByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance()->getActionManager()->countFor(this);
}

void Node::schedule(std::function<void(float)> fn, float interval, const std::string& key) {
    schedule(std::move(fn), interval, Scheduler::kRepeatForever, 0, key);
}

void Node::schedule(std::function<void(float)> fn, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    Director::getInstance()->getScheduler()->schedule(this, key, std::move(fn), interval, repeat, delay);
}

void Node::scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key) {
    // A single run is expressed as no repeats, so only the delay matters and the interval is 0.
    schedule(std::move(fn), 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    Director::getInstance()->getScheduler()->unschedule(this, key);
}

void Node::unscheduleAllCallbacks() { Director::getInstance()->getScheduler()->unscheduleAll(this); }

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance()->getScheduler()->isScheduled(this, key);
}

}  // namespace pine
