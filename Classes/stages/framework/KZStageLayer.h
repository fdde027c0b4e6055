#pragma once

#include <string>

#include "stages/framework/KZGameLayer.h"
#include "stages/framework/StageClearLayer.h"
#include "engine/Scene.h"

namespace pine {
class Sprite;
}

// The skeleton every stage follows: it claims the back key, picks its music when
// it enters, slides the banner through, fades the room in, brackets animations
// with buttonDisable / buttonEnable and ends in the clear or the fail overlay.
class KZStageLayer : public KZGameLayer {
public:
    bool init() override;
    void onEnter() override;

    virtual void gameStart();
    void buttonEnable() override;
    void buttonDisable() override;
    virtual void showStageClear();

    int getStageNumber() const { return stageNumber; }

protected:
    // musicTrack 0: no music at entry (the music stops and curBMG becomes 2).
    KZStageLayer(int stageNumber, int musicTrack, int clearLayerZ);

    // A new scene holding a new stage T, tagged 3000 + its number; null if T cannot be set up.
    template <typename T>
    static pine::Scene* createStageScene() {
        T* layer = T::create();
        if (!layer) return nullptr;
        auto* scene = pine::Scene::create();
        scene->addChild(layer, 0, 3000 + layer->getStageNumber());
        return scene;
    }

    // A room object: an image menu item showing `image` (normal and selected) whose
    // handler is a member of the stage T; null if the picture is missing.
    template <typename T>
    pine::MenuItemImage* createItem(const char* image, void (T::*handler)(pine::Ref*), pine::Vec2 anchor,
                                    pine::Vec2 position) {
        T* stage = static_cast<T*>(this);
        auto* item = pine::MenuItemImage::create(image, image, [stage, handler](pine::Ref* s) { (stage->*handler)(s); });
        if (!item) return nullptr;
        item->setAnchorPoint(anchor);
        item->setPosition(position);
        return item;
    }

    // The stage's tappable controls; stages with more than the object menu add theirs.
    virtual void setControlsEnabled(bool enabled);
    // The fail overlay with a new picture, or with a sprite the stage has placed.
    void showStageFail(const std::string& imagePath, float scale);
    void showStageFail(pine::Sprite* sprite, float scale);

    const int stageNumber;
    pine::Layer* roomLayer = nullptr;
    pine::Menu* objectMenu = nullptr;
    StageClearLayer* clearLayer = nullptr;

private:
    const int musicTrack;
    const int clearLayerZ;
};
