/*
 * Runs an item's callback and chooses which picture an image item shows. The sprites are held
 * beside the item, not added as its children, and shownImage() picks one from the enabled and
 * selected flags on each call. Nothing has to be refreshed when a flag or picture changes.
 */
#include "engine/MenuItem.h"

namespace pine {

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    RefPtr<Node> keep(this);  // the callback may remove the item
    // A copy, so that the callback may call setCallback() without destroying the function that is
    // running.
    Callback cb = callback_;
    cb(this);
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     Callback cb) {
    return create(normal, selected, std::string(), std::move(cb));
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Callback cb) {
    auto* item = new MenuItemImage();
    // The normal picture is required, while an empty path skips either of the others. A path that
    // is given but fails to load makes the whole creation fail.
    bool ok = item->setNormalImage(normal) && (selected.empty() || item->setSelectedImage(selected)) &&
              (disabled.empty() || item->setDisabledImage(disabled));
    if (!ok) {
        item->release();
        return nullptr;
    }
    item->setCallback(std::move(cb));
    item->autorelease();
    return item;
}

void MenuItemImage::setNormalImage(Sprite* sprite) {
    normal_ = sprite;
    // Only the normal picture sets the item's size, and with it the touch area; a null sprite
    // leaves the old size.
    if (sprite) setContentSize(sprite->getContentSize());
}

void MenuItemImage::setSelectedImage(Sprite* sprite) { selected_ = sprite; }
void MenuItemImage::setDisabledImage(Sprite* sprite) { disabled_ = sprite; }

bool MenuItemImage::setNormalImage(const std::string& path) {
    Sprite* sprite = Sprite::create(path);
    if (!sprite) return false;
    setNormalImage(sprite);
    return true;
}

bool MenuItemImage::setSelectedImage(const std::string& path) {
    Sprite* sprite = Sprite::create(path);
    if (!sprite) return false;
    setSelectedImage(sprite);
    return true;
}

bool MenuItemImage::setDisabledImage(const std::string& path) {
    Sprite* sprite = Sprite::create(path);
    if (!sprite) return false;
    setDisabledImage(sprite);
    return true;
}

Sprite* MenuItemImage::shownImage() const {
    // A disabled item never looks pressed, even if it was disabled while held.
    if (!isEnabled()) return disabled_ ? disabled_.get() : normal_.get();
    if (isSelected() && selected_) return selected_.get();
    return normal_.get();
}

std::string MenuItemImage::currentImage() const {
    // Null when the picture chosen is an unset normal one.
    Sprite* shown = shownImage();
    return shown ? shown->currentImage() : std::string();
}

}  // namespace pine
