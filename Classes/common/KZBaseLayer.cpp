/*
 * Builds the opaque full-window background in init and, on entering the scene, registers a
 * keyboard listener whose back-key releases go to KZEnvironment.
 */
#include "common/KZBaseLayer.h"

#include "env/KZEnvironment.h"
#include "engine/Director.h"

bool KZBaseLayer::init() {
    if (!pine::Layer::init()) return false;
    // winWidth and winHeight stay 0 until here, so a derived init must call this one before it
    // lays anything out by them.
    pine::Size win = pine::Director::getInstance()->getWinSize();
    winWidth = win.width;
    winHeight = win.height;
    bgLayer = pine::LayerColor::create({255, 234, 3, 255}, winWidth, winHeight);
    bgLayer->setCascadeOpacityEnabled(true);
    addChild(bgLayer, 0);
    return true;
}

void KZBaseLayer::onEnter() {
    pine::Layer::onEnter();
    auto* listener = pine::KeyboardListener::create();
    listener->onKeyReleased = [this](pine::KeyCode code) { onKeyReleased(code); };
    pine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void KZBaseLayer::onKeyReleased(pine::KeyCode code) {
    if (code == pine::KeyCode::Back) KZEnvironment::getInstance()->BackPressed();
}
