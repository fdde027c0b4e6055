/*
 * Turns touches into selection and activation of the menu's items. A listener that exists only
 * between onEnter() and onExit() feeds the touch methods. A claimed touch sets tracked_, moves can
 * shift it to another item, and the end or a cancel clears it; while it is set, a second touch is
 * refused.
 */
#include "engine/Menu.h"

#include "engine/Director.h"
#include "engine/Widget.h"

namespace pine {

Menu* Menu::create() { return create({}); }

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
    auto* menu = new Menu();
    menu->setContentSize(Director::getInstance()->getWinSize());
    // Items fade with the layer that holds the menu, as the pictures beside them do.
    menu->setCascadeOpacityEnabled(true);
    for (MenuItem* item : items) {
        if (item) menu->addChild(item);
    }
    menu->autorelease();
    return menu;
}

void Menu::onEnter() {
    Node::onEnter();
    listener_ = listenForTouches(
        this, [this](const Touch& t) { return touchBegan(t); }, [this](const Touch& t) { touchMoved(t); },
        [this](const Touch& t) { touchEnded(t); }, [this](const Touch& t) { touchCancelled(t); });
}

void Menu::onExit() {
    if (listener_) Director::getInstance()->getEventDispatcher()->removeEventListener(listener_.get());
    listener_ = nullptr;
    tracked_ = nullptr;
    Node::onExit();
}

MenuItem* Menu::itemAt(Vec2 worldPoint) const {
    Vec2 local = convertToNodeSpace(worldPoint);
    const auto& children = getChildren();
    // Children come in drawing order, so walking backwards finds the topmost item first.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->rect().containsPoint(local)) {
            return item;
        }
    }
    return nullptr;
}

bool Menu::touchBegan(const Touch& touch) {
    if (tracked_ || !enabled_ || !isVisibleInTree() || !insideClippingAncestors(this, touch.location)) return false;
    MenuItem* item = itemAt(touch.location);
    if (!item) return false;
    tracked_ = item;
    item->selected();
    return true;
}

void Menu::touchMoved(const Touch& touch) {
    if (!tracked_) return;
    MenuItem* under = itemAt(touch.location);
    if (under == tracked_.get()) {
        if (!under->isSelected()) under->selected();
        return;
    }
    // When the finger is over no item, tracked_ stays set though unselected, so sliding back
    // selects it again.
    tracked_->unselected();
    // Sliding onto another item moves the selection with the finger.
    if (under) {
        tracked_ = under;
        under->selected();
    }
}

void Menu::touchEnded(const Touch& touch) {
    // The local reference keeps the item alive through its callback, and tracked_ is cleared first
    // so that the callback finds no touch in progress.
    RefPtr<MenuItem> item = tracked_;
    tracked_ = nullptr;
    if (!item) return;
    item->unselected();
    // Ending elsewhere, or on an item disabled or hidden meanwhile, only unselects it.
    if (itemAt(touch.location) == item.get()) item->activate();
}

void Menu::touchCancelled(const Touch&) {
    if (tracked_) tracked_->unselected();
    tracked_ = nullptr;
}

}  // namespace pine
