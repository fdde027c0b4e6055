#pragma once

#include "stages/framework/StageResultLayer.h"

// The overlay of a caught player. The stage supplies the picture with one of the
// setFailSprite forms; without it the veil and buttons never appear.
class StageFailLayer : public StageResultLayer {
public:
    static StageFailLayer* create();
    std::string className() const override { return "StageFailLayer"; }
    bool init() override;
    void onEnter() override;

    // A new sprite of imagePath at the bottom centre, growing to `scale`.
    void setFailSprite(const std::string& imagePath, float scale);
    // A sprite the stage has placed; it grows from its current scale to `scale`.
    void setFailSprite(pine::Sprite* sprite, float scale);
};
