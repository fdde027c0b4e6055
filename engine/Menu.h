#pragma once

#include <initializer_list>

#include "engine/EventDispatcher.h"
#include "engine/MenuItem.h"
#include "engine/Node.h"

namespace pine {

// Holds menu items and routes touches to them. It passes its displayed opacity on to
// its items, so that they fade with it. A touch is claimed when it begins on
// an enabled, visible item while the menu and all its ancestors are visible, where no
// clipping ancestor cuts it away; of
// overlapping items the one drawn on top wins. The item is selected on touch-down
// and activated when the touch ends inside it.
class Menu : public Node {
public:
    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);
    const char* kind() const override { return "Menu"; }

    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }

    void onEnter() override;
    void onExit() override;

private:
    Menu() = default;
    bool touchBegan(const Touch& touch);
    void touchMoved(const Touch& touch);
    void touchEnded(const Touch& touch);
    void touchCancelled(const Touch& touch);
    MenuItem* itemAt(Vec2 worldPoint) const;

    bool enabled_ = true;
    RefPtr<MenuItem> tracked_;
    RefPtr<TouchListener> listener_;
};

}  // namespace pine
