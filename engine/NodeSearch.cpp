/*
 * Searches a node's subtree by drawing order: each visit leaves the ordering of children to the
 * walk functions and recurses through their callbacks, and the search for a shown image is a
 * top-first visit that stops at its first match.
 */
#include "engine/NodeSearch.h"

#include "engine/DrawingOrder.h"
#include "engine/Node.h"

namespace pine {

void visitInDrawingOrder(Node* root, const std::function<void(Node*)>& fn) {
    walkInDrawingOrder(
        *root, [&](Node* child) { visitInDrawingOrder(child, fn); }, [&] { fn(root); });
}

bool visitTopFirst(Node* root, const std::function<bool(Node*)>& fn) {
    return walkTopFirst(
        *root, [&](Node* child) { return visitTopFirst(child, fn); }, [&] { return fn(root); });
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
