#pragma once

#include "stages/framework/KZItemStage.h"

// The phone lies on a high shelf: the umbrella from the lower drawer knocks it down;
// jumping for it or climbing the ladder fails.
class Stage2 : public KZItemStage {
public:
    static Stage2* create();
    static pine::Scene* createScene();
    std::string className() const override { return "Stage2"; }
    bool init() override;

    void drawer1BtnCallBack(pine::Ref* sender);
    void drawer2BtnCallBack(pine::Ref* sender);
    void drawerOpen1BtnCallBack(pine::Ref* sender);
    void drawerOpen2BtnCallBack(pine::Ref* sender);
    void ladderBtnCallBack(pine::Ref* sender);
    void phoneBtnCallBack(pine::Ref* sender);

    void actionLadderFail();
    void actionUmbrella();
    void actionSonJumpFail();
    void actionSonJumpFail2();
    void sonJumpActionCallBack();
    void ladderActionCallBack();
    void ladderActionCallBack2();
    void umbrellaActionCallBack(pine::Node* node);
    void umbrellaActionCallBack2();

    Stage2();

protected:
    bool dropHeldItem(pine::Sprite* item) override;

private:
    // The phone's tag: on the shelf out of reach, or knocked down onto the floor.
    static constexpr int kPhoneOnShelf = 0, kPhoneOnFloor = 1;
    // The held item's tag.
    static constexpr int kLadderTag = 0, kUmbrellaTag = 1;

    bool phoneOnFloor() const;
    // Until the player takes it.
    bool umbrellaStillInDrawer() const;

    pine::MenuItemImage* drawer1 = nullptr;
    pine::MenuItemImage* drawer2 = nullptr;
    pine::MenuItemImage* drawerOpen1 = nullptr;
    pine::MenuItemImage* drawerOpen2 = nullptr;
    pine::Sprite* umbrellaInDrawer = nullptr;
    pine::MenuItemImage* ladder = nullptr;
    pine::Sprite* fallenLadder = nullptr;
    pine::MenuItemImage* phone = nullptr;
    pine::Sprite* son = nullptr;
    pine::LayerColor* dropTarget = nullptr;
};
