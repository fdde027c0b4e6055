/*
 * Sets up a room with two cushions and two drawers, hides a phone at one of the four places and
 * clears the stage when it is taken. init builds the items, draws the place and puts the phone
 * there unseen. Each tap handler passes its own item and place to a shared helper, which shows the
 * phone if the drawn place matches. From there a tap on the phone, or on the open drawer that
 * holds it, ends the stage.
 */
#include "stages/Stage1.h"

#include "common/KZAssets.h"
#include "common/KZUtils.h"

namespace {
namespace Art = KZAssets::Stage1;
constexpr int kPhoneOverDrawerZ = 100;
}  // namespace

Stage1::Stage1() : KZStageLayer(1) {}

Stage1* Stage1::create() { return pine::makeNode<Stage1>(); }

pine::Scene* Stage1::createScene() { return createStageScene<Stage1>(); }

bool Stage1::init() {
    if (!KZStageLayer::init()) return false;

    auto* sofa = pine::Sprite::create(Art::Sofa);
    if (!sofa) return false;
    sofa->setPosition(520, 564);
    sofa->setAnchorPoint({0.5f, 0});
    addToRoom(sofa);

    sofaEF1 = createItem<Stage1>(Art::Cushion, &Stage1::sofaEF1BtnCallBack, {0, 0.5f}, {397, 724});
    sofaEF2 = createItem<Stage1>(Art::Cushion, &Stage1::sofaEF2BtnCallBack, {1, 0.5f}, {627, 734});
    drawer1 = createItem<Stage1>(Art::Drawer, &Stage1::drawer1BtnCallBack, {0, 0}, {45, 564});
    if (!sofaEF1 || !sofaEF2 || !drawer1) return false;
    float h = drawer1->getContentSize().height;
    // Stacked on drawer 1 with 3 of overlap; each open picture sits 35 below its closed one. Were
    // h 100, drawer 2 would stand at 661 and its open picture at 626.
    drawer2 = createItem<Stage1>(Art::Drawer, &Stage1::drawer2BtnCallBack, {0, 0}, {45, 564 + h - 3});
    drawerOpen1 = createItem<Stage1>(Art::DrawerOpen, &Stage1::drawerOpen1BtnCallBack, {0, 0}, {51, 529});
    drawerOpen2 = createItem<Stage1>(Art::DrawerOpen, &Stage1::drawerOpen2BtnCallBack, {0, 0}, {51, 564 + h - 3 - 35});
    phone = createItem<Stage1>(Art::Phone, &Stage1::phoneBtnCallBack, {0.5f, 0.5f}, {});
    if (!drawer2 || !drawerOpen1 || !drawerOpen2 || !phone) return false;
    drawerOpen1->setVisible(false);
    drawerOpen2->setVisible(false);
    phone->setVisible(false);

    // The draw is compared with the place constants 0 to 3, so its range must grow with them.
    phonePlace = KZUtils::getArc4random(4);
    if (phonePlace == kBehindCushion1 || phonePlace == kBehindCushion2) {
        pine::MenuItemImage* hiding = phonePlace == kBehindCushion1 ? sofaEF1 : sofaEF2;
        // The cushions are anchored at their outer edges, so the shift goes inwards: x is 397 + 43
        // = 440 behind the first and 627 - 43 = 584 behind the second.
        float dx = phonePlace == kBehindCushion1 ? 43 : -43;
        phone->setPosition(hiding->getPositionX() + dx, hiding->getPositionY());
        phone->setRotation(20);
    } else {
        pine::MenuItemImage* drawer = phonePlace == kInDrawer1 ? drawerOpen1 : drawerOpen2;
        pine::Vec2 p = drawer->getPosition();
        pine::Size s = drawer->getContentSize();
        // The drawer is anchored at its lower left corner, so half its size gives the middle; the
        // phone lies 44 above that.
        phone->setPosition(p.x + s.width / 2, p.y + s.height / 2 + 44);
        if (!phone->setNormalImage(Art::PhoneInDrawer) || !phone->setSelectedImage(Art::PhoneInDrawer) ||
            !phone->setDisabledImage(Art::PhoneInDrawer)) {
            return false;
        }
    }

    // Later items are drawn over earlier ones: the phone lies over open drawer 1 but under both
    // cushions.
    setObjectMenu({drawer1, drawer2, drawerOpen1, phone, drawerOpen2, sofaEF1, sofaEF2});
    // Drawn over open drawer 2, which comes after it in the menu.
    if (phonePlace == kInDrawer2) phone->setLocalZOrder(kPhoneOverDrawerZ);
    return true;
}

void Stage1::phoneBtnCallBack(pine::Ref*) {
    KZUtils::playEffect(KZAssets::Sound::ItemGet);
    phone->setVisible(false);
    showStageClear();
}

// A cushion can be knocked once, as nothing enables it again.
void Stage1::knockCushion(pine::MenuItemImage* cushion, int place) {
    KZUtils::playEffect(KZAssets::Sound::TreeAttack);
    cushion->setEnabled(false);
    cushion->setNormalImage(Art::CushionKnocked);
    if (phonePlace == place) phone->setVisible(true);
}

// The closed drawer is only disabled, not hidden; the open picture is laid over it.
void Stage1::openDrawer(pine::MenuItemImage* drawer, pine::MenuItemImage* openDrawer, int place) {
    KZUtils::playEffect(KZAssets::Sound::DrawerOpen);
    drawer->setEnabled(false);
    openDrawer->setVisible(true);
    if (phonePlace == place) phone->setVisible(true);
}

void Stage1::tapOpenDrawer(pine::MenuItemImage* drawer, pine::MenuItemImage* openDrawer, int place) {
    // An open drawer with the phone in it stays open: a tap on it takes the phone.
    if (phonePlace == place) {
        KZUtils::playEffect(KZAssets::Sound::ItemGet);
        phone->setVisible(false);
        showStageClear();
        return;
    }
    // An empty drawer shuts again and can be reopened.
    KZUtils::playEffect(KZAssets::Sound::DrawerOpen);
    openDrawer->setVisible(false);
    drawer->setEnabled(true);
}

void Stage1::sofaEF1BtnCallBack(pine::Ref*) { knockCushion(sofaEF1, kBehindCushion1); }
void Stage1::sofaEF2BtnCallBack(pine::Ref*) { knockCushion(sofaEF2, kBehindCushion2); }
void Stage1::drawer1BtnCallBack(pine::Ref*) { openDrawer(drawer1, drawerOpen1, kInDrawer1); }
void Stage1::drawer2BtnCallBack(pine::Ref*) { openDrawer(drawer2, drawerOpen2, kInDrawer2); }
void Stage1::drawerOpen1BtnCallBack(pine::Ref*) { tapOpenDrawer(drawer1, drawerOpen1, kInDrawer1); }
void Stage1::drawerOpen2BtnCallBack(pine::Ref*) { tapOpenDrawer(drawer2, drawerOpen2, kInDrawer2); }
