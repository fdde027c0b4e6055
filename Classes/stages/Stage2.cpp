#include "stages/Stage2.h"

#include "stages/framework/KZStageAnimations.h"
#include "common/KZUtils.h"
#include "engine/Actions.h"

namespace {
constexpr int kLadderTag = 0;
constexpr int kUmbrellaTag = 1;
const char* const kSonBack = "images/stage/stage2/stage2_son_back.png";
const char* const kUmbrellaOut = "images/stage/stage2/stage2_umbrella_out.png";
}  // namespace

Stage2::Stage2() : KZItemStage(2, 1, 9000) {}

Stage2* Stage2::create() { return pine::makeNode<Stage2>(); }

pine::Scene* Stage2::createScene() { return createStageScene<Stage2>(); }

bool Stage2::init() {
    if (!KZItemStage::init()) return false;

    auto* shelf = pine::Sprite::create("images/stage/stage2/stage2_shelf.png");
    fallenLadder = pine::Sprite::create("images/stage/stage2/stage2_ladder2.png");
    son = pine::Sprite::create(kSonBack);
    umbrellaInDrawer = pine::Sprite::create("images/stage/stage2/stage2_umbrella_in.png");
    drawer1 = createItem<Stage2>("images/stage/stage1/stage1_drawer.png", &Stage2::drawer1BtnCallBack, {0, 0}, {480, 564});
    if (!shelf || !fallenLadder || !son || !umbrellaInDrawer || !drawer1) return false;
    float h = drawer1->getContentSize().height;
    drawer2 = createItem<Stage2>("images/stage/stage1/stage1_drawer.png", &Stage2::drawer2BtnCallBack, {0, 0},
                         {480, 564 + h - 3});
    const char* open = "images/stage/stage1/stage1_drawer_open.png";
    drawerOpen1 = createItem<Stage2>(open, &Stage2::drawerOpen1BtnCallBack, {0, 0}, {486, 529});
    drawerOpen2 = createItem<Stage2>(open, &Stage2::drawerOpen2BtnCallBack, {0, 0}, {486, 564 + h - 3 - 35});
    ladder = createItem<Stage2>("images/stage/stage2/stage2_ladder.png", &Stage2::ladderBtnCallBack, {0, 0}, {30, 200});
    phone = createItem<Stage2>("images/stage/stage2/stage2_phone.png", &Stage2::phoneBtnCallBack, {0.5f, 0}, {220, 926});
    if (!drawer2 || !drawerOpen1 || !drawerOpen2 || !ladder || !phone) return false;

    shelf->setPosition(220, 940);
    roomLayer->addChild(shelf);
    fallenLadder->setPosition(260, 706);
    fallenLadder->setVisible(false);
    roomLayer->addChild(fallenLadder);

    drawerOpen1->setVisible(false);
    drawerOpen2->setVisible(false);
    umbrellaInDrawer->setPosition(111, 114);
    drawerOpen2->addChild(umbrellaInDrawer);
    ladder->setRotation(-8);
    phone->setTag(0);
    objectMenu = pine::Menu::create({drawer1, drawer2, drawerOpen1, drawerOpen2, ladder, phone});
    objectMenu->setPosition(0, 0);
    roomLayer->addChild(objectMenu);

    son->setPosition(240, 566);
    son->setAnchorPoint({0.5f, 0});
    son->setVisible(false);
    roomLayer->addChild(son, 10);

    dropTarget = pine::LayerColor::create({0, 0, 0, 0}, 230, 400);
    dropTarget->setPosition(110, 570);
    addChild(dropTarget, 2);
    return true;
}

void Stage2::drawer1BtnCallBack(pine::Ref*) {
    KZUtils::playEffect("sounds/sound_drawer_open.mp3");
    drawer1->setEnabled(false);
    drawerOpen1->setVisible(true);
}

void Stage2::drawer2BtnCallBack(pine::Ref*) {
    KZUtils::playEffect("sounds/sound_drawer_open.mp3");
    drawer2->setEnabled(false);
    drawerOpen2->setVisible(true);
}

void Stage2::drawerOpen1BtnCallBack(pine::Ref*) {
    KZUtils::playEffect("sounds/sound_drawer_open.mp3");
    drawerOpen1->setVisible(false);
    drawer1->setEnabled(true);
}

void Stage2::drawerOpen2BtnCallBack(pine::Ref*) {
    if (umbrellaInDrawer->isVisible()) {
        KZUtils::playEffect("sounds/sound_item_get.mp3");
        getItem(umbrellaInDrawer, kUmbrellaOut, 0.6f, 1.0f, kUmbrellaTag);
        return;
    }
    KZUtils::playEffect("sounds/sound_drawer_open.mp3");
    drawerOpen2->setVisible(false);
    drawer2->setEnabled(true);
}

void Stage2::ladderBtnCallBack(pine::Ref*) {
    KZUtils::playEffect("sounds/sound_item_get.mp3");
    getItem(ladder, "images/stage/stage2/stage2_ladder.png", 0.6f, 1.0f, kLadderTag);
}

void Stage2::phoneBtnCallBack(pine::Ref*) {
    phone->setEnabled(false);
    if (phone->getTag() == 0) {
        actionSonJumpFail();
        return;
    }
    KZUtils::playEffect("sounds/sound_item_get.mp3");
    phone->setVisible(false);
    showStageClear();
}

bool Stage2::dropHeldItem(pine::Sprite* item) {
    if (!heldItemTouches(dropTarget)) return false;
    if (item->getTag() == kLadderTag) actionLadderFail();
    if (item->getTag() == kUmbrellaTag) actionUmbrella();
    usedItem();
    buttonDisable();
    return true;
}

void Stage2::actionSonJumpFail() {
    buttonDisable();
    KZStageAnimations::sonJumpsInVain(son, [this] { actionSonJumpFail2(); }, [this] { sonJumpActionCallBack(); });
}

void Stage2::actionSonJumpFail2() { KZUtils::playEffect("sounds/sound_jump.wav"); }

void Stage2::sonJumpActionCallBack() { showStageFail(kSonBack, 1.5f); }

void Stage2::actionLadderFail() {
    ladder->setVisible(true);
    ladder->setRotation(0);
    ladder->setEnabled(false);
    ladder->setPosition(175, 570);
    auto* climb = pine::Sequence::create({pine::MoveBy::create(0.4f, {0, 40}), pine::Delay::create(0.3f)});
    son->runAction(pine::Sequence::create({
        pine::Show::create(),
        pine::Repeat::create(climb, 3),
        pine::CallFunc::create([this] { ladderActionCallBack(); }),
    }));
}

void Stage2::ladderActionCallBack() {
    KZUtils::playEffect("sounds/sound_man_shouting.mp3");
    ladder->setVisible(false);
    fallenLadder->setVisible(true);
    son->runAction(pine::RotateBy::create(0.7f, 50));
    son->runAction(pine::Sequence::create({
        pine::MoveBy::create(0.7f, {0, -120}),
        pine::Delay::create(0.5f),
        pine::CallFunc::create([this] { ladderActionCallBack2(); }),
    }));
}

void Stage2::ladderActionCallBack2() {
    son->setVisible(false);
    auto* fallen = pine::Sprite::create(kSonBack);
    if (!fallen) return;
    fallen->setPosition(360, fallen->getContentSize().height / 2 + 70);
    fallen->setRotation(50);
    fallen->setScale(0);
    showStageFail(fallen, 1.5f);
}

void Stage2::actionUmbrella() {
    son->setVisible(true);
    KZStageAnimations::swingUmbrella(son, [this](pine::Node* node) { umbrellaActionCallBack(node); });
}

void Stage2::umbrellaActionCallBack(pine::Node* node) {
    KZUtils::playEffect("sounds/sound_tree_attack.mp3");
    node->setVisible(false);
    son->setVisible(false);
    KZStageAnimations::knockDown(phone, 1, [this] { umbrellaActionCallBack2(); });
}

void Stage2::umbrellaActionCallBack2() {
    buttonEnable();
    phone->setTag(1);
}
