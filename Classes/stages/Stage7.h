#pragma once

#include <cstdint>

#include "stages/framework/KZItemStage.h"

// The phone is sewn into the teddy bear: the remote lies on the scissors, goes into
// the trash to free the slot, and the scissors open the bear. The remote on the TV
// calls up a ghost; the scissors in the trash bring the mother. The clear ends in
// a scare that leads straight into Stage 8.
class Stage7 : public KZItemStage {
public:
    static Stage7* create();
    static pine::Scene* createScene();
    std::string className() const override { return "Stage7"; }
    bool init() override;

    void remoteBtnCallBack(pine::Ref* sender);
    void scissorsBtnCallBack(pine::Ref* sender);
    void phoneBtnCallBack(pine::Ref* sender);
    // The clear overlay without its own next button: a red warning and a next
    // button that plays the scare instead.
    void showStageClear() override;
    void nextBtnCallBack(pine::Ref* sender);
    void nextBtnCallBack2(pine::Node* node);
    void nextBtnCallBack3();

    void actionTV();
    void actionTVCallBack();
    void actionTVCallBack2();
    void actionTVCallBack3();
    void actionTeddyBear();
    void actionTeddyBearCallBack();
    void actionTeddyBearCallBack2();
    void actionTrash();
    void actionTrashCallBack();

    Stage7();

protected:
    bool dropHeldItem(pine::Sprite* item) override;

private:
    // The held item's tag.
    static constexpr int kRemoteTag = 0, kScissorsTag = 1;

    pine::MenuItemImage* phone = nullptr;
    pine::Sprite* tv = nullptr;
    pine::Sprite* teddyBear = nullptr;
    pine::Sprite* trash = nullptr;
    pine::MenuItemImage* remote = nullptr;
    pine::MenuItemImage* scissors = nullptr;
    // The TV noise or the snipping, whichever plays now.
    uint32_t soundId = 0;
};
