#pragma once

#include <cstdint>

namespace pine {
class Node;
}

// A hash of everything in a tree that changes what a frame shows (geometry, order,
// visibility, opacity, colour, pictures, texts), so that a frame equal to the one on
// screen is not drawn again. Walking the tree costs far less than drawing it.
uint64_t frameSignature(pine::Node* root, uint64_t seed = 1469598103934665603ull);
