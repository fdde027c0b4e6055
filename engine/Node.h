#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Types.h"

namespace pine {

class Action;

// What the renderer draws for a node, set by the classes that draw something, so that
// the drawing walk reads it rather than asking each node for its type.
enum class NodeLook : uint8_t {
    Nothing,
    Picture,        // a Sprite: its texture
    ItemPicture,    // a MenuItemImage: the picture it shows now
    ButtonPicture,  // a Button: the picture it shows now
    Progress,       // a ProgressTimer: the part of its picture shown
    Colour,         // a LayerColor: a rectangle of its colour
    Text,           // a Label
};

// A node of the scene graph. Children are retained by their parent and drawn in
// order of z-order, equal z-orders in order of arrival.
class Node : public Ref {
public:
    static Node* create();

    // --- what the node is, for tools that inspect the tree
    virtual const char* kind() const { return "Node"; }
    // The game class behind a node; game layers override it.
    virtual std::string className() const { return kind(); }
    // The image a sprite or menu item shows now; empty for other nodes.
    virtual std::string currentImage() const { return {}; }
    // The text a label shows; empty for other nodes.
    virtual std::string currentText() const { return {}; }
    NodeLook look() const { return look_; }
    // Its children are drawn only within its own box (a scroll view that clips).
    virtual bool clipsChildren() const { return false; }

    // --- set-up; false means the node cannot be used
    virtual bool init() { return true; }

    // --- geometry
    void setPosition(Vec2 p) { position_ = p, moved(); }
    void setPosition(float x, float y) { position_ = {x, y}, moved(); }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { position_.x = x, moved(); }
    void setPositionY(float y) { position_.y = y, moved(); }
    void setAnchorPoint(Vec2 a) { anchor_ = a, moved(); }
    Vec2 getAnchorPoint() const { return anchor_; }
    virtual void setContentSize(Size s) { contentSize_ = s, moved(); }
    Size getContentSize() const { return contentSize_; }
    void setScale(float s) { scaleX_ = scaleY_ = s, moved(); }
    void setScale(float sx, float sy) { scaleX_ = sx, scaleY_ = sy, moved(); }
    void setScaleX(float s) { scaleX_ = s, moved(); }
    void setScaleY(float s) { scaleY_ = s, moved(); }
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise as seen on screen.
    void setRotation(float degrees) { rotation_ = degrees, moved(); }
    float getRotation() const { return rotation_; }
    // Turn about the horizontal x axis, in degrees; 90 shows the node edge-on.
    void setRotationX3D(float degrees) { rotationX3D_ = degrees, moved(); }
    float getRotationX3D() const { return rotationX3D_; }

    // Worked out again only after the geometry changed.
    const Affine& nodeToParentTransform() const;
    Affine nodeToWorldTransform() const;
    Affine worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }
    Vec2 convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }
    // The content rectangle in the parent's space.
    Rect getBoundingBox() const;
    Rect getWorldBoundingBox() const;

    // --- look
    virtual void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    // The node and every ancestor are visible.
    bool isVisibleInTree() const;
    virtual void setOpacity(uint8_t o);
    uint8_t getOpacity() const { return opacity_; }
    // The opacity drawn: own opacity times the parent's displayed one when the parent cascades.
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    void setCascadeOpacityEnabled(bool on);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    virtual void setColor(Color3B c) { color_ = c; }
    Color3B getColor() const { return color_; }

    // --- identity
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& n) { name_ = n; }
    const std::string& getName() const { return name_; }

    // --- children
    void addChild(Node* child);
    void addChild(Node* child, int zOrder);
    void addChild(Node* child, int zOrder, int tag);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void removeFromParentAndCleanup(bool cleanup) { removeFromParent(cleanup); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // In drawing order.
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return zOrder_; }
    uint64_t getArrivalOrder() const { return arrival_; }

    // --- life in the running scene
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Stops actions and scheduled functions of this node and all its children.
    virtual void cleanup();

    // --- actions
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- scheduled functions, keyed so a node can unschedule them
    void schedule(std::function<void(float)> fn, float interval, const std::string& key);
    void schedule(std::function<void(float)> fn, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    Node() = default;
    ~Node() override;

protected:
    void setLook(NodeLook look) { look_ = look; }

    // Called when the displayed opacity changes, for nodes that keep derived state.
    virtual void onDisplayedOpacityChanged() {}

private:
    void moved() { transformStale_ = true; }
    void updateDisplayedOpacity(uint8_t parentOpacity);
    void sortChildren() const;
    void detachChild(size_t index, bool cleanup);

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    float rotationX3D_ = 0;
    mutable Affine toParent_;
    mutable bool transformStale_ = true;
    NodeLook look_ = NodeLook::Nothing;
    bool visible_ = true;
    uint8_t opacity_ = 255;
    uint8_t displayedOpacity_ = 255;
    bool cascadeOpacity_ = false;
    Color3B color_;
    int tag_ = -1;
    std::string name_;
    int zOrder_ = 0;
    uint64_t arrival_ = 0;
    bool running_ = false;
    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    mutable bool childrenDirty_ = false;
};

// Factory helper: construct, init, auto-release; null when init fails.
template <typename T, typename... Args>
T* makeNode(Args&&... args) {
    T* node = new T(std::forward<Args>(args)...);
    if (!node->init()) {
        node->release();
        return nullptr;
    }
    node->autorelease();
    return node;
}

}  // namespace pine
