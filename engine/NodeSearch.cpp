#include "engine/NodeSearch.h"

#include <vector>

#include "engine/Node.h"

namespace pine {

bool visitTopFirst(Node* root, const std::function<bool(Node*)>& fn) {
    // Drawing order is: children below z 0, the node, the other children.
    const auto& kids = root->getChildren();
    std::vector<Node*> topFirst(kids.rbegin(), kids.rend());
    for (Node* child : topFirst) {
        if (child->getLocalZOrder() >= 0 && visitTopFirst(child, fn)) return true;
    }
    if (fn(root)) return true;
    for (Node* child : topFirst) {
        if (child->getLocalZOrder() < 0 && visitTopFirst(child, fn)) return true;
    }
    return false;
}

Node* topmostShowing(Node* root, const std::string& image) {
    Node* found = nullptr;
    if (!root) return nullptr;
    visitTopFirst(root, [&](Node* n) {
        if (n->currentImage() != image || !n->isVisibleInTree()) return false;
        found = n;
        return true;
    });
    return found;
}

}  // namespace pine
