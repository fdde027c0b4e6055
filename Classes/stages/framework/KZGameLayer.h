#pragma once

#include <functional>
#include <memory>

#include "coins/HintViewCoinUpdate.h"
#include "coins/HintViewCoinUpdateDelegate.h"
#include "common/KZBaseLayer.h"
#include "env/KZEnvironmentAlertDelegate.h"
#include "engine/Label.h"
#include "engine/Menu.h"

// What every stage shares: the bottom bar that holds the item, the stage title,
// the hint button, the sliding stage banner and the hidden room.
class KZGameLayer : public KZBaseLayer, public KZEnvironmentAlertDelegate, public HintViewCoinUpdateDelegate {
public:
    void buttonEnable() override;
    void buttonDisable() override;
    // The hint: its confirmation dialog, then the coin spend on the server.
    void onKZEnvironmentAlertDone(int tag) override;
    void onKZEnvironmentAlertCancel(int tag) override;
    void onHintViewCoinUpdateSuccess() override;
    void onHintViewCoinUpdateFail(int code) override;

    void gameLayerStart();
    void hintBtnCallBack(pine::Ref* sender);
    void hintViewDoneBtnCallBack(pine::Ref* sender);

    bool init() override;

protected:
    KZGameLayer();
    // A spend still running dies with the stage, and with it its request.
    ~KZGameLayer() override;

    // The sliding "N STAGE" banner; when it has gone, `done` runs.
    void playStageBanner(std::function<void()> done);
    // The hidden, transparent layer that holds the room until the banner has gone.
    pine::Layer* createRoomLayer();
    // The stage number at the top left goes once the stage is cleared.
    void hideStageNumber();

private:
    void showHintView();
    // The coordinator reports from inside its own call: it is let go after the frame.
    void releaseHintCoinUpdate();

    pine::Layer* uiLayer = nullptr;
    pine::Label* stageNumLabel = nullptr;
    pine::LayerColor* bottomBar = nullptr;
    pine::MenuItemImage* hintBtn = nullptr;
    pine::Menu* hintMenu = nullptr;
    // Bought once, then kept for the rest of the stage, hidden when closed.
    pine::Node* hintView = nullptr;
    std::unique_ptr<HintViewCoinUpdate> hintCoinUpdate;
};
