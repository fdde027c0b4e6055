#include "stages/Stage4.h"

#include "stages/framework/KZStageAnimations.h"
#include "common/KZUtils.h"
#include "engine/Actions.h"

namespace {
constexpr int kUmbrellaTag = 0;
constexpr int kTalismanTag = 1;
const char* const kUmbrellaOut = "images/stage/stage2/stage2_umbrella_out.png";
const char* const kTalisman = "images/stage/stage4/stage4_boo.png";
const char* const kMotherFail = "images/stage/stage4/stage4_mother_fail.png";
const char* const kMonster = "images/stage/stage4/stage4_monster.png";
const char* const kWardrobeOpen = "images/stage/stage4/stage4_wardrobe2.png";
}  // namespace

Stage4::Stage4() : KZItemStage(4, 1, 9000) {}

Stage4* Stage4::create() { return pine::makeNode<Stage4>(); }

pine::Scene* Stage4::createScene() { return createStageScene<Stage4>(); }

bool Stage4::init() {
    if (!KZItemStage::init()) return false;

    auto* doorway = pine::Sprite::create("images/stage/stage4/stage4_door_open_bg.png");
    motherFail = pine::Sprite::create(kMotherFail);
    openDoorSprite = pine::Sprite::create("images/stage/stage4/stage4_door_open.png");
    phone = createItem<Stage4>("images/stage/stage2/stage2_phone.png", &Stage4::phoneBtnCallBack, {0.5f, 0}, {190, 430});
    wardrobe = createItem<Stage4>("images/stage/stage4/stage4_wardrobe1.png", &Stage4::wardrobeBtnCallBack, {0.5f, 0.5f}, {150, 720});
    door = createItem<Stage4>("images/stage/stage4/stage4_door_close.png", &Stage4::doorBtnCallBack, {0.5f, 0.5f}, {510, 783});
    boo = createItem<Stage4>(kTalisman, &Stage4::booBtnCallBack, {0.5f, 0.5f}, {510, 1030});
    umbrella = createItem<Stage4>(kUmbrellaOut, &Stage4::umbrellaBtnCallBack, {0.5f, 0.5f}, {});
    doorGrip1 = pine::Sprite::create("images/stage/stage4/stage4_door_grip1.png");
    doorGrip2 = pine::Sprite::create("images/stage/stage4/stage4_door_grip2.png");
    monster = pine::Sprite::create(kMonster);
    son = pine::Sprite::create("images/stage/stage2/stage2_son_back.png");
    if (!doorway || !motherFail || !openDoorSprite || !phone || !wardrobe || !door || !boo || !umbrella ||
        !doorGrip1 || !doorGrip2 || !monster || !son) {
        return false;
    }

    doorway->setPosition(510, 783);
    roomLayer->addChild(doorway);
    motherFail->setPosition(510, 753);
    motherFail->setVisible(false);
    roomLayer->addChild(motherFail);
    openDoorSprite->setPosition(595, 767);
    openDoorSprite->setVisible(false);
    roomLayer->addChild(openDoorSprite);

    phone->setTag(0);
    boo->setTag(0);
    pine::Size u = umbrella->getContentSize();
    umbrella->setPosition(720 - u.width / 2, u.height / 2 + 598);
    umbrella->setScale(0.9f);
    objectMenu = pine::Menu::create({phone, wardrobe, door, boo, umbrella});
    objectMenu->setPosition(0, 0);
    roomLayer->addChild(objectMenu);

    float doorHeight = door->getContentSize().height;
    doorGrip1->setPosition(42, doorHeight / 2);
    door->addChild(doorGrip1);
    doorGrip2->setPosition(38, doorHeight / 2 - 8);
    doorGrip2->setVisible(false);
    door->addChild(doorGrip2);

    monster->setPosition(153, 705);
    monster->setVisible(false);
    roomLayer->addChild(monster);
    son->setPosition(530, 760);
    son->setVisible(false);
    roomLayer->addChild(son, 10);
    return true;
}

void Stage4::umbrellaBtnCallBack(pine::Ref*) {
    KZUtils::playEffect("sounds/sound_item_get.mp3");
    getItem(umbrella, kUmbrellaOut, 0.6f, 1.0f, kUmbrellaTag);
}

void Stage4::booBtnCallBack(pine::Ref*) {
    if (boo->getTag() == 0) {
        buttonDisable();
        actionSonJumpFail();
        return;
    }
    KZUtils::playEffect("sounds/sound_item_get.mp3");
    getItem(boo, kTalisman, 1.0f, 1.3f, kTalismanTag);
}

bool Stage4::dropHeldItem(pine::Sprite* item) {
    if (heldItemTouches(boo) && item->getTag() == kUmbrellaTag) {
        actionUmbrella();
        usedItem();
        buttonDisable();
        return true;
    }
    if (heldItemTouches(wardrobe) && item->getTag() == kTalismanTag) {
        actionBoo();
        usedItem();
        return true;
    }
    return false;
}

void Stage4::actionUmbrella() {
    son->setVisible(true);
    KZStageAnimations::swingUmbrella(son, [this](pine::Node* node) { umbrellaActionCallBack(node); });
}

void Stage4::umbrellaActionCallBack(pine::Node* node) {
    KZUtils::playEffect("sounds/sound_tree_attack.mp3");
    node->setVisible(false);
    son->setVisible(false);
    KZStageAnimations::knockDown(boo, -1, [this] { umbrellaActionCallBack2(); });
}

void Stage4::umbrellaActionCallBack2() {
    buttonEnable();
    boo->setTag(1);
}

void Stage4::actionBoo() {
    KZUtils::playEffect("sounds/sound_tree_attack.mp3");
    wardrobe->setEnabled(false);
    auto* seal = pine::Sprite::create(kTalisman);
    if (seal) {
        pine::Size s = wardrobe->getContentSize();
        seal->setRotation(45);
        seal->setPosition(s.width / 2, s.height / 2);
        wardrobe->addChild(seal);
    }
    phone->setTag(1);
}

void Stage4::phoneBtnCallBack(pine::Ref*) {
    phone->setEnabled(false);
    if (phone->getTag() == 0) {
        buttonDisable();
        openWardrobe(false);
        return;
    }
    phone->setVisible(false);
    showStageClear();
}

void Stage4::wardrobeBtnCallBack(pine::Ref*) {
    KZUtils::playEffect("sounds/sound_drawer_open.mp3");
    buttonDisable();
    openWardrobe(true);
}

void Stage4::openWardrobe(bool jumpSounds) {
    wardrobe->setNormalImage(pine::Sprite::create(kWardrobeOpen));
    wardrobe->setSelectedImage(pine::Sprite::create(kWardrobeOpen));
    wardrobe->setDisabledImage(pine::Sprite::create(kWardrobeOpen));
    auto* hop = pine::Sequence::create({
        jumpSounds ? pine::CallFunc::create([this] { wardrobeBtnCallBack2(); }) : nullptr,
        pine::JumpBy::create(0.5f, {0, 0}, 50, 1),
        pine::Delay::create(0.3f),
    });
    monster->runAction(pine::Sequence::create({
        pine::Show::create(),
        pine::Delay::create(0.5f),
        pine::Repeat::create(hop, 3),
        pine::Hide::create(),
        pine::CallFunc::create([this] { monsterActionCallBack(); }),
    }));
}

void Stage4::wardrobeBtnCallBack2() { KZUtils::playEffect("sounds/sound_jump.wav"); }

void Stage4::monsterActionCallBack() { showStageFail(kMonster, 1.5f); }

void Stage4::actionSonJumpFail() {
    KZStageAnimations::sonJumpsInVain(son, [this] { actionSonJumpFail2(); }, [this] { sonJumpActionCallBack(); });
}

void Stage4::actionSonJumpFail2() { KZUtils::playEffect("sounds/sound_jump.wav"); }

void Stage4::sonJumpActionCallBack() {
    KZUtils::playEffect("sounds/sound_door_open.mp3");
    openDoor();
}

void Stage4::doorBtnCallBack(pine::Ref*) {
    KZUtils::playEffect("sounds/sound_door_open.mp3");
    buttonDisable();
    openDoor();
}

void Stage4::openDoor() {
    doorGrip1->setVisible(false);
    doorGrip2->setVisible(true);
    door->runAction(pine::Sequence::create({
        pine::Delay::create(0.7f),
        pine::Hide::create(),
        pine::CallFunc::create([this] { doorActionCallBack(); }),
    }));
}

void Stage4::doorActionCallBack() {
    openDoorSprite->setVisible(true);
    motherFail->setVisible(true);
    motherFail->runAction(pine::Sequence::create({
        pine::Delay::create(1.3f),
        pine::Hide::create(),
        pine::CallFunc::create([this] { doorActionCallBack2(); }),
    }));
}

void Stage4::doorActionCallBack2() { showStageFail(kMotherFail, 1.5f); }
