#pragma once

#include <functional>
#include <string>

#include "engine/Node.h"
#include "engine/Sprite.h"

namespace pine {

// A tappable node in a Menu. Its callback runs when a touch that began on it ends on it.
// It passes its displayed opacity on to its children.
class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    const char* kind() const override { return "MenuItem"; }
    virtual void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    virtual void activate();
    void setCallback(Callback cb) { callback_ = std::move(cb); }
    // The item's own rectangle in its parent's space, where touches land.
    Rect rect() const { return getBoundingBox(); }

protected:
    // What an item holds (a number on a button, a grip on a door) fades with it.
    MenuItem() {
        setAnchorPoint({0.5f, 0.5f});
        setCascadeOpacityEnabled(true);
    }

private:
    bool enabled_ = true;
    bool selected_ = false;
    Callback callback_;
};

// A menu item shown by pictures: normal, selected (while pressed) and disabled.
// Without a selected or disabled picture it shows the normal one.
class MenuItemImage : public MenuItem {
public:
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 Callback cb = nullptr);
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled, Callback cb = nullptr);
    std::string currentImage() const override;

    void setNormalImage(Sprite* sprite);
    void setSelectedImage(Sprite* sprite);
    void setDisabledImage(Sprite* sprite);
    // Convenience forms; false when the picture cannot be loaded.
    bool setNormalImage(const std::string& path);
    bool setSelectedImage(const std::string& path);
    bool setDisabledImage(const std::string& path);
    Sprite* getNormalImage() const { return normal_.get(); }
    Sprite* getSelectedImage() const { return selected_.get(); }
    Sprite* getDisabledImage() const { return disabled_.get(); }
    // The picture drawn now.
    Sprite* shownImage() const;

private:
    MenuItemImage() { setLook(NodeLook::ItemPicture); }
    RefPtr<Sprite> normal_, selected_, disabled_;
};

}  // namespace pine
