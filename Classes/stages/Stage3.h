#pragma once

#include <functional>

#include "stages/framework/KZItemStage.h"

// The mother sleeps on the sofa beside the phone: the remote on the TV wakes her
// and sends her away; taking the phone while she is there fails.
class Stage3 : public KZItemStage {
public:
    static Stage3* create();
    static pine::Scene* createScene();
    std::string className() const override { return "Stage3"; }
    bool init() override;

    void remoteBtnCallBack(pine::Ref* sender);
    void phoneBtnCallBack(pine::Ref* sender);

    void successAction();
    void successActionCallBack();
    void successActionCallBack2();
    void successActionCallBack3();
    void successActionCallBack4();
    void successActionCallBack5();
    void successActionCallBack6();
    void failAction();
    void failActionCallBack();
    void failActionCallBack2();

    Stage3();

protected:
    bool dropHeldItem(pine::Sprite* item) override;

private:
    // The phone's tag: the mother still on the sofa beside it, or gone.
    static constexpr int kMotherOnSofa = 0, kMotherGone = 1;
    // The held item's tag.
    static constexpr int kRemoteTag = 0;

    bool motherGone() const;
    // The eye opens and closes for 2.5 s, then `then` runs.
    void blinkEye(std::function<void()> then);
    // The TV shows `image`, and after 0.3 s `next` runs.
    void flickerTV(const char* image, std::function<void()> next);

    pine::MenuItemImage* phone = nullptr;
    pine::MenuItemImage* remote = nullptr;
    pine::Sprite* blanket1 = nullptr;
    pine::Sprite* blanket2 = nullptr;
    pine::Sprite* tv = nullptr;
    pine::Sprite* eye = nullptr;
    pine::Sprite* motherFail = nullptr;
    pine::Sprite* motherSuccess = nullptr;
    uint32_t tvSoundId = 0;
};
