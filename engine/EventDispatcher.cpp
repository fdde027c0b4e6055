/*
 * Delivers touches and keys to listeners bound to nodes, beginning with the node drawn last. For
 * each event, ordered() takes a fresh list of the active listeners, sorted by a walk over the
 * running scene, and the callbacks run from that list. A touch is claimed in touchBegan, and the
 * claim decides who hears of its moves and its end. Callbacks may remove listeners: removal sets a
 * flag that the loops check, and purge erases the entries once no dispatch is under way.
 */
#include "engine/EventDispatcher.h"

#include <algorithm>
#include <functional>

#include "engine/Director.h"
#include "engine/DrawingOrder.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace pine {
namespace {

// A node whose listeners are asked, and its place in drawing order once found.
struct Place {
    const Node* node;
    size_t order = 0;
    bool found = false;
};

// A binary search, so places must be sorted by node and hold each node once. std::less is used
// because plain < on unrelated pointers has no guaranteed order. Gives null for a node that has no
// entry.
Place* placeOf(std::vector<Place>& places, const Node* node) {
    auto it = std::lower_bound(places.begin(), places.end(), node,
                               [](const Place& p, const Node* n) { return std::less<>()(p.node, n); });
    return it != places.end() && it->node == node ? &*it : nullptr;
}

// Numbers the nodes of the running scene in drawing order. Only the places asked for
// (sorted by node) keep their number, so no table of the whole scene is built.
void numberInDrawingOrder(const Node* node, size_t& next, std::vector<Place>& places) {
    walkInDrawingOrder(
        *node, [&](const Node* child) { numberInDrawingOrder(child, next, places); },
        [&] {
            if (Place* place = placeOf(places, node)) {
                place->order = next;
                place->found = true;
            }
            // Nodes without an entry are counted too. A parent with children at z-order -1 and 2
            // gives the first child 0, itself 1 and the second child 2, if none has children of
            // its own.
            ++next;
        });
}

}  // namespace

TouchListener* TouchListener::create() {
    auto* l = new TouchListener();
    l->autorelease();
    return l;
}

TouchListener* listenForTouches(Node* node, std::function<bool(const Touch&)> began,
                                std::function<void(const Touch&)> moved, std::function<void(const Touch&)> ended,
                                std::function<void(const Touch&)> cancelled) {
    TouchListener* listener = TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = std::move(began);
    listener->onTouchMoved = std::move(moved);
    listener->onTouchEnded = std::move(ended);
    listener->onTouchCancelled = std::move(cancelled);
    // The dispatcher's list holds a reference from here on, which keeps the listener alive after
    // the autorelease pool lets go of it.
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    return listener;
}

KeyboardListener* KeyboardListener::create() {
    auto* l = new KeyboardListener();
    l->autorelease();
    return l;
}

// The node is kept as a bare pointer and read again at each event, so its listeners must be
// removed before it dies.
void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) return;
    listener->node_ = node;
    listener->order_ = nextOrder_++;
    listener->removed_ = false;
    listeners_.emplace_back(listener);
}

// The flag is set before purge because an ordered list in use by a running dispatch may still
// contain this listener. The flag is what makes that loop pass over it.
void EventDispatcher::removeEventListener(EventListener* listener) {
    for (auto& l : listeners_) {
        if (l.get() == listener) l->removed_ = true;
    }
    purge();
}

void EventDispatcher::removeListenersFor(Node* node) {
    for (auto& l : listeners_) {
        if (l->node_ == node) l->removed_ = true;
    }
    purge();
}

// A counter and not a flag, because a callback can send another event. The inner dispatch then
// brings it to 2 and back to 1, its purge does nothing, and the outermost one erases.
void EventDispatcher::purge() {
    if (dispatching_ > 0) return;
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [](const RefPtr<EventListener>& l) { return l->removed_; }),
                     listeners_.end());
}

template <typename L>
std::vector<RefPtr<L>> EventDispatcher::ordered() const {
    // The references in this list keep listeners alive while callbacks run. A listener added by a
    // callback is not in it and waits for the next event.
    std::vector<RefPtr<L>> out;
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return out;
    std::vector<L*> active;
    std::vector<Place> places;
    for (const auto& l : listeners_) {
        auto* typed = dynamic_cast<L*>(l.get());
        if (!typed || l->removed_ || !l->enabled_ || !l->node_->isRunning()) continue;
        active.push_back(typed);
        places.push_back({l->node_});
    }
    // placeOf needs this order, and the unique step after it lets several listeners on one node
    // share a single entry.
    std::sort(places.begin(), places.end(),
              [](const Place& a, const Place& b) { return std::less<>()(a.node, b.node); });
    places.erase(std::unique(places.begin(), places.end(),
                             [](const Place& a, const Place& b) { return a.node == b.node; }),
                 places.end());
    // The whole scene is walked even for a few listeners: getChildren sorts each child list
    // on the way, and the order of later removals follows those lists.
    size_t next = 0;
    numberInDrawingOrder(scene, next, places);
    std::vector<std::pair<size_t, L*>> found;
    for (L* l : active) {
        Place* place = placeOf(places, l->node_);
        // Every active listener's node was entered above, so place is not null. It stays unfound
        // when the node is running but is not reached from the running scene.
        if (place->found) found.emplace_back(place->order, l);
    }
    // Topmost node first; on one node, the listener added first.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        // Listeners with places 3, 7 and 7 come out as the two on 7, the earlier added of them
        // first, and then the one on 3.
        if (a.first != b.first) return a.first > b.first;
        return a.second->order_ < b.second->order_;
    });
    for (auto& [_, l] : found) out.emplace_back(l);
    return out;
}

void EventDispatcher::touchBegan(const Touch& touch) {
    // Devices reuse finger ids: a claim on an earlier touch whose end a listener
    // missed (its node was away) must not carry over to this one.
    for (auto& l : listeners_) {
        if (auto* t = dynamic_cast<TouchListener*>(l.get())) std::erase(t->claimed_, touch.id);
    }
    ++dispatching_;
    for (auto& l : ordered<TouchListener>()) {
        if (l->removed_ || !l->onTouchBegan) continue;
        // A listener that declines leaves the touch to those below, even if it is set to swallow.
        // One that claims without swallowing lets others claim the same touch as well.
        if (!l->onTouchBegan(touch)) continue;
        l->claimed_.push_back(touch.id);
        if (l->swallow_) break;
    }
    --dispatching_;
    purge();
}

void EventDispatcher::touchMoved(const Touch& touch) {
    ++dispatching_;
    for (auto& l : ordered<TouchListener>()) {
        // A callback earlier in this same loop may have removed this listener.
        if (l->removed_) continue;
        auto& c = l->claimed_;
        if (std::find(c.begin(), c.end(), touch.id) == c.end()) continue;
        if (l->onTouchMoved) l->onTouchMoved(touch);
    }
    --dispatching_;
    purge();
}

void EventDispatcher::touchEnded(const Touch& touch) {
    ++dispatching_;
    for (auto& l : ordered<TouchListener>()) {
        auto& c = l->claimed_;
        auto it = std::find(c.begin(), c.end(), touch.id);
        if (it == c.end()) continue;
        // The claim goes before the callback runs, so a nested event for the same touch cannot
        // deliver a second end, and changes to claimed_ in the callback cannot upset the iterator.
        // It is dropped even if there is no handler to call.
        c.erase(it);
        if (!l->removed_ && l->onTouchEnded) l->onTouchEnded(touch);
    }
    --dispatching_;
    purge();
}

void EventDispatcher::touchCancelled(const Touch& touch) {
    ++dispatching_;
    for (auto& l : ordered<TouchListener>()) {
        auto& c = l->claimed_;
        auto it = std::find(c.begin(), c.end(), touch.id);
        if (it == c.end()) continue;
        // Cancelling uses up the claim just as ending does, so a claimed touch reports one or the
        // other to its listener, not both.
        c.erase(it);
        if (!l->removed_ && l->onTouchCancelled) l->onTouchCancelled(touch);
    }
    --dispatching_;
    purge();
}

// Keys have no claims and no swallowing: a listener cannot keep a key from those after it, except
// by removing or changing them.
void EventDispatcher::keyPressed(KeyCode code) {
    ++dispatching_;
    for (auto& l : ordered<KeyboardListener>()) {
        if (!l->removed_ && l->onKeyPressed) l->onKeyPressed(code);
    }
    --dispatching_;
    purge();
}

void EventDispatcher::keyReleased(KeyCode code) {
    ++dispatching_;
    for (auto& l : ordered<KeyboardListener>()) {
        if (!l->removed_ && l->onKeyReleased) l->onKeyReleased(code);
    }
    --dispatching_;
    purge();
}

}  // namespace pine
