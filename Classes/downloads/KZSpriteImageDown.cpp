/*
 * Joins a sprite to its KZImageDownload: creation starts the download at once, the finished
 * picture becomes the sprite's texture, and the refresh button starts it again.
 */
#include "downloads/KZSpriteImageDown.h"

KZSpriteImageDown* KZSpriteImageDown::create(const std::string& url, float width, float height) {
    auto* sprite = new KZSpriteImageDown();
    if (!sprite->init(url, {width, height})) {
        sprite->release();
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

bool KZSpriteImageDown::init(const std::string& url, pine::Size size) {
    setAnchorPoint({0.5f, 0.5f});
    // Must come before setUp, which centres the spinner and refresh button by this size.
    setContentSize(size);
    if (!download.setUp(
            this, url, size, [this](const std::string& picture) { return setTexture(picture); },
            [this](pine::Ref* sender) { refreshBtnCallBack(sender); }))
        return false;
    download.start();
    return true;
}

void KZSpriteImageDown::refreshBtnCallBack(pine::Ref*) { download.start(); }
