#pragma once

#include "engine/Layer.h"
#include "engine/Touch.h"

// The yellow full screen under every screen of the game; it hands the back key
// to the environment.
class KZBaseLayer : public pine::Layer {
public:
    bool init() override;
    void onEnter() override;

protected:
    void onKeyReleased(pine::KeyCode code);

    float winWidth = 0;
    float winHeight = 0;
    pine::LayerColor* bgLayer = nullptr;
};
