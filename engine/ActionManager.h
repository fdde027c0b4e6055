#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Action.h"
#include "engine/Ref.h"

namespace pine {

class Node;

// Steps the actions of every node once a frame. Nodes are visited in the order
// their first action arrived; the actions of a node in the order they were run.
// An action run during a frame starts counting from the next frame.
class ActionManager {
public:
    void add(Action* action, Node* target);
    void remove(Action* action);
    void removeAllFromTarget(Node* target);
    void removeByTag(int tag, Node* target);
    Action* getByTag(int tag, const Node* target) const;
    size_t countFor(const Node* target) const;
    size_t totalCount() const;
    // Some action would step in the next update: one of a node in the running scene.
    bool hasRunnable() const;

    void update(float dt);

private:
    struct Element {
        Node* target;
        std::vector<RefPtr<Action>> actions;  // null slots are removed after the frame
        bool dead = false;
    };
    Element* find(const Node* target) const;
    void compact();

    std::vector<std::unique_ptr<Element>> elements_;
    std::unordered_map<const Node*, Element*> byTarget_;
    bool updating_ = false;
    // Some slot was emptied or some element died since the last compaction.
    bool needsCompaction_ = false;
};

}  // namespace pine
