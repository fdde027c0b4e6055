#include "engine/ActionManager.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Node.h"

namespace pine {

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

void ActionManager::add(Action* action, Node* target) {
    Element* e = find(target);
    if (!e) {
        elements_.push_back(std::make_unique<Element>(Element{target, {}}));
        e = elements_.back().get();
        byTarget_[target] = e;
    }
    e->actions.emplace_back(action);
    action->startWithTarget(target);
}

void ActionManager::remove(Action* action) {
    if (!action) return;
    Element* e = find(action->getTarget());
    if (!e) return;
    for (auto& slot : e->actions) {
        if (slot.get() == action) {
            RefPtr<Action> keep = slot;
            slot = nullptr;
            needsCompaction_ = true;
            action->stop();
            break;
        }
    }
    if (updating_ || e->dead) return;
    // Only this node's list can have a gap outside a frame; closing it at once lets a node
    // left without actions queue again at the end, as a new one does.
    auto& v = e->actions;
    v.erase(std::remove_if(v.begin(), v.end(), [](const RefPtr<Action>& a) { return !a; }), v.end());
    if (v.empty()) {
        e->dead = true;
        byTarget_.erase(e->target);
    }
}

void ActionManager::removeAllFromTarget(Node* target) {
    Element* e = find(target);
    if (!e) return;
    std::vector<RefPtr<Action>> stopped;
    stopped.swap(e->actions);
    e->dead = true;
    byTarget_.erase(target);
    // The dead element is skipped until the next frame drops it: dropping it here would
    // walk every element for each node torn down.
    needsCompaction_ = true;
    for (auto& a : stopped) {
        if (a) a->stop();
    }
}

void ActionManager::removeByTag(int tag, Node* target) {
    if (Action* a = getByTag(tag, target)) remove(a);
}

Action* ActionManager::getByTag(int tag, const Node* target) const {
    Element* e = find(target);
    if (!e) return nullptr;
    for (const auto& a : e->actions) {
        if (a && a->getTag() == tag) return a.get();
    }
    return nullptr;
}

size_t ActionManager::countFor(const Node* target) const {
    Element* e = find(target);
    if (!e) return 0;
    return static_cast<size_t>(std::count_if(e->actions.begin(), e->actions.end(),
                                             [](const RefPtr<Action>& a) { return bool(a); }));
}

size_t ActionManager::totalCount() const {
    size_t n = 0;
    for (const auto& e : elements_) {
        if (!e->dead) n += countFor(e->target);
    }
    return n;
}

bool ActionManager::hasRunnable() const {
    return std::any_of(elements_.begin(), elements_.end(), [this](const std::unique_ptr<Element>& e) {
        return !e->dead && e->target->isRunning() &&
               std::any_of(e->actions.begin(), e->actions.end(), [](const RefPtr<Action>& a) { return bool(a); });
    });
}

void ActionManager::update(float dt) {
    updating_ = true;
    // Nodes and actions that arrive during this frame start counting in the next one.
    size_t elementCount = elements_.size();
    for (size_t i = 0; i < elementCount; ++i) {
        Element* e = elements_[i].get();
        if (e->dead || !e->target->isRunning()) continue;
        RefPtr<Node> keep(e->target);
        size_t actionCount = e->actions.size();
        for (size_t j = 0; j < actionCount && !e->dead; ++j) {
            RefPtr<Action> action = e->actions[j];
            if (!action) continue;
            action->step(dt);
            if (e->dead || j >= e->actions.size() || e->actions[j].get() != action.get()) continue;
            if (action->isDone()) {
                e->actions[j] = nullptr;
                needsCompaction_ = true;
                action->stop();
            }
        }
    }
    updating_ = false;
    compact();
}

void ActionManager::compact() {
    // Most frames finish and remove nothing; walking every element would then be wasted.
    if (!needsCompaction_) return;
    needsCompaction_ = false;
    for (auto& e : elements_) {
        if (e->dead) continue;
        auto& v = e->actions;
        v.erase(std::remove_if(v.begin(), v.end(), [](const RefPtr<Action>& a) { return !a; }), v.end());
        if (v.empty()) {
            e->dead = true;
            byTarget_.erase(e->target);
        }
    }
    elements_.erase(std::remove_if(elements_.begin(), elements_.end(),
                                   [](const std::unique_ptr<Element>& e) { return e->dead; }),
                    elements_.end());
}

}  // namespace pine
