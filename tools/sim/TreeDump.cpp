/*
 * Builds a JSON picture of a node tree by recursion and writes JSON values compactly. dumpTree()
 * fills one object per node and nests the children's objects in it, so the whole tree is in memory
 * before compactJson() turns it into text.
 */
#include "TreeDump.h"

#include "engine/Button.h"
#include "engine/MenuItem.h"
#include "engine/Node.h"
#include "engine/ProgressTimer.h"
#include "engine/ScrollView.h"

namespace {

Json::Value pair(float a, float b) {
    Json::Value v(Json::arrayValue);
    v.append(a);
    v.append(b);
    return v;
}

Json::Value textOrNull(const std::string& s) { return s.empty() ? Json::Value(Json::nullValue) : Json::Value(s); }

}  // namespace

// The node must not be null. Hidden nodes are included with their whole subtree, so a reader has
// to check "visible" itself.
Json::Value dumpTree(pine::Node* node) {
    Json::Value v(Json::objectValue);
    v["kind"] = node->kind();
    v["class"] = node->className();
    v["tag"] = node->getTag();
    v["name"] = node->getName();
    v["image"] = textOrNull(node->currentImage());
    // A label with no text gives "", so null here means the node is not a label; for "image", null
    // means the name is empty.
    v["text"] = node->kind() == std::string("Label") ? Json::Value(node->currentText()) : Json::Value(Json::nullValue);
    v["x"] = node->getPositionX();
    v["y"] = node->getPositionY();
    v["anchor"] = pair(node->getAnchorPoint().x, node->getAnchorPoint().y);
    v["scale"] = pair(node->getScaleX(), node->getScaleY());
    v["rotation"] = node->getRotation();
    v["z"] = node->getLocalZOrder();
    v["visible"] = node->isVisible();
    v["opacity"] = node->getOpacity();
    v["size"] = pair(node->getContentSize().width, node->getContentSize().height);
    pine::Rect box = node->getWorldBoundingBox();
    Json::Value b(Json::arrayValue);
    // Origin first, then size: [10, 20, 100, 50] starts at x 10, y 20 and is 100 wide and 50 high.
    for (float f : {box.origin.x, box.origin.y, box.size.width, box.size.height}) b.append(f);
    v["box"] = b;
    auto* item = dynamic_cast<pine::MenuItem*>(node);
    auto* button = dynamic_cast<pine::Button*>(node);
    // Null marks a node that is neither a menu item nor a button, which keeps it apart from a
    // disabled one.
    v["enabled"] = item     ? Json::Value(item->isEnabled())
                   : button ? Json::Value(button->isEnabled())
                            : Json::Value(Json::nullValue);
    // Only the kinds that have them carry these.
    if (auto* bar = dynamic_cast<pine::ProgressTimer*>(node)) v["percent"] = bar->getPercentage();
    // On other kinds these keys are absent rather than null.
    if (auto* view = dynamic_cast<pine::ScrollView*>(node)) {
        v["inner"] = pair(view->getInnerContainerSize().width, view->getInnerContainerSize().height);
        v["offset"] = pair(view->getInnerContainerPosition().x, view->getInnerContainerPosition().y);
    }
    Json::Value children(Json::arrayValue);
    for (pine::Node* child : node->getChildren()) children.append(dumpTree(child));
    v["children"] = children;
    return v;
}

std::string compactJson(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    // An empty indentation makes the writer leave out line breaks, which a trace of one line per
    // event relies on.
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    return Json::writeString(builder, value);
}
