#pragma once

#include "stages/framework/KZItemStage.h"

// The phone hides behind the socket: with the power switched off, the screwdriver
// from one of three jars frees it; the gun, the hammer, the power left on or the
// skull's jar fail.
class Stage5 : public KZItemStage {
public:
    static Stage5* create();
    static pine::Scene* createScene();
    std::string className() const override { return "Stage5"; }
    bool init() override;

    void pot1BtnCallBack(pine::Ref* sender);
    void pot2BtnCallBack(pine::Ref* sender);
    void pot3BtnCallBack(pine::Ref* sender);
    void potSkullBtnCallBack(pine::Ref* sender);
    void itemBtnCallBack(pine::Ref* sender);
    void elecBtnCallBack(pine::Ref* sender);
    void phoneBtnCallBack(pine::Ref* sender);

    void actionDriver();
    void driverActionCallBack(pine::Node* node);
    void driverActionCallBack2();
    void driverActionCallBack3();
    void actionBobm();
    void elecFailCallBack();
    void skullActionCallBack();

    Stage5();

protected:
    bool dropHeldItem(pine::Sprite* item) override;

private:
    // The held tools' tags, which differ from the room tools' tags (the jars hiding them).
    static constexpr int kDriverTag = 0, kGunTag = 1, kHammerTag = 2;

    // Moves each tool under the jar the draw r (0 … 3) gives it; its tag names that jar.
    void hideTools(int r);
    void breakJar(pine::MenuItemImage* jar);
    // Jar N (1 … 3) breaks and shows the tool it hides.
    void breakToolJar(int number);
    // The switch's turn is the power's state: any rotation means off.
    bool powerOff() const;

    pine::MenuItemImage* phone = nullptr;
    pine::MenuItemImage* jars[3] = {};
    pine::MenuItemImage* skullJar = nullptr;
    // The screwdriver, the gun and the hammer, in that order.
    pine::MenuItemImage* tools[3] = {};
    pine::MenuItemImage* powerSwitch = nullptr;
    pine::Sprite* computerOff = nullptr;
    pine::LayerColor* hidingArea = nullptr;
    pine::Sprite* explosion = nullptr;
};
