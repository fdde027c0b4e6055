#pragma once

#include <json/json.h>

namespace pine {
class Node;
}

// The node tree as JSON, each node with its kind, class, identity, geometry, look and children.
Json::Value dumpTree(pine::Node* node);
