#pragma once

#include "stages/framework/KZItemStage.h"

// The last room: the mother holds the phone and stays out while the ghost is here.
// Rain caught in the cup grows the bean twice; the water left shows the ghost, and the
// bean dropped on it within 4 s drives it away. The mother walks in and the son
// snatches the phone from her hand.
class Stage10 : public KZItemStage {
public:
    static Stage10* create();
    static pine::Scene* createScene();
    std::string className() const override { return "Stage10"; }
    bool init() override;

    void cupBtnCallBack(pine::Ref* sender);
    void curtainBtnCallBack(pine::Ref* sender);
    void curtainActionCallBack();
    void bean2BtnCallBack(pine::Ref* sender);
    void motherActionCallBack();
    void ghostBtnCallBack(pine::Ref* sender);
    void ghostActionCallBack();
    void ghostActionCallBack2();
    void ghostWaterActionCallBack();
    void ghostWaterActionCallBack2();
    void phoneBtnCallBack(pine::Ref* sender);
    void mother2ActionCallBack();
    void mother2ActionCallBack2();

    // Portions of rain water in the cup, 0 to 3.
    int getWaterLevel() const { return waterLevel; }

    Stage10();

protected:
    bool dropHeldItem(pine::Sprite* item) override;

private:
    // A curtain's tag.
    static constexpr int kCurtainClosed = 0, kCurtainOpen = 1;
    // The heavy rain's tag counts the portions taken from it, up to this many.
    static constexpr int kRainPortions = 3;
    // The plant's tag counts its waterings; the last one drowns it.
    static constexpr int kWateredToPick = 2, kWateredTooOften = 3;
    // The ghost's tag.
    static constexpr int kGhostUntouched = 0, kGhostWet = 1;
    // The held item's tag.
    static constexpr int kCupTag = 0, kBeanTag = 5;

    bool curtainOpen(const pine::Node* curtain) const;
    bool plantDrowned() const;
    bool ghostWet() const;
    // The held cup's picture shows the water level.
    void showWaterLevel();
    void fillCup();
    void waterBean();
    void wetGhost();
    void banishGhost();

    int waterLevel = 0;

    pine::Sprite* motherWithPhone = nullptr;
    pine::Sprite* motherTurned = nullptr;
    pine::Sprite* phoneInHand = nullptr;
    pine::MenuItemImage* phone = nullptr;
    pine::MenuItemImage* cup = nullptr;
    pine::MenuItemImage* curtainLeft = nullptr;
    pine::MenuItemImage* curtainRight = nullptr;
    pine::MenuItemImage* beanPlant = nullptr;
    pine::MenuItemImage* ghost = nullptr;
    pine::Sprite* beanPot = nullptr;
    pine::Sprite* pouringWater = nullptr;
    pine::Sprite* rain = nullptr;
    pine::Sprite* rainDrops = nullptr;
    pine::Sprite* heavyRain = nullptr;
    pine::Sprite* ghostWater = nullptr;
};
