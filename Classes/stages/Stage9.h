#pragma once

#include "stages/framework/KZItemStage.h"

// A ghost haunts the chair in front of the phone and shows itself only in the dark:
// the two pieces of wood, joined in the dark into a cross and hung on the nail while
// the ghost shows its third pose, drive it away; then the chair slides aside.
class Stage9 : public KZItemStage {
public:
    static Stage9* create();
    static pine::Scene* createScene();
    std::string className() const override { return "Stage9"; }
    bool init() override;
    void onEnter() override;

    void switchBtnCallBack(pine::Ref* sender);
    void chairBtnCallBack(pine::Ref* sender);
    void chairActionCallBack();
    void ghostBtnCallBack(pine::Ref* sender);
    void crossBtnCallBack(pine::Ref* sender);
    void motherActionCallBack();
    void showFailGhost();
    void upGhostActionCallBack();
    void phoneBtnCallBack(pine::Ref* sender);

    // The light-off count at which the ghost attacks: 10, or 7 when the draw at entry says so.
    int getGhostLimit() const { return ghostLimit; }
    // How often the light went off in this attempt.
    int getLightOffCount() const { return lightOffCount; }

    Stage9();

protected:
    bool dropHeldItem(pine::Sprite* item) override;

private:
    // The switch's tag.
    static constexpr int kLightOn = 1, kLightOff = 2;
    // The ghost's tag: never shown yet, then its poses 1, 2, 3 in turn.
    static constexpr int kGhostNeverShown = 0, kCrossPose = 3;
    // The chair's tag: guarded by the ghost, or free to move.
    static constexpr int kChairGuarded = 0, kChairFree = 1;
    // The phone's tag: behind the chair, or uncovered.
    static constexpr int kPhoneCovered = 0, kPhoneUncovered = 1;
    // The cross items' tags, which their held items carry too.
    static constexpr int kPiece1Tag = 1, kPiece2Tag = 2, kCrossTag = 3;

    bool lightOn() const;
    bool ghostShowsCrossPose() const;
    bool chairFree() const;
    bool phoneUncovered() const;
    void switchLightOff();
    void switchLightOn();
    // The next pose of the ghost, each time the light goes off.
    void advanceGhostPose();
    // A cross item with its own selected picture.
    pine::MenuItemImage* createCross(const char* normal, const char* selected, int tag);
    // The held piece dropped on the piece `onto`: the joined cross takes its place.
    void joinCross(pine::MenuItemImage* onto);
    void hangCross();

    int lightOffCount = 0;
    int ghostLimit = 10;

    pine::Sprite* nail = nullptr;
    pine::Sprite* light = nullptr;
    pine::LayerColor* darkness = nullptr;
    pine::Sprite* bigGhost = nullptr;
    pine::MenuItemImage* phone = nullptr;
    pine::MenuItemImage* lightSwitch = nullptr;
    pine::MenuItemImage* chair = nullptr;
    pine::MenuItemImage* ghost = nullptr;
    pine::MenuItemImage* crossPiece1 = nullptr;
    pine::MenuItemImage* crossPiece2 = nullptr;
    pine::MenuItemImage* cross = nullptr;
};
