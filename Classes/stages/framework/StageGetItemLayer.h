#pragma once

#include <string>

#include "stages/framework/StageGetItemLayerDelegate.h"
#include "engine/Layer.h"
#include "engine/Menu.h"

// The modal panel of a picked-up item, or, in its shorter warning form, the
// notice that only one item can be held.
class StageGetItemLayer : public pine::Layer {
public:
    static StageGetItemLayer* create();
    std::string className() const override { return "StageGetItemLayer"; }
    bool init() override;

    void setSprite(StageGetItemLayerDelegate* listener, const std::string& imagePath, float scale);
    void showWarning(StageGetItemLayerDelegate* listener);
    void doneBtnCallBack(pine::Ref* sender);

private:
    pine::Size winSize;
    pine::Menu* menu = nullptr;
    pine::LayerColor* frame = nullptr;
    pine::LayerColor* card = nullptr;
    StageGetItemLayerDelegate* listener = nullptr;
};
