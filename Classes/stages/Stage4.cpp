/*
 * Runs a room where two items must be used in order before the phone can be taken. The umbrella
 * dropped on the talisman makes it fall and changes its tag, which lets booBtnCallBack pick it up;
 * the talisman dropped on the wardrobe then changes the phone's tag, which lets phoneBtnCallBack
 * clear the stage. Taps made too early, and taps on the door or the open wardrobe's closed state,
 * go through beginFailure into a timed scene that ends in showStageFail. There are two such
 * scenes, the monster's and the mother's, and several taps share them.
 */
#include "stages/Stage4.h"

#include "stages/framework/KZStageAnimations.h"
#include "common/KZAssets.h"
#include "common/KZUtils.h"
#include "engine/Actions.h"

namespace {
namespace Art = KZAssets::Stage4;
const char* const kUmbrellaOut = KZAssets::Stage2::UmbrellaOut;
}  // namespace

Stage4::Stage4() : KZItemStage(4) {}

Stage4* Stage4::create() { return pine::makeNode<Stage4>(); }

pine::Scene* Stage4::createScene() { return createStageScene<Stage4>(); }

bool Stage4::init() {
    if (!KZItemStage::init()) return false;

    auto* doorway = pine::Sprite::create(Art::Doorway);
    motherFail = pine::Sprite::create(Art::MotherFail);
    openDoorSprite = pine::Sprite::create(Art::DoorOpen);
    phone = createItem<Stage4>(KZAssets::Stage2::Phone, &Stage4::phoneBtnCallBack, {0.5f, 0}, {190, 430});
    wardrobe = createItem<Stage4>(Art::Wardrobe, &Stage4::wardrobeBtnCallBack, {0.5f, 0.5f}, {150, 720});
    door = createItem<Stage4>(Art::DoorClosed, &Stage4::doorBtnCallBack, {0.5f, 0.5f}, {510, 783});
    boo = createItem<Stage4>(Art::Talisman, &Stage4::booBtnCallBack, {0.5f, 0.5f}, {510, 1030});
    umbrella = createItem<Stage4>(kUmbrellaOut, &Stage4::umbrellaBtnCallBack, {0.5f, 0.5f}, {});
    doorGrip1 = pine::Sprite::create(Art::DoorGrip);
    doorGrip2 = pine::Sprite::create(Art::DoorGripTurned);
    monster = pine::Sprite::create(Art::Monster);
    son = pine::Sprite::create(KZAssets::Stage2::SonBack);
    if (!doorway || !motherFail || !openDoorSprite || !phone || !wardrobe || !door || !boo || !umbrella ||
        !doorGrip1 || !doorGrip2 || !monster || !son) {
        return false;
    }

    // The doorway has the same centre as the door, so it is what remains to be seen once the door
    // is hidden.
    doorway->setPosition(510, 783);
    addToRoom(doorway);
    motherFail->setPosition(510, 753);
    motherFail->setVisible(false);
    addToRoom(motherFail);
    openDoorSprite->setPosition(595, 767);
    openDoorSprite->setVisible(false);
    addToRoom(openDoorSprite);

    phone->setTag(kMonsterLoose);
    boo->setTag(kTalismanOnWall);
    pine::Size u = umbrella->getContentSize();
    // Placed by its size so that its unscaled right edge is at 720 and its lower edge at 598: a
    // width of 100 gives x 670. The scale of 0.9 then draws it in a little from those edges.
    umbrella->setPosition(720 - u.width / 2, u.height / 2 + 598);
    umbrella->setScale(0.9f);
    setObjectMenu({phone, wardrobe, door, boo, umbrella});

    float doorHeight = door->getContentSize().height;
    doorGrip1->setPosition(42, doorHeight / 2);
    // Both grips are children of the door, so hiding the door at the end of openDoor removes them
    // too.
    door->addChild(doorGrip1);
    doorGrip2->setPosition(38, doorHeight / 2 - 8);
    doorGrip2->setVisible(false);
    door->addChild(doorGrip2);

    monster->setPosition(153, 705);
    monster->setVisible(false);
    addToRoom(monster);
    son->setPosition(530, 760);
    son->setVisible(false);
    addToRoom(son, 10);
    return true;
}

void Stage4::umbrellaBtnCallBack(pine::Ref*) {
    KZUtils::playEffect(KZAssets::Sound::ItemGet);
    getItem(umbrella, kUmbrellaOut, 0.6f, 1.0f, kUmbrellaTag);
}

bool Stage4::talismanFallen() const { return boo->getTag() == kTalismanFallen; }

// The phone's tag holds the wardrobe's state, since the phone is the item whose tap depends on it.
bool Stage4::wardrobeSealed() const { return phone->getTag() == kWardrobeSealed; }

void Stage4::booBtnCallBack(pine::Ref*) {
    // Out of reach on the wall: the son jumps for it in vain and the door opens on the mother.
    if (!talismanFallen()) {
        if (beginFailure()) actionSonJumpFail();
        return;
    }
    KZUtils::playEffect(KZAssets::Sound::ItemGet);
    getItem(boo, Art::Talisman, 1.0f, 1.3f, kTalismanTag);
}

bool Stage4::dropHeldItem(pine::Sprite* item) {
    // Each target accepts one item, so both the place and the tag must match. Any other pairing
    // falls through to false.
    if (heldItemTouches(boo) && item->getTag() == kUmbrellaTag) {
        actionUmbrella();
        usedItem();
        // The buttons go off for the umbrella scene, about 3.5 s, until umbrellaActionCallBack2.
        // Sealing the wardrobe below is done at once and needs no such pause.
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

// The umbrella on the talisman: the son swings it (2.5 s) and the talisman falls to the left (1.0 s).
void Stage4::actionUmbrella() {
    KZStageAnimations::swingUmbrella(son, [this](pine::Node* node) { umbrellaActionCallBack(node); });
}

void Stage4::umbrellaActionCallBack(pine::Node* node) {
    // The -1 makes the talisman fall to the left; Stage2 passes 1 for its phone.
    KZStageAnimations::umbrellaKnocksDown(son, node, boo, -1, [this] { umbrellaActionCallBack2(); });
}

void Stage4::umbrellaActionCallBack2() {
    buttonEnable();
    // From here on a tap on the talisman picks it up instead of starting the failed jumps.
    boo->setTag(kTalismanFallen);
}

void Stage4::actionBoo() {
    KZUtils::playEffect(KZAssets::Sound::TreeAttack);
    // A tap on the wardrobe leads to failure, so it must stop taking taps once it is sealed.
    wardrobe->setEnabled(false);
    auto* seal = pine::Sprite::create(Art::Talisman);
    if (seal) {
        pine::Size s = wardrobe->getContentSize();
        seal->setRotation(45);
        seal->setPosition(s.width / 2, s.height / 2);
        // Added to the wardrobe itself, the seal is centred by the wardrobe's own size. If its
        // picture cannot be loaded, the tag below is still set and the stage can go on.
        wardrobe->addChild(seal);
    }
    phone->setTag(kWardrobeSealed);
}

void Stage4::phoneBtnCallBack(pine::Ref*) {
    phone->setEnabled(false);
    // The monster in the wardrobe beside the phone jumps out unless the wardrobe is sealed.
    if (!wardrobeSealed()) {
        if (beginFailure()) openWardrobe(false);
        return;
    }
    phone->setVisible(false);
    showStageClear();
}

void Stage4::wardrobeBtnCallBack(pine::Ref*) {
    KZUtils::playEffect(KZAssets::Sound::DrawerOpen);
    if (beginFailure()) openWardrobe(true);
}

void Stage4::openWardrobe(bool jumpSounds) {
    changeItemPicture(wardrobe, Art::WardrobeOpen);
    // One hop takes 0.5 s up and down on the spot and 0.3 s of rest. Without jump sounds the first
    // entry is null, so this relies on Sequence::create accepting null entries.
    auto* hop = pine::Sequence::create({
        jumpSounds ? pine::CallFunc::create([this] { wardrobeBtnCallBack2(); }) : nullptr,
        pine::JumpBy::create(0.5f, {0, 0}, 50, 1),
        pine::Delay::create(0.3f),
    });
    // The monster shows for 0.5 s and hops three times for 0.8 s each, so the overlay comes after
    // 0.5 + 2.4 = 2.9 s.
    monster->runAction(pine::Sequence::create({
        pine::Show::create(),
        pine::Delay::create(0.5f),
        pine::Repeat::create(hop, 3),
        pine::Hide::create(),
        pine::CallFunc::create([this] { monsterActionCallBack(); }),
    }));
}

void Stage4::wardrobeBtnCallBack2() { KZUtils::playEffect(KZAssets::Sound::Jump); }

void Stage4::monsterActionCallBack() { showStageFail(Art::Monster, 1.5f); }

void Stage4::actionSonJumpFail() {
    // The caller must already have passed beginFailure, as booBtnCallBack does; unlike the method
    // of this name in Stage2, this one does not ask.
    KZStageAnimations::sonJumpsInVain(son, [this] { actionSonJumpFail2(); }, [this] { sonJumpActionCallBack(); });
}

void Stage4::actionSonJumpFail2() { KZUtils::playEffect(KZAssets::Sound::Jump); }

void Stage4::sonJumpActionCallBack() {
    KZUtils::playEffect(KZAssets::Sound::DoorOpen);
    // Calls openDoor directly and not doorBtnCallBack, because beginFailure was already passed
    // when the talisman was tapped.
    openDoor();
}

void Stage4::doorBtnCallBack(pine::Ref*) {
    KZUtils::playEffect(KZAssets::Sound::DoorOpen);
    if (beginFailure()) openDoor();
}

void Stage4::openDoor() {
    doorGrip1->setVisible(false);
    doorGrip2->setVisible(true);
    // The turned grip is seen for 0.7 s before the door vanishes, and the mother then stays for
    // 1.3 s, so the overlay follows 2.0 s after the door starts to open.
    door->runAction(pine::Sequence::create({
        pine::Delay::create(0.7f),
        pine::Hide::create(),
        pine::CallFunc::create([this] { doorActionCallBack(); }),
    }));
}

void Stage4::doorActionCallBack() {
    openDoorSprite->setVisible(true);
    motherFail->setVisible(true);
    // The mother is hidden before the last step, which shows the same picture in the overlay.
    motherFail->runAction(pine::Sequence::create({
        pine::Delay::create(1.3f),
        pine::Hide::create(),
        pine::CallFunc::create([this] { doorActionCallBack2(); }),
    }));
}

void Stage4::doorActionCallBack2() { showStageFail(Art::MotherFail, 1.5f); }
