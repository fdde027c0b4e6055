/*
 * Folds the visible state of a node tree into one 64-bit number, depth first, with each value
 * mixed into the running hash. The order of the add() calls is part of the result.
 */
#include "FrameSignature.h"

#include <cstring>

#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

namespace {

// FNV-1a over the bytes of each value.
struct Hasher {
    uint64_t value;

    // Hashes the raw bytes, so T must be trivially copyable.
    template <typename T>
    void add(const T& v) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &v, sizeof(T));
        for (unsigned char b : bytes) value = (value ^ b) * 1099511628211ull;
    }
    void add(const std::string& text) {
        // The length goes first, so "ab" then "c" differs from "a" then "bc".
        add(text.size());
        for (char c : text) add(c);
    }
};

void walk(pine::Node* node, Hasher& h) {
    h.add(node);
    h.add(node->isVisible());
    // Nothing below a hidden node is drawn, so changes there leave the hash alone.
    if (!node->isVisible()) return;
    h.add(node->getPosition());
    h.add(node->getAnchorPoint());
    h.add(node->getContentSize());
    h.add(node->getScaleX());
    h.add(node->getScaleY());
    h.add(node->getRotation());
    h.add(node->getDisplayedOpacity());
    h.add(node->getColor());
    if (auto* sprite = dynamic_cast<pine::Sprite*>(node)) h.add(sprite->getTexture());
    if (auto* label = dynamic_cast<pine::Label*>(node)) {
        h.add(label->getString());
        h.add(label->getTextColor());
    }
    if (auto* item = dynamic_cast<pine::MenuItem*>(node)) {
        h.add(item->isEnabled());
        h.add(item->isSelected());
    }
    // The count marks where a child list ends, so the same nodes nested differently hash
    // differently.
    h.add(node->getChildrenCount());
    for (pine::Node* child : node->getChildren()) walk(child, h);
}

}  // namespace

uint64_t frameSignature(pine::Node* root, uint64_t seed) {
    Hasher h{seed};
    // Without a root the seed comes back unchanged.
    if (root) walk(root, h);
    return h.value;
}
