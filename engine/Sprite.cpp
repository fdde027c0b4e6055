/*
 * Gives a node its picture by image path and takes over the picture's size; when no texture is
 * found, the former texture and size stay.
 */
#include "engine/Sprite.h"

#include "engine/Director.h"

namespace pine {

Sprite* Sprite::create(const std::string& imagePath) {
    auto* sprite = new Sprite();
    if (!sprite->initWithFile(imagePath)) {
        // Drops the reference from new directly, as the pool does not hold the sprite yet.
        sprite->release();
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

bool Sprite::initWithFile(const std::string& imagePath) {
    setAnchorPoint({0.5f, 0.5f});
    return setTexture(imagePath);
}

bool Sprite::setTexture(const std::string& imagePath) {
    Texture* texture = Director::getInstance()->textures().get(imagePath);
    if (!texture) return false;
    texture_ = texture;
    setContentSize(texture->size());
    return true;
}

}  // namespace pine
