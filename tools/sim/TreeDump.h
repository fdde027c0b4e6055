#pragma once

#include <json/json.h>

namespace pine {
class Node;
}

#include <string>

// The node tree as JSON, each node with its kind, class, identity, geometry, look and children.
Json::Value dumpTree(pine::Node* node);

// JSON on one line, texts in UTF-8 as they are (Korean unescaped), as traces print it.
std::string compactJson(const Json::Value& value);
