/*
 * Answers touch questions about a node by walking up its parents, starting above the node itself,
 * so a node is never its own interceptor or clipper.
 */
#include "engine/Widget.h"

#include "engine/Node.h"
#include "engine/ScrollView.h"

namespace pine {

TouchInterceptor* touchInterceptorOf(const Node* node) {
    for (Node* p = node->getParent(); p; p = p->getParent()) {
        if (auto* interceptor = dynamic_cast<TouchInterceptor*>(p)) return interceptor;
    }
    return nullptr;
}

bool insideClippingAncestors(const Node* node, Vec2 world) {
    for (const Node* p = node->getParent(); p; p = p->getParent()) {
        auto* view = dynamic_cast<const ScrollView*>(p);
        // One clipping view that misses the point is enough, however deep the nesting.
        if (view && view->isClippingEnabled() && !view->viewRectInWorld().containsPoint(world)) return false;
    }
    return true;
}

}  // namespace pine
