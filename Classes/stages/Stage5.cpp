/*
 * Runs a room in which a random draw puts three tools behind jars and the player must bring the
 * right one to the gap beside the socket. init builds the room; tapping a jar reveals its tool,
 * tapping a tool picks it up, and dropHeldItem decides how the drop ends. Outcomes then play as
 * timed actions whose callbacks start the next step. The power state is held in the switch's
 * rotation and a tool's link to its jar in its tag, so neither can be reused for anything else.
 */
#include "stages/Stage5.h"

#include "stages/framework/KZStageAnimations.h"
#include "common/KZAssets.h"
#include "common/KZUtils.h"
#include "engine/Actions.h"

namespace {
namespace Art = KZAssets::Stage5;
namespace Sound = KZAssets::Sound;
constexpr int kObjectMenuZ = 1;
constexpr int kSkullZ = 1;
// Above the object menu (1) and below the explosion (20).
constexpr int kDriverTurnZ = 10;
const char* const kToolImages[3] = {Art::Screwdriver, Art::Gun, Art::Hammer};
// Indexed by jar number minus one: jar 2 stands at (660, 426).
const pine::Vec2 kJarPositions[3] = {{500, 356}, {660, 426}, {500, 236}};
// The jar (1 … 3) that hides the screwdriver, the gun and the hammer, for each draw.
constexpr int kToolJars[4][3] = {{1, 2, 3}, {2, 3, 1}, {3, 1, 2}, {1, 3, 2}};

// Two full turns about the horizontal axis, 1.0 s each.
pine::Action* twoTurns() {
    return pine::Sequence::create({pine::RotateX3DBy::create(1.0f, 360), pine::RotateX3DBy::create(1.0f, 360)});
}
}  // namespace

Stage5::Stage5() : KZItemStage(5) {}

Stage5* Stage5::create() { return pine::makeNode<Stage5>(); }

pine::Scene* Stage5::createScene() { return createStageScene<Stage5>(); }

bool Stage5::init() {
    if (!KZItemStage::init()) return false;

    phone = createItem<Stage5>(KZAssets::Stage2::Phone, &Stage5::phoneBtnCallBack, {0.5f, 0}, {360, 609});
    jars[0] = createItem<Stage5>(Art::Jar, &Stage5::pot1BtnCallBack, {0.5f, 0}, kJarPositions[0]);
    jars[1] = createItem<Stage5>(Art::Jar, &Stage5::pot2BtnCallBack, {0.5f, 0}, kJarPositions[1]);
    jars[2] = createItem<Stage5>(Art::Jar, &Stage5::pot3BtnCallBack, {0.5f, 0}, kJarPositions[2]);
    skullJar = createItem<Stage5>(Art::SkullJar, &Stage5::potSkullBtnCallBack, {0.5f, 0}, {630, 296});
    for (int i = 0; i < 3; ++i) {
        // The tools share the jars' bottom-centre anchor, so hideTools can line up their bases by
        // copying a jar's position over the one given here.
        tools[i] = createItem<Stage5>(kToolImages[i], &Stage5::itemBtnCallBack, {0.5f, 0}, {});
        // Checked inside the loop because the next lines already use the pointer; the other nodes
        // wait for the joint check below.
        if (!tools[i]) return false;
        tools[i]->setVisible(false);
        tools[i]->setScale(0.8f);
        // The name tells which tool this is ("2" is the gun), since the tag is taken by the number
        // of the jar.
        tools[i]->setName(std::to_string(i + 1));
    }
    powerSwitch = createItem<Stage5>(Art::PowerSwitch, &Stage5::elecBtnCallBack, {0, 0}, {403, 673});
    auto* computerOn = pine::Sprite::create(Art::ComputerOn);
    computerOff = pine::Sprite::create(Art::ComputerOff);
    auto* socket = pine::Sprite::create(Art::Socket);
    explosion = pine::Sprite::create(Art::Explosion);
    if (!phone || !jars[0] || !jars[1] || !jars[2] || !skullJar || !powerSwitch || !computerOn || !computerOff ||
        !socket || !explosion) {
        return false;
    }

    phone->setVisible(false);
    phone->setTag(0);
    // The tools come first, so the jars are drawn over them.
    setObjectMenu({tools[0], tools[1], tools[2], jars[0], jars[1], jars[2], skullJar, powerSwitch, phone},
                  kObjectMenuZ);

    // The draw picks a row of kToolJars, so it must stay within 0 … 3, and both jars and tools
    // must exist by now.
    hideTools(KZUtils::getArc4random(4));

    computerOn->setPosition(230, 650);
    addToRoom(computerOn, 1);
    // The off picture goes over computerOn, which is never hidden, so cutting the power only has
    // to show this one.
    computerOff->setPosition(218, 676);
    computerOff->setVisible(false);
    addToRoom(computerOff, 1);
    socket->setPosition(473, 709);
    addToRoom(socket);

    // Between the computer and the socket: x 320 … 420, y 609 … 839.
    hidingArea = pine::LayerColor::create({0, 0, 0, 0}, 100, 230);
    // Fully transparent: the layer is just the target that dropHeldItem tests the held item
    // against.
    hidingArea->setPosition(320, 609);
    addToRoom(hidingArea, 3);

    explosion->setPosition(370, 724);
    explosion->setVisible(false);
    explosion->setScale(0);
    addToRoom(explosion, 20);
    return true;
}

void Stage5::hideTools(int r) {
    for (int i = 0; i < 3; ++i) {
        // With r = 1 the row is {2, 3, 1}: the screwdriver goes to jar 2 at (660, 426), the gun to
        // jar 3 at (500, 236) and the hammer to jar 1 at (500, 356). Each row names every jar
        // once, so no jar is empty or hides two tools.
        int jar = kToolJars[r][i];
        tools[i]->setPosition(jars[jar - 1]->getPosition());
        tools[i]->setTag(jar);
    }
}

// Does not wait for the full 30 degrees, so the power already counts as off partway through the
// turn.
bool Stage5::powerOff() const { return powerSwitch->getRotation() != 0; }

// The jar shows its broken picture for good and gives way to what lies beneath.
void Stage5::breakJar(pine::MenuItemImage* jar) {
    KZUtils::playEffect(Sound::Broken);
    changeItemPicture(jar, Art::JarBroken);
    // The jar is drawn over its tool; left enabled, it would go on taking the taps meant for the
    // tool.
    jar->setEnabled(false);
}

void Stage5::breakToolJar(int number) {
    breakJar(jars[number - 1]);
    for (pine::MenuItemImage* tool : tools) {
        if (tool->getTag() == number) {
            tool->setVisible(true);
            return;
        }
    }
}

void Stage5::pot1BtnCallBack(pine::Ref*) { breakToolJar(1); }
void Stage5::pot2BtnCallBack(pine::Ref*) { breakToolJar(2); }
void Stage5::pot3BtnCallBack(pine::Ref*) { breakToolJar(3); }

// The skull hops off the left edge (4 hops, 90 high, 3.0 s), then the fail overlay.
void Stage5::potSkullBtnCallBack(pine::Ref*) {
    breakJar(skullJar);
    auto* skull = pine::Sprite::create(Art::Skull);
    // If beginFailure refuses, no skull hops, though the jar has already been broken.
    if (!beginFailure() || !skull) return;
    skull->setPosition(skullJar->getPosition());
    skull->setAnchorPoint({0.5f, 0});
    skull->setScale(0.7f);
    addToRoom(skull, kSkullZ);
    // The skull's x is its centre, so minus half its width lies beyond the left edge. The width is
    // unscaled: a picture 100 wide goes to x −50 and, at scale 0.7, covers −85 … −15.
    float offLeft = -skull->getContentSize().width / 2;
    skull->runAction(pine::Sequence::create({
        pine::JumpTo::create(3.0f, {offLeft, skull->getPositionY()}, 90, 4),
        pine::CallFunc::create([this] { skullActionCallBack(); }),
    }));
}

void Stage5::skullActionCallBack() { showStageFail(Art::SonScared, 1.5f); }

void Stage5::itemBtnCallBack(pine::Ref* sender) {
    KZUtils::playEffect(Sound::ItemGet);
    auto* tool = static_cast<pine::Node*>(sender);
    const int heldTags[3] = {kDriverTag, kGunTag, kHammerTag};
    for (int i = 0; i < 3; ++i) {
        // Name "2" matches at i = 1 and hands over the gun's picture with kGunTag, the tag
        // dropHeldItem later reads.
        if (tool->getName() == std::to_string(i + 1)) getItem(tool, kToolImages[i], 1.0f, 1.0f, heldTags[i]);
    }
}

// The power goes off once and for all; the room stays playable while the switch turns.
void Stage5::elecBtnCallBack(pine::Ref*) {
    KZUtils::playEffect(Sound::TreeAttack);
    // RotateBy is relative, so each further tap would add another 30 degrees.
    powerSwitch->setEnabled(false);
    powerSwitch->runAction(pine::RotateBy::create(0.5f, 30));
    computerOff->setVisible(true);
}

bool Stage5::dropHeldItem(pine::Sprite* item) {
    if (!heldItemTouches(hidingArea)) return false;
    // The gun and the hammer share the else branch, and the item is used up whichever way the drop
    // ends.
    if (item->getTag() == kDriverTag) {
        actionDriver();
    } else {
        actionBobm();
    }
    usedItem();
    // Keeps the room's buttons locked while the action plays; when the screwdriver succeeds,
    // driverActionCallBack3 unlocks them.
    buttonDisable();
    return true;
}

// 0.0 s the screwdriver turns twice at (500, 600); 2.0 s twice more at (500, 760);
// 4.0 s the phone falls out; 5.0 s the room is live again.
void Stage5::actionDriver() {
    // The power is checked once, at the drop: while it is on, the screwdriver ends like the wrong
    // tools.
    if (!powerOff()) {
        actionBobm();
        return;
    }
    auto* driver = pine::Sprite::create(Art::ScrewdriverTurning);
    if (!driver) return;
    driver->setName("driver");
    driver->setPosition(500, 600);
    addToRoom(driver, kDriverTurnZ);
    driver->runAction(pine::Sequence::create({
        twoTurns(),
        pine::CallFuncN::create([this](pine::Node* node) { driverActionCallBack(node); }),
    }));
}

void Stage5::driverActionCallBack(pine::Node* node) {
    // The same sprite is moved up by 160 for its second pair of turns, and is hidden afterwards
    // rather than removed.
    node->setPosition(500, 760);
    node->runAction(pine::Sequence::create({
        twoTurns(),
        pine::Hide::create(),
        pine::CallFunc::create([this] { driverActionCallBack2(); }),
    }));
}

// From (x, y) the phone drops to (x − 50, y − 300): from (360, 609) it lands at (310, 309).
void Stage5::driverActionCallBack2() {
    phone->setVisible(true);
    // The buttons are enabled again in the callback, so the phone cannot be taken in mid-fall.
    KZStageAnimations::fallAlong(phone, {{-50, -300}, {100, -100}, {70, -200}}, [this] { driverActionCallBack3(); });
}

void Stage5::driverActionCallBack3() { buttonEnable(); }

// 0.3 s the explosion grows, 1.0 s it fades; at 1.3 s the fail overlay.
void Stage5::actionBobm() {
    // Asked before anything shows, so a refused failure brings neither explosion nor overlay.
    if (!beginFailure()) return;
    KZUtils::playEffect(Sound::Pop);
    explosion->setVisible(true);
    explosion->runAction(pine::Sequence::create({
        pine::ScaleTo::create(0.3f, 1.0f),
        pine::FadeOut::create(1.0f),
        pine::CallFunc::create([this] { elecFailCallBack(); }),
    }));
}

void Stage5::elecFailCallBack() { showStageFail(Art::SonShocked, 1.5f); }

void Stage5::phoneBtnCallBack(pine::Ref*) {
    KZUtils::playEffect(Sound::ItemGet);
    // Disabled before the clear, so a second tap cannot trigger it again.
    phone->setEnabled(false);
    phone->setVisible(false);
    showStageClear();
}
