#include "stages/Stage1.h"

#include "common/KZUtils.h"

namespace {
constexpr int kPhoneOverDrawerZ = 100;
const char* const kPhoneInDrawer = "images/stage/stage1/stage1_phone2.png";
}  // namespace

// Stage 1's clear overlay sits at z-order 100.
Stage1::Stage1() : KZStageLayer(1, 1, 100) {}

Stage1* Stage1::create() { return pine::makeNode<Stage1>(); }

pine::Scene* Stage1::createScene() { return createStageScene<Stage1>(); }

bool Stage1::init() {
    if (!KZStageLayer::init()) return false;

    auto* sofa = pine::Sprite::create("images/stage/stage1/stage1_sofa.png");
    if (!sofa) return false;
    sofa->setPosition(520, 564);
    sofa->setAnchorPoint({0.5f, 0});
    roomLayer->addChild(sofa);

    const char* cushion = "images/stage/stage1/stage1_sofa_ef1.png";
    sofaEF1 = createItem<Stage1>(cushion, &Stage1::sofaEF1BtnCallBack, {0, 0.5f}, {397, 724});
    sofaEF2 = createItem<Stage1>(cushion, &Stage1::sofaEF2BtnCallBack, {1, 0.5f}, {627, 734});
    drawer1 = createItem<Stage1>("images/stage/stage1/stage1_drawer.png", &Stage1::drawer1BtnCallBack, {0, 0}, {45, 564});
    if (!sofaEF1 || !sofaEF2 || !drawer1) return false;
    float h = drawer1->getContentSize().height;
    drawer2 = createItem<Stage1>("images/stage/stage1/stage1_drawer.png", &Stage1::drawer2BtnCallBack, {0, 0},
                         {45, 564 + h - 3});
    const char* open = "images/stage/stage1/stage1_drawer_open.png";
    drawerOpen1 = createItem<Stage1>(open, &Stage1::drawerOpen1BtnCallBack, {0, 0}, {51, 529});
    drawerOpen2 = createItem<Stage1>(open, &Stage1::drawerOpen2BtnCallBack, {0, 0}, {51, 564 + h - 3 - 35});
    phone = createItem<Stage1>("images/stage/stage1/stage1_phone1.png", &Stage1::phoneBtnCallBack, {0.5f, 0.5f}, {});
    if (!drawer2 || !drawerOpen1 || !drawerOpen2 || !phone) return false;
    drawerOpen1->setVisible(false);
    drawerOpen2->setVisible(false);
    phone->setVisible(false);

    phonePlace = KZUtils::getArc4random(4);
    if (phonePlace == 0 || phonePlace == 1) {
        pine::MenuItemImage* hiding = phonePlace == 0 ? sofaEF1 : sofaEF2;
        float dx = phonePlace == 0 ? 43 : -43;
        phone->setPosition(hiding->getPositionX() + dx, hiding->getPositionY());
        phone->setRotation(20);
    } else {
        pine::MenuItemImage* drawer = phonePlace == 2 ? drawerOpen1 : drawerOpen2;
        pine::Vec2 p = drawer->getPosition();
        pine::Size s = drawer->getContentSize();
        phone->setPosition(p.x + s.width / 2, p.y + s.height / 2 + 44);
        if (!phone->setNormalImage(kPhoneInDrawer) || !phone->setSelectedImage(kPhoneInDrawer) ||
            !phone->setDisabledImage(kPhoneInDrawer)) {
            return false;
        }
    }

    objectMenu = pine::Menu::create({drawer1, drawer2, drawerOpen1, phone, drawerOpen2, sofaEF1, sofaEF2});
    objectMenu->setPosition(0, 0);
    if (phonePlace == 3) phone->setLocalZOrder(kPhoneOverDrawerZ);
    roomLayer->addChild(objectMenu);
    return true;
}

void Stage1::phoneBtnCallBack(pine::Ref*) {
    KZUtils::playEffect("sounds/sound_item_get.mp3");
    phone->setVisible(false);
    showStageClear();
}

void Stage1::knockCushion(pine::MenuItemImage* cushion, int place) {
    KZUtils::playEffect("sounds/sound_tree_attack.mp3");
    cushion->setEnabled(false);
    cushion->setNormalImage("images/stage/stage1/stage1_sofa_ef2.png");
    if (phonePlace == place) phone->setVisible(true);
}

void Stage1::openDrawer(pine::MenuItemImage* drawer, pine::MenuItemImage* openDrawer, int place) {
    KZUtils::playEffect("sounds/sound_drawer_open.mp3");
    drawer->setEnabled(false);
    openDrawer->setVisible(true);
    if (phonePlace == place) phone->setVisible(true);
}

void Stage1::tapOpenDrawer(pine::MenuItemImage* drawer, pine::MenuItemImage* openDrawer, int place) {
    if (phonePlace == place) {
        KZUtils::playEffect("sounds/sound_item_get.mp3");
        phone->setVisible(false);
        showStageClear();
        return;
    }
    KZUtils::playEffect("sounds/sound_drawer_open.mp3");
    openDrawer->setVisible(false);
    drawer->setEnabled(true);
}

void Stage1::sofaEF1BtnCallBack(pine::Ref*) { knockCushion(sofaEF1, 0); }
void Stage1::sofaEF2BtnCallBack(pine::Ref*) { knockCushion(sofaEF2, 1); }
void Stage1::drawer1BtnCallBack(pine::Ref*) { openDrawer(drawer1, drawerOpen1, 2); }
void Stage1::drawer2BtnCallBack(pine::Ref*) { openDrawer(drawer2, drawerOpen2, 3); }
void Stage1::drawerOpen1BtnCallBack(pine::Ref*) { tapOpenDrawer(drawer1, drawerOpen1, 2); }
void Stage1::drawerOpen2BtnCallBack(pine::Ref*) { tapOpenDrawer(drawer2, drawerOpen2, 3); }
