#pragma once

#include <functional>

#include "KZBaseLayer.h"
#include "KZEnvironmentAlertDelegate.h"
#include "engine/Label.h"
#include "engine/Menu.h"

// What every stage shares: the bottom bar that holds the item, the stage title,
// the hint button, the sliding stage banner, the hidden room and the music rule.
class KZGameLayer : public KZBaseLayer, public KZEnvironmentAlertDelegate {
public:
    void buttonEnable() override;
    void buttonDisable() override;
    // Results of the hint's confirmation dialog.
    void onKZEnvironmentAlertDone(int tag) override;
    void onKZEnvironmentAlertCancel(int tag) override;

    void gameLayerStart();
    void hintBtnCallBack(pine::Ref* sender);
    void hintViewDoneBtnCallBack(pine::Ref* sender);

    bool init() override;

protected:
    KZGameLayer();

    // The sliding "N STAGE" banner; when it has gone, `done` runs.
    void playStageBanner(std::function<void()> done);
    // The hidden, transparent layer that holds the room until the banner has gone.
    pine::Layer* createRoomLayer();
    // Starts the stage's music track (1 or 2) unless it already plays.
    void playStageMusic(int track);

    pine::Layer* uiLayer = nullptr;
    pine::Label* stageNumLabel = nullptr;
    pine::LayerColor* bottomBar = nullptr;
    pine::MenuItemImage* hintBtn = nullptr;
    pine::Menu* hintMenu = nullptr;
    pine::Node* hintView = nullptr;
};
