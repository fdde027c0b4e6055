/*
 * Declares a search stage whose state is one drawn hiding place plus the visibility and enabled
 * flags of its items. The tap handlers are thin: each names an item and its place and leaves the
 * work to one of three private helpers.
 */
#pragma once

#include "stages/framework/KZStageLayer.h"

// The first room: the phone lies behind one of two cushions or in one of two drawers.
class Stage1 : public KZStageLayer {
public:
    static Stage1* create();
    static pine::Scene* createScene();
    std::string className() const override { return "Stage1"; }
    bool init() override;

    void phoneBtnCallBack(pine::Ref* sender);

    void sofaEF1BtnCallBack(pine::Ref* sender);
    void sofaEF2BtnCallBack(pine::Ref* sender);
    void drawer1BtnCallBack(pine::Ref* sender);
    void drawer2BtnCallBack(pine::Ref* sender);
    void drawerOpen1BtnCallBack(pine::Ref* sender);
    void drawerOpen2BtnCallBack(pine::Ref* sender);

    Stage1();

private:
    // Reveals the phone only if place equals phonePlace; openDrawer applies the same test.
    void knockCushion(pine::MenuItemImage* cushion, int place);
    void openDrawer(pine::MenuItemImage* drawer, pine::MenuItemImage* openDrawer, int place);
    void tapOpenDrawer(pine::MenuItemImage* drawer, pine::MenuItemImage* openDrawer, int place);

    // Where the phone hides, drawn once at set-up.
    static constexpr int kBehindCushion1 = 0, kBehindCushion2 = 1, kInDrawer1 = 2, kInDrawer2 = 3;
    // Written in init alone, so the phone stays put for the whole attempt.
    int phonePlace = kBehindCushion1;
    // Null until init has made them, so the handlers rely on a successful init.
    pine::MenuItemImage* sofaEF1 = nullptr;
    pine::MenuItemImage* sofaEF2 = nullptr;
    pine::MenuItemImage* drawer1 = nullptr;
    pine::MenuItemImage* drawer2 = nullptr;
    pine::MenuItemImage* drawerOpen1 = nullptr;
    pine::MenuItemImage* drawerOpen2 = nullptr;
    pine::MenuItemImage* phone = nullptr;
};
