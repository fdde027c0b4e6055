#pragma once

#include "stages/framework/StageResultLayer.h"

// The overlay of a found phone: it records progress and leads on to the next stage.
class StageClearLayer : public StageResultLayer {
public:
    static StageClearLayer* create();
    std::string className() const override { return "StageClearLayer"; }
    bool init() override;
    void onEnter() override;

    void nextBtnCallBack(pine::Ref* sender);
    // Stage 7 hides it and adds its own content.
    pine::MenuItemImage* getNextButton() const { return nextBtn; }
    pine::Layer* getContentLayer() const { return contentLayer; }

private:
    void recordProgress();

    pine::MenuItemImage* nextBtn = nullptr;
};
