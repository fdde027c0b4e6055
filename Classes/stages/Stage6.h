#pragma once

#include "stages/framework/KZItemStage.h"

// The mother waits behind the left curtain and a ghost under the blanket: the jar's
// lid on the blanket drives the ghost away, then the blanket and the mat come off
// the phone.
class Stage6 : public KZItemStage {
public:
    static Stage6* create();
    static pine::Scene* createScene();
    std::string className() const override { return "Stage6"; }
    bool init() override;

    void curtainBtnCallBack(pine::Ref* sender);
    void potCorverBtnCallBack(pine::Ref* sender);
    void blanketBtnCallBack(pine::Ref* sender);
    void blanketMatBtnCallBack(pine::Ref* sender);
    void phoneBtnCallBack(pine::Ref* sender);

    void curtainActionCallBack();
    void actionPotCover();
    void blanketMatActionBtnCallBack();
    void ghostActionCallBack();
    void ghostActionCallBack2();
    // The fail overlay with a new picture of `image` growing to `scale`.
    void stageFail(const std::string& image, float scale);

    Stage6();

protected:
    bool dropHeldItem(pine::Sprite* item) override;

private:
    // The curtains' tags.
    static constexpr int kLeftCurtainTag = 0, kRightCurtainTag = 1;
    // The blanket's tag: the ghost lies under it, or the lid has driven it off.
    static constexpr int kGhostUnderBlanket = 0, kLidOnBlanket = 1;
    // The phone's tag: still under the mat, or the mat slid aside.
    static constexpr int kPhoneUnderMat = 0, kMatSlidAside = 1;
    // The held lid's tag.
    static constexpr int kLidTag = 0;

    // The ghost still lies under the blanket, so lifting it fails.
    bool ghostUnderBlanket() const;
    // The mat has been slid off the phone.
    bool matSlidAside() const;

    pine::Sprite* motherInWindow = nullptr;
    pine::MenuItemImage* phone = nullptr;
    // The phone and the mat sit in a menu of their own, which buttonDisable leaves be.
    pine::MenuItemImage* mat = nullptr;
    pine::MenuItemImage* ghost = nullptr;
    pine::Sprite* fleeingGhost = nullptr;
    pine::MenuItemImage* blanket = nullptr;
    pine::Sprite* placedLid = nullptr;
};
