/*
 * Builds a room with two drawers, a ladder and a phone on a shelf, and plays out what each tap or
 * drop leads to. Tapping the ladder or the umbrella hands it to getItem, and a held item let go
 * over dropTarget reaches dropHeldItem, which starts the ladder or the umbrella scene. Those
 * scenes are timed actions on the son, each step starting the next through a callback. The phone's
 * tag joins the two halves: the umbrella scene changes it at its end, and phoneBtnCallBack reads
 * it to choose between failure and stage clear.
 */
#include "stages/Stage2.h"

#include "common/KZAssets.h"
#include "common/KZUtils.h"
#include "stages/framework/KZStageAnimations.h"
#include "engine/Actions.h"

namespace {
namespace Art = KZAssets::Stage2;
}  // namespace

Stage2::Stage2() : KZItemStage(2) {}

Stage2* Stage2::create() { return pine::makeNode<Stage2>(); }

pine::Scene* Stage2::createScene() { return createStageScene<Stage2>(); }

bool Stage2::init() {
    if (!KZItemStage::init()) return false;

    auto* shelf = pine::Sprite::create(Art::Shelf);
    fallenLadder = pine::Sprite::create(Art::LadderFallen);
    son = pine::Sprite::create(Art::SonBack);
    umbrellaInDrawer = pine::Sprite::create(Art::UmbrellaIn);
    drawer1 = createItem<Stage2>(KZAssets::Stage1::Drawer, &Stage2::drawer1BtnCallBack, {0, 0}, {480, 564});
    if (!shelf || !fallenLadder || !son || !umbrellaInDrawer || !drawer1) return false;
    // The check above comes first because the upper positions depend on drawer1's height. The
    // second drawer overlaps the first by 3: with a height of 100 it sits at 564 + 100 - 3 = 661,
    // and its open picture 35 lower at 626, the same step as from 564 to 529 for the first.
    float h = drawer1->getContentSize().height;
    drawer2 = createItem<Stage2>(KZAssets::Stage1::Drawer, &Stage2::drawer2BtnCallBack, {0, 0}, {480, 564 + h - 3});
    const char* open = KZAssets::Stage1::DrawerOpen;
    drawerOpen1 = createItem<Stage2>(open, &Stage2::drawerOpen1BtnCallBack, {0, 0}, {486, 529});
    drawerOpen2 = createItem<Stage2>(open, &Stage2::drawerOpen2BtnCallBack, {0, 0}, {486, 564 + h - 3 - 35});
    ladder = createItem<Stage2>(Art::Ladder, &Stage2::ladderBtnCallBack, {0, 0}, {30, 200});
    phone = createItem<Stage2>(Art::Phone, &Stage2::phoneBtnCallBack, {0.5f, 0}, {220, 926});
    if (!drawer2 || !drawerOpen1 || !drawerOpen2 || !ladder || !phone) return false;

    shelf->setPosition(220, 940);
    addToRoom(shelf);
    fallenLadder->setPosition(260, 706);
    fallenLadder->setVisible(false);
    addToRoom(fallenLadder);

    drawerOpen1->setVisible(false);
    drawerOpen2->setVisible(false);
    umbrellaInDrawer->setPosition(111, 114);
    // As a child of the open drawer the umbrella appears and disappears with it, and its position
    // is relative to that drawer, not to the room.
    drawerOpen2->addChild(umbrellaInDrawer);
    ladder->setRotation(-8);
    phone->setTag(kPhoneOnShelf);
    setObjectMenu({drawer1, drawer2, drawerOpen1, drawerOpen2, ladder, phone});

    son->setPosition(240, 566);
    son->setAnchorPoint({0.5f, 0});
    son->setVisible(false);
    addToRoom(son, 10);

    // Fully transparent, this area takes the drops meant for the shelf, so a held item need not
    // touch the shelf picture itself.
    dropTarget = pine::LayerColor::create({0, 0, 0, 0}, 230, 400);
    dropTarget->setPosition(110, 570);
    addChild(dropTarget, 2);
    return true;
}

bool Stage2::phoneOnFloor() const { return phone->getTag() == kPhoneOnFloor; }

// The sprite's visibility is the record of whether the umbrella was taken, so hiding it for
// another reason would count as taking it.
bool Stage2::umbrellaStillInDrawer() const { return umbrellaInDrawer->isVisible(); }

void Stage2::drawer1BtnCallBack(pine::Ref*) {
    KZUtils::playEffect(KZAssets::Sound::DrawerOpen);
    drawer1->setEnabled(false);
    drawerOpen1->setVisible(true);
}

void Stage2::drawer2BtnCallBack(pine::Ref*) {
    KZUtils::playEffect(KZAssets::Sound::DrawerOpen);
    drawer2->setEnabled(false);
    drawerOpen2->setVisible(true);
}

void Stage2::drawerOpen1BtnCallBack(pine::Ref*) {
    KZUtils::playEffect(KZAssets::Sound::DrawerOpen);
    drawerOpen1->setVisible(false);
    drawer1->setEnabled(true);
}

void Stage2::drawerOpen2BtnCallBack(pine::Ref*) {
    // The drawer stays open while the umbrella is in it; a tap takes the umbrella.
    if (umbrellaStillInDrawer()) {
        KZUtils::playEffect(KZAssets::Sound::ItemGet);
        getItem(umbrellaInDrawer, Art::UmbrellaOut, 0.6f, 1.0f, kUmbrellaTag);
        return;
    }
    KZUtils::playEffect(KZAssets::Sound::DrawerOpen);
    drawerOpen2->setVisible(false);
    drawer2->setEnabled(true);
}

void Stage2::ladderBtnCallBack(pine::Ref*) {
    KZUtils::playEffect(KZAssets::Sound::ItemGet);
    getItem(ladder, Art::Ladder, 0.6f, 1.0f, kLadderTag);
}

void Stage2::phoneBtnCallBack(pine::Ref*) {
    // Disabled before the branch, so a second tap cannot restart either outcome.
    phone->setEnabled(false);
    if (!phoneOnFloor()) {
        actionSonJumpFail();
        return;
    }
    KZUtils::playEffect(KZAssets::Sound::ItemGet);
    phone->setVisible(false);
    showStageClear();
}

bool Stage2::dropHeldItem(pine::Sprite* item) {
    if (!heldItemTouches(dropTarget)) return false;
    if (item->getTag() == kLadderTag) actionLadderFail();
    if (item->getTag() == kUmbrellaTag) actionUmbrella();
    // The item is used up and the buttons go off while the scene plays. After the umbrella,
    // umbrellaActionCallBack2 turns them on again; the ladder scene ends in the fail overlay
    // instead.
    usedItem();
    buttonDisable();
    return true;
}

// Jumping for the phone on the shelf: three jumps in vain (2.4 s), then the fail overlay.
void Stage2::actionSonJumpFail() {
    if (!beginFailure()) return;
    KZStageAnimations::sonJumpsInVain(son, [this] { actionSonJumpFail2(); }, [this] { sonJumpActionCallBack(); });
}

void Stage2::actionSonJumpFail2() { KZUtils::playEffect(KZAssets::Sound::Jump); }

void Stage2::sonJumpActionCallBack() { showStageFail(Art::SonBack, 1.5f); }

// The ladder against the shelf: the son climbs three steps (0.7 s each), the ladder
// falls with him (0.7 s), and 0.5 s later the fail overlay shows him fallen.
void Stage2::actionLadderFail() {
    if (!beginFailure()) return;
    // The menu item that was picked up serves again as the ladder at the shelf, upright instead of
    // tilted by -8, and disabled so that it cannot be taken a second time.
    ladder->setVisible(true);
    ladder->setRotation(0);
    ladder->setEnabled(false);
    ladder->setPosition(175, 570);
    // One step is 40 up in 0.4 s and a rest of 0.3 s. Three of them lift the son from y 566 to 686
    // in 2.1 s.
    auto* climb = pine::Sequence::create({pine::MoveBy::create(0.4f, {0, 40}), pine::Delay::create(0.3f)});
    son->runAction(pine::Sequence::create({
        pine::Show::create(),
        pine::Repeat::create(climb, 3),
        pine::CallFunc::create([this] { ladderActionCallBack(); }),
    }));
}

void Stage2::ladderActionCallBack() {
    KZUtils::playEffect(KZAssets::Sound::ManShouting);
    ladder->setVisible(false);
    fallenLadder->setVisible(true);
    // Turning and falling are separate actions so that they run at the same time. The fall of 120
    // undoes the three steps of 40 and must change along with them.
    son->runAction(pine::RotateBy::create(0.7f, 50));
    son->runAction(pine::Sequence::create({
        pine::MoveBy::create(0.7f, {0, -120}),
        pine::Delay::create(0.5f),
        pine::CallFunc::create([this] { ladderActionCallBack2(); }),
    }));
}

void Stage2::ladderActionCallBack2() {
    son->setVisible(false);
    // The overlay gets a new sprite with its own place and the same tilt of 50 that the son fell
    // with. A picture 300 high would be placed at y 300 / 2 + 70 = 220.
    auto* fallen = pine::Sprite::create(Art::SonBack);
    if (!fallen) return;
    fallen->setPosition(360, fallen->getContentSize().height / 2 + 70);
    fallen->setRotation(50);
    fallen->setScale(0);
    showStageFail(fallen, 1.5f);
}

// The umbrella on the shelf: the son swings it (2.5 s) and the phone falls to the floor (1.0 s).
void Stage2::actionUmbrella() {
    KZStageAnimations::swingUmbrella(son, [this](pine::Node* node) { umbrellaActionCallBack(node); });
}

void Stage2::umbrellaActionCallBack(pine::Node* node) {
    KZStageAnimations::umbrellaKnocksDown(son, node, phone, 1, [this] { umbrellaActionCallBack2(); });
}

void Stage2::umbrellaActionCallBack2() {
    buttonEnable();
    // Within reach now: the next tap on the phone clears the stage.
    phone->setTag(kPhoneOnFloor);
}
