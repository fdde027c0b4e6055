/*
 * Runs a room whose puzzle state lives in the tags of its menu items, which the callbacks read and
 * change. Each switching-off moves the ghost to its next pose and adds to a count, and the base
 * class hands a released item to dropHeldItem, which joins the pieces or hangs the cross. Hanging
 * it at the right pose frees the chair, the chair's slide uncovers the phone, and the phone clears
 * the stage. Wrong moves pass beginFailure first, then play an animation whose last step opens the
 * fail overlay.
 */
#include "stages/Stage9.h"

#include "common/KZAssets.h"
#include "common/KZUtils.h"
#include "stages/framework/KZStageAnimations.h"
#include "engine/Actions.h"
#include "engine/Director.h"

namespace {
namespace Art = KZAssets::Stage9;
const pine::Vec2 kSlot{360, 86};
constexpr int kDarknessZ = 800, kDescendingGhostZ = 801, kBigGhostZ = 803;
// The darkness of a switched-off light, and how dark the ghost's attack makes it.
constexpr uint8_t kDarkOpacity = 100, kAttackDarkOpacity = 200;
// Indexed by pose − 1, so the table needs as many entries as kCrossPose, the highest pose.
const char* const kPoses[] = {Art::GhostPose1, Art::GhostPose2, Art::GhostPose3};
}  // namespace

Stage9::Stage9() : KZItemStage(9) {}

Stage9* Stage9::create() { return pine::makeNode<Stage9>(); }

pine::Scene* Stage9::createScene() { return createStageScene<Stage9>(); }

// The three cross items share one callback, which tells them apart by tag. A missing picture gives
// null here, and init turns that into a failed start.
pine::MenuItemImage* Stage9::createCross(const char* normal, const char* selected, int tag) {
    auto* item = pine::MenuItemImage::create(normal, selected, [this](pine::Ref* s) { crossBtnCallBack(s); });
    if (item) item->setTag(tag);
    return item;
}

bool Stage9::init() {
    if (!KZItemStage::init()) return false;

    nail = pine::Sprite::create(Art::Nail);
    auto* table = pine::Sprite::create(Art::Table);
    phone = createItem<Stage9>(KZAssets::Stage2::Phone, &Stage9::phoneBtnCallBack, {0.5f, 0.5f}, {160, 310});
    lightSwitch = createItem<Stage9>(Art::SwitchOn, &Stage9::switchBtnCallBack, {0, 0}, {80, 730});
    chair = createItem<Stage9>(Art::Chair, &Stage9::chairBtnCallBack, {0.5f, 0.5f}, {150, 380});
    ghost = createItem<Stage9>(Art::GhostPose1, &Stage9::ghostBtnCallBack, {0.5f, 0.5f}, {150, 505});
    crossPiece1 = createCross(Art::CrossPiece1, Art::CrossPiece1Selected, kPiece1Tag);
    crossPiece2 = createCross(Art::CrossPiece2, Art::CrossPiece2Selected, kPiece2Tag);
    cross = createCross(Art::Cross, Art::CrossSelected, kCrossTag);
    light = pine::Sprite::create(Art::LightOn);
    bigGhost = pine::Sprite::create(Art::GhostCloseUp);
    if (!nail || !table || !phone || !lightSwitch || !chair || !ghost || !crossPiece1 || !crossPiece2 || !cross ||
        !light || !bigGhost) {
        return false;
    }

    nail->setPosition(620 - nail->getContentSize().width / 2, 920);
    addToRoom(nail);
    table->setPosition(380, 380);
    addToRoom(table);

    phone->setTag(kPhoneCovered);
    phone->setVisible(false);
    lightSwitch->setTag(kLightOn);
    chair->setTag(kChairGuarded);
    ghost->setTag(kGhostNeverShown);
    ghost->setVisible(false);
    crossPiece1->setPosition(580, 650);
    crossPiece2->setPosition(664, 674);
    cross->setVisible(false);
    setObjectMenu({phone, lightSwitch, chair, ghost, crossPiece1, crossPiece2, cross});

    light->setPosition(360, 980);
    addToRoom(light);
    pine::Size win = pine::Director::getInstance()->getWinSize();
    darkness = pine::LayerColor::create({0, 0, 0, kDarkOpacity}, win.width, win.height);
    darkness->setVisible(false);
    addToRoom(darkness, kDarknessZ);
    bigGhost->setPosition(360, 640);
    bigGhost->setVisible(false);
    addToRoom(bigGhost, kBigGhostZ);
    return true;
}

// ghostLimit starts at 10 and can only drop to 7 here; nothing sets it back, so a stage entered
// twice keeps a 7 drawn the first time.
void Stage9::onEnter() {
    KZItemStage::onEnter();
    // One attempt in two the ghost loses patience sooner.
    if (KZUtils::getArc4random(2) == 0) ghostLimit = 7;
}

bool Stage9::lightOn() const { return lightSwitch->getTag() == kLightOn; }

bool Stage9::ghostShowsCrossPose() const { return ghost->getTag() == kCrossPose; }

bool Stage9::chairFree() const { return chair->getTag() == kChairFree; }

bool Stage9::phoneUncovered() const { return phone->getTag() == kPhoneUncovered; }

void Stage9::switchBtnCallBack(pine::Ref*) {
    KZUtils::playEffect(KZAssets::Sound::Switch);
    if (lightOn()) {
        switchLightOff();
    } else {
        switchLightOn();
    }
}

// The pose moves on before the count is checked. With the limit 10 the third pose comes at
// switch-offs 3, 6 and 9, with the limit 7 at 3 and 6; the tenth or seventh would show pose 1, but
// the attack hides the ghost at once.
void Stage9::switchLightOff() {
    lightSwitch->setTag(kLightOff);
    changeItemPicture(lightSwitch, Art::SwitchOff);
    light->setTexture(Art::LightOff);
    darkness->setVisible(true);
    ghost->setVisible(true);
    advanceGhostPose();
    if (++lightOffCount == ghostLimit) showFailGhost();
}

void Stage9::switchLightOn() {
    lightSwitch->setTag(kLightOn);
    changeItemPicture(lightSwitch, Art::SwitchOn);
    light->setTexture(Art::LightOn);
    darkness->setVisible(false);
    // The ghost keeps its pose for the next time the light goes off.
    ghost->setVisible(false);
}

void Stage9::advanceGhostPose() {
    // The tag runs from 0 to 3, so the remainder keeps the pose within 1 to 3 and the index below
    // within 0 to 2.
    int pose = ghost->getTag() % kCrossPose + 1;  // 0 → 1 → 2 → 3 → 1 …
    ghost->setTag(pose);
    changeItemPicture(ghost, kPoses[pose - 1]);
}

void Stage9::crossBtnCallBack(pine::Ref* sender) {
    KZUtils::playEffect(KZAssets::Sound::ItemGet);
    if (lightOn()) {
        // The mother sees the son reach for the wood and comes in.
        if (!beginFailure()) return;
        // She walks from x 720 to 520 in 2 s and stays 1 s, so the fail overlay comes 3 s after
        // the tap.
        addToRoom(KZStageAnimations::motherWalksIn(200, 2.0f, 1.0f, [this] { motherActionCallBack(); }));
        return;
    }
    auto* item = static_cast<pine::MenuItemImage*>(sender);
    switch (item->getTag()) {
        case kPiece2Tag: getItem(item, Art::CrossPiece2, 1, 1, kPiece2Tag); break;
        case kCrossTag: getItem(item, Art::Cross, 1, 1, kCrossTag); break;
        default: getItem(item, Art::CrossPiece1, 1, 1, kPiece1Tag); break;
    }
}

void Stage9::motherActionCallBack() { showStageFail(KZAssets::Stage8::MotherFail, 1.5f); }

// Runs when a drag ends with input enabled. False sends the item back to the slot; on each true
// branch usedItem has been called, so nothing is left to send back. The piece still in the room is
// the target, whichever one was picked up first.
bool Stage9::dropHeldItem(pine::Sprite* item) {
    int tag = item->getTag();
    if (tag == kPiece2Tag && heldItemTouches(crossPiece1)) {
        joinCross(crossPiece1);
        return true;
    }
    if (tag == kPiece1Tag && heldItemTouches(crossPiece2)) {
        joinCross(crossPiece2);
        return true;
    }
    if (tag == kCrossTag && heldItemTouches(nail)) {
        hangCross();
        return true;
    }
    return false;
}

// The joined cross is a menu item in the room, not a held one: the player has to pick it up before
// hanging it. Piece 2 dropped on piece 1 puts it at (580, 650).
void Stage9::joinCross(pine::MenuItemImage* onto) {
    usedItem();
    cross->setVisible(true);
    cross->setPosition(onto->getPosition());
    onto->setVisible(false);
    KZUtils::playEffect(KZAssets::Sound::TreeAttack);
}

void Stage9::hangCross() {
    KZUtils::playEffect(KZAssets::Sound::TreeAttack);
    if (!ghostShowsCrossPose()) {
        usedItem();
        showFailGhost();
        return;
    }
    // The cross hangs just below the nail, and the ghost is gone for good.
    auto* hanging = pine::Sprite::create(Art::Cross);
    if (hanging) {
        hanging->setPosition(nail->getPositionX(), nail->getPositionY() - 30);
        addToRoom(hanging, 1);
    }
    usedItem();
    ghost->setVisible(false);
    chair->setTag(kChairFree);
}

void Stage9::chairBtnCallBack(pine::Ref*) {
    KZUtils::playEffect(KZAssets::Sound::TreeAttack);
    // Off before anything else, so a second tap can't start another slide.
    chair->setEnabled(false);
    if (!chairFree()) {
        showFailGhost();
        return;
    }
    // Input stays off for the 1 s slide from x 150 to 50, and chairActionCallBack turns it back
    // on. The phone shows first, so the chair uncovers it as it moves.
    buttonDisable();
    phone->setVisible(true);
    chair->runAction(pine::Sequence::create({
        pine::MoveBy::create(1.0f, {-100, 0}),
        pine::CallFunc::create([this] { chairActionCallBack(); }),
    }));
}

void Stage9::chairActionCallBack() {
    buttonEnable();
    // Only now does a tap on the phone clear the stage.
    phone->setTag(kPhoneUncovered);
}

void Stage9::ghostBtnCallBack(pine::Ref*) {
    KZUtils::playEffect(KZAssets::Sound::TreeAttack);
    showFailGhost();
}

// The ghost attacks, the attempt's one ending: the room goes darker (1 s), a ghost comes
// down from the top (1 s to 5 s), then its face fills the screen for 2 s before the fail overlay.
void Stage9::showFailGhost() {
    // Several paths lead here, and a false from beginFailure keeps the attack from starting.
    if (!beginFailure()) return;
    KZUtils::stopBackgroundMusic();
    KZUtils::playEffect(KZAssets::Sound::GhostScreen);
    ghost->setVisible(false);
    darkness->setVisible(true);
    darkness->runAction(pine::FadeTo::create(1.0f, kAttackDarkOpacity));
    // A missing picture costs only this part, because the fail overlay hangs on bigGhost's
    // sequence.
    if (auto* descending = pine::Sprite::create(Art::GhostDescending)) {
        descending->setAnchorPoint({0.5f, 0});
        descending->setPosition(360, 1280);
        addToRoom(descending, kDescendingGhostZ);
        descending->runAction(pine::Sequence::create({
            pine::Delay::create(1.0f),
            pine::MoveTo::create(4.0f, {360, 1100}),
            pine::Hide::create(),
        }));
    }
    // The 5 s wait equals the descending ghost's 1 s pause plus its 4 s move, so the face appears
    // as that one hides. The callback follows at 7 s. A change to one sequence's times needs the
    // other changed too.
    bigGhost->runAction(pine::Sequence::create({
        pine::Delay::create(5.0f),
        pine::Show::create(),
        pine::Delay::create(2.0f),
        pine::Hide::create(),
        pine::CallFunc::create([this] { upGhostActionCallBack(); }),
    }));
}

void Stage9::upGhostActionCallBack() {
    darkness->setVisible(false);
    showStageFail(Art::GhostPose2, 1.5f);
}

void Stage9::phoneBtnCallBack(pine::Ref*) {
    KZUtils::playEffect(KZAssets::Sound::ItemGet);
    phone->setEnabled(false);
    if (!phoneUncovered()) return;
    phone->setVisible(false);
    showStageClear();
}
