#pragma once

#include <functional>
#include <string>

namespace pine {

class Node;

// Visits `root` and its subtree from the node drawn first to the one drawn last.
void visitInDrawingOrder(Node* root, const std::function<void(Node*)>& fn);

// Visits `root` and its subtree from the node drawn last to the one drawn first,
// until `fn` returns true; true if it did.
bool visitTopFirst(Node* root, const std::function<bool(Node*)>& fn);

// The topmost node under `root` that is visible with all its ancestors and whose
// current image is `image`; null if none.
Node* topmostShowing(Node* root, const std::string& image);

}  // namespace pine
