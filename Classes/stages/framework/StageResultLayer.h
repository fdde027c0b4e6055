#pragma once

#include <string>

#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

// What the clear and the fail overlay share: a picture that grows from nothing,
// then the yellow veil, the stage title and the buttons, and the full-screen ad.
class StageResultLayer : public pine::Layer {
public:
    void replayBtnCallBack(pine::Ref* sender);
    void mainBtnCallBack(pine::Ref* sender);
    // Ends the picture animation: veil, title and buttons fade in.
    void sonActionCallBack();

protected:
    // Headline, veil and the content layer with the stage title, added in that order.
    bool initResult(const std::string& headline);
    // Grows `picture` to `scale` over 0.4 s, then after 1.0 s calls sonActionCallBack.
    void animatePicture(pine::Sprite* picture, float scale);
    pine::MenuItemImage* createButton(const char* normal, const char* selected,
                                      void (StageResultLayer::*callback)(pine::Ref*));

    pine::Size winSize;
    pine::LayerColor* veilLayer = nullptr;
    pine::Layer* contentLayer = nullptr;
    pine::Menu* menu = nullptr;
};
