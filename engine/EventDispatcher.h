#pragma once

#include <functional>
#include <vector>

#include "engine/Ref.h"
#include "engine/Touch.h"

namespace pine {

class Node;

class EventListener : public Ref {
public:
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    Node* node() const { return node_; }

private:
    friend class EventDispatcher;
    bool enabled_ = true;
    Node* node_ = nullptr;
    uint64_t order_ = 0;
    bool removed_ = false;
};

// One touch at a time: the listener that claims a touch in its began callback gets
// its moves and its end; a swallowing listener keeps the touch from those below it.
class TouchListener : public EventListener {
public:
    static TouchListener* create();

    std::function<bool(const Touch&)> onTouchBegan;
    std::function<void(const Touch&)> onTouchMoved;
    std::function<void(const Touch&)> onTouchEnded;
    std::function<void(const Touch&)> onTouchCancelled;
    void setSwallowTouches(bool on) { swallow_ = on; }
    bool isSwallowTouches() const { return swallow_; }

private:
    friend class EventDispatcher;
    bool swallow_ = false;
    std::vector<int> claimed_;
};

// A swallowing touch listener with these handlers, listening for `node` from now on.
TouchListener* listenForTouches(Node* node, std::function<bool(const Touch&)> began,
                                std::function<void(const Touch&)> moved, std::function<void(const Touch&)> ended,
                                std::function<void(const Touch&)> cancelled);

class KeyboardListener : public EventListener {
public:
    static KeyboardListener* create();

    std::function<void(KeyCode)> onKeyPressed;
    std::function<void(KeyCode)> onKeyReleased;
};

// Listeners bound to nodes, asked in drawing order from the top: the node drawn
// last is asked first. A listener is active while its node is in the running scene.
class EventDispatcher {
public:
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void removeEventListener(EventListener* listener);
    void removeListenersFor(Node* node);
    size_t listenerCount() const { return listeners_.size(); }

    void touchBegan(const Touch& touch);
    void touchMoved(const Touch& touch);
    void touchEnded(const Touch& touch);
    void touchCancelled(const Touch& touch);
    void keyPressed(KeyCode code);
    void keyReleased(KeyCode code);

private:
    // Active listeners of one kind, topmost node first.
    template <typename L>
    std::vector<RefPtr<L>> ordered() const;
    void purge();

    std::vector<RefPtr<EventListener>> listeners_;
    uint64_t nextOrder_ = 0;
    int dispatching_ = 0;
};

}  // namespace pine
