/*
 * Builds window-sized layers and coloured rectangles, reading the window size from the director
 * once, at creation.
 */
#include "engine/Layer.h"

#include "engine/Director.h"

namespace pine {

Layer* Layer::create() { return makeNode<Layer>(); }

bool Layer::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

LayerColor* LayerColor::create(Color4B color) {
    Size win = Director::getInstance()->getWinSize();
    return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(Color4B color, float width, float height) {
    auto* layer = new LayerColor();
    if (!layer->initWithColor(color, width, height)) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool LayerColor::initWithColor(Color4B color, float width, float height) {
    setContentSize({width, height});
    // The colour is split: {255, 0, 0, 128} becomes the node colour red and an opacity of 128,
    // which a later setOpacity() replaces.
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

}  // namespace pine
