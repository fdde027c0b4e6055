#pragma once

#include <string>

#include "stages/framework/KZStageLayer.h"
#include "stages/framework/StageGetItemLayer.h"
#include "stages/framework/StageGetItemLayerDelegate.h"
#include "engine/EventDispatcher.h"
#include "engine/Sprite.h"

// The stages that hold items (2 to 10): one item at a time in the slot of the
// bottom bar, dragged above the finger and dropped onto a target of the room.
class KZItemStage : public KZStageLayer, public StageGetItemLayerDelegate {
public:
    void onEnter() override;

    // The player takes `node`: it becomes the held item unless one is held already.
    void getItem(pine::Node* node, const std::string& imagePath, float scaleInSlot, float scaleInOverlay, int tag);
    // The held item has been used up by a drop.
    void usedItem();
    void onStageGetItemLayerDone() override;

    bool onTouchBegan(const pine::Touch& touch);
    void onTouchMoved(const pine::Touch& touch);
    void onTouchEnded(const pine::Touch& touch);
    void onTouchCancelled(const pine::Touch& touch);

    // The touch handlers act only while input is enabled (between buttonEnable and buttonDisable).
    bool isInputEnabled() const { return inputEnabled; }
    // The held item follows the finger.
    bool isDragging() const { return dragging; }
    // The sprite in the inventory slot, null when none is held.
    pine::Sprite* getHeldItem() const { return heldItem; }
    // The item panel while it is open.
    StageGetItemLayer* getItemLayer() const { return itemLayer; }

protected:
    using KZStageLayer::KZStageLayer;

    // The stage's drop rule for the held item: true when a reaction started (the
    // stage then calls usedItem and, as its rule says, buttonDisable).
    virtual bool dropHeldItem(pine::Sprite* item) = 0;
    // The held item's box meets `target`'s box on screen.
    bool heldItemTouches(const pine::Node* target) const;
    // The object menu and, with it, the touch handlers.
    void setControlsEnabled(bool enabled) override;

private:
    void openItemLayer(const std::string* imagePath, float scale);

    bool inputEnabled = true;
    StageGetItemLayer* itemLayer = nullptr;
    pine::Sprite* heldItem = nullptr;
    bool dragging = false;
};
