#pragma once

#include "common/KZBaseLayer.h"
#include "common/KZSubscription.h"
#include "env/KZEnvironmentAlertDelegate.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Scene.h"

// The stage-selection screen: the coin balance with the offer wall, twenty stage
// buttons unlocked up to the member's progress, and the one-time share reward.
class StageScene : public KZBaseLayer, public KZEnvironmentAlertDelegate {
public:
    static pine::Scene* createScene(bool reviewFlag);
    static StageScene* create();
    std::string className() const override { return "StageScene"; }
    bool init() override;
    void onEnter() override;

    void buttonEnable() override;
    void buttonDisable() override;
    void updateCoin();
    void faceBookShareDone();
    void notice();
    void onKZEnvironmentAlertDone(int tag) override;
    void onKZEnvironmentAlertCancel(int tag) override;

    void stageBtnCallBack(pine::Ref* sender);
    void freeChargeBtnCallBack(pine::Ref* sender);
    void btnFaceBookShare(pine::Ref* sender);
    void btnFaceBookActionCallBack();

    StageScene();

private:
    pine::Label* coinLabel = nullptr;
    bool reviewFlag = false;
    pine::Menu* bottomMenu = nullptr;
    pine::Menu* stageMenu = nullptr;
    pine::MenuItemImage* shareBtn = nullptr;
    // Ends with the layer.
    KZSubscription coinWatch;
};
