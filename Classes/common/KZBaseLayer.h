#pragma once

#include "engine/Layer.h"
#include "engine/Touch.h"

// The yellow full screen under every screen of the game; it hands the back key
// to the environment.
class KZBaseLayer : public pine::Layer {
public:
    bool init() override;
    void onEnter() override;

    // Switch the screen's own buttons; the busy spinner and the stages use them.
    virtual void buttonEnable() {}
    virtual void buttonDisable() {}

protected:
    void onKeyReleased(pine::KeyCode code);

    float winWidth = 0;
    float winHeight = 0;
    pine::LayerColor* bgLayer = nullptr;
};
