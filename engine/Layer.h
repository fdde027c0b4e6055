#pragma once

#include "engine/Node.h"

namespace pine {

// A full-window node; anchor (0, 0) and placed at the origin.
class Layer : public Node {
public:
    static Layer* create();
    const char* kind() const override { return "Layer"; }
    bool init() override;
};

// A plain rectangle of one colour; its own opacity is the colour's alpha.
class LayerColor : public Layer {
public:
    static LayerColor* create(Color4B color);
    static LayerColor* create(Color4B color, float width, float height);
    LayerColor() { setLook(NodeLook::Colour); }
    const char* kind() const override { return "LayerColor"; }

    bool initWithColor(Color4B color, float width, float height);
    void changeWidth(float w) { setContentSize({w, getContentSize().height}); }
    void changeHeight(float h) { setContentSize({getContentSize().width, h}); }
    void changeWidthAndHeight(float w, float h) { setContentSize({w, h}); }
};

}  // namespace pine
