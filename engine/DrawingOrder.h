#pragma once

#include <cstddef>
#include <vector>

#include "engine/Node.h"

namespace pine {

// The rule of drawing order, kept in this one place: a node's children below z-order 0
// are drawn before the node, the others after it; siblings in the order getChildren
// gives (by z-order, equal ones by arrival). Each walk below covers one level of a
// node; its callers recurse into the children as they need to.

// Where the node itself falls among its children: before the first child at z-order 0 or above.
inline size_t ownPlaceAmong(const std::vector<Node*>& children) {
    size_t i = 0;
    while (i < children.size() && children[i]->getLocalZOrder() < 0) ++i;
    return i;
}

// First drawn to last: `child(c)` for each child, `self()` in the node's own place.
template <typename Child, typename Self>
void walkInDrawingOrder(const Node& node, Child&& child, Self&& self) {
    const std::vector<Node*>& children = node.getChildren();
    size_t own = ownPlaceAmong(children);
    for (size_t i = 0; i < own; ++i) child(children[i]);
    self();
    for (size_t i = own; i < children.size(); ++i) child(children[i]);
}

// Last drawn to first, stopping at the first call that returns true; true if one did.
template <typename Child, typename Self>
bool walkTopFirst(const Node& node, Child&& child, Self&& self) {
    const std::vector<Node*>& children = node.getChildren();
    size_t own = ownPlaceAmong(children);
    for (size_t i = children.size(); i > own; --i) {
        if (child(children[i - 1])) return true;
    }
    if (self()) return true;
    for (size_t i = own; i > 0; --i) {
        if (child(children[i - 1])) return true;
    }
    return false;
}

}  // namespace pine
