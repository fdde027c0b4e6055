/*
 * Holds at most one item, draws it in the slot and lets the player drag it. getItem fills the
 * slot, the touch handlers move the item, and on release dropHeldItem, given by the concrete
 * stage, decides whether it is used up or goes back. Opening the item panel turns input off, and
 * onStageGetItemLayerDone turns it on again.
 */
#include "stages/framework/KZItemStage.h"

#include "engine/Director.h"

namespace {
const pine::Vec2 kSlot{360, 86};
constexpr int kHeldItemZ = 999;
constexpr int kItemLayerZ = 1000;
constexpr float kDragLift = 70;
}  // namespace

void KZItemStage::onEnter() {
    KZStageLayer::onEnter();
    auto* listener = pine::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](const pine::Touch& t) { return onTouchBegan(t); };
    listener->onTouchMoved = [this](const pine::Touch& t) { onTouchMoved(t); };
    listener->onTouchEnded = [this](const pine::Touch& t) { onTouchEnded(t); };
    listener->onTouchCancelled = [this](const pine::Touch& t) { onTouchCancelled(t); };
    pine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

// One switch for the menu and the dragging, so both stop together.
void KZItemStage::setControlsEnabled(bool enabled) {
    KZStageLayer::setControlsEnabled(enabled);
    inputEnabled = enabled;
}

void KZItemStage::openItemLayer(const std::string* imagePath, float scale) {
    StageGetItemLayer* layer = StageGetItemLayer::create();
    if (!layer) return;
    buttonDisable();
    if (imagePath) {
        layer->setSprite(this, *imagePath, scale);
    } else {
        layer->showWarning(this);
    }
    itemLayer = layer;
    addChild(layer, kItemLayerZ);
}

// With an item already held, only the warning panel opens and `node` stays where it is.
void KZItemStage::getItem(pine::Node* node, const std::string& imagePath, float scaleInSlot, float scaleInOverlay,
                          int tag) {
    if (heldItem) {
        if (!itemLayer) openItemLayer(nullptr, 0);
        return;
    }
    pine::Sprite* item = pine::Sprite::create(imagePath);
    if (!item) return;
    // Hidden only once the sprite exists, so a missing picture doesn't lose the item.
    node->setVisible(false);
    item->setPosition(kSlot);
    item->setScale(scaleInSlot);
    item->setTag(tag);
    addChild(item, kHeldItemZ);
    heldItem = item;
    if (!itemLayer) openItemLayer(&imagePath, scaleInOverlay);
}

void KZItemStage::usedItem() {
    if (!heldItem) return;
    // The sprite is hidden, not removed, so the pointer dropHeldItem was given stays valid. The
    // null below frees the slot for the next getItem.
    heldItem->setVisible(false);
    heldItem->removeAllChildren(true);
    heldItem = nullptr;
}

void KZItemStage::onStageGetItemLayerDone() {
    buttonEnable();
    itemLayer = nullptr;
}

bool KZItemStage::heldItemTouches(const pine::Node* target) const {
    // World boxes, because the item is a child of the stage while a target may sit in another
    // layer.
    return heldItem && target && heldItem->getWorldBoundingBox().intersectsRect(target->getWorldBoundingBox());
}

bool KZItemStage::onTouchBegan(const pine::Touch& touch) {
    if (!inputEnabled) return true;
    pine::Vec2 p = convertToNodeSpace(touch.getLocation());
    if (heldItem && !dragging && heldItem->getBoundingBox().containsPoint(p)) {
        dragging = true;
        // The lift keeps the item clear of the finger: a touch at y 86 moves it to y 156.
        heldItem->setPosition(p.x, p.y + kDragLift);
    }
    return true;
}

void KZItemStage::onTouchMoved(const pine::Touch& touch) {
    if (!inputEnabled || !heldItem || !dragging) return;
    pine::Vec2 p = convertToNodeSpace(touch.getLocation());
    heldItem->setPosition(p.x, p.y + kDragLift);
}

void KZItemStage::onTouchEnded(const pine::Touch&) {
    if (!dragging) return;
    dragging = false;
    if (!heldItem) return;
    // A drag cut short by a disabling animation still ends: the item goes back to
    // the slot instead of hanging where the finger left it.
    bool dropped = inputEnabled && dropHeldItem(heldItem);
    // heldItem is tested again because a drop can clear it through usedItem.
    if (!dropped && heldItem) heldItem->setPosition(kSlot);
}

void KZItemStage::onTouchCancelled(const pine::Touch&) {
    // The system took the finger away (a call, a system gesture): no drop, and the
    // next touch must not find the item still following.
    if (!dragging) return;
    dragging = false;
    if (heldItem) heldItem->setPosition(kSlot);
}
