/*
 * Plays a room in which the player puts the jar's lid on a blanket, lifts the blanket, slides a
 * mat aside and takes the phone beneath. init disables the mat and the phone, and each is enabled
 * only by the step before it; tags on the blanket and the phone record the progress. Opening the
 * left curtain, or lifting the blanket before the lid is on it, goes through beginFailure and a
 * timed scare to the fail overlay.
 */
#include "stages/Stage6.h"

#include "common/KZAssets.h"
#include "common/KZUtils.h"
#include "engine/Actions.h"
#include "engine/Label.h"

namespace {
namespace Art = KZAssets::Stage6;
namespace Sound = KZAssets::Sound;
constexpr int kPlacedLidZ = 40;
constexpr int kGhostAttackZ = 30;

// The room's timed start: `node` shows `seconds` after the stage scene starts.
void showAfter(pine::Node* node, float seconds) {
    // Hidden at once so that the node is not seen before its delay is over. Show changes
    // visibility only; whether the node takes taps is set separately.
    node->setVisible(false);
    node->runAction(pine::Sequence::create({pine::Delay::create(seconds), pine::Show::create()}));
}
}  // namespace

Stage6::Stage6() : KZItemStage(6) {}

Stage6* Stage6::create() { return pine::makeNode<Stage6>(); }

pine::Scene* Stage6::createScene() { return createStageScene<Stage6>(); }

bool Stage6::init() {
    if (!KZItemStage::init()) return false;

    auto* window = pine::Sprite::create(Art::Window);
    motherInWindow = pine::Sprite::create(Art::MotherInWindow);
    auto* sign = pine::Label::createWithTTF("위험", KZAssets::Font::Brush, 60, {}, pine::TextHAlign::Left,
                                            pine::TextVAlign::Top);
    auto* jar = pine::Sprite::create(Art::Jar);
    phone = createItem<Stage6>(KZAssets::Stage2::Phone, &Stage6::phoneBtnCallBack, {0.5f, 0}, {240, 410});
    mat = createItem<Stage6>(Art::Mat, &Stage6::blanketMatBtnCallBack, {0.5f, 0.5f}, {190, 413});
    // A menu item rather than a sprite, so that it can take a place in the object menu's order,
    // beneath the blanket.
    ghost = pine::MenuItemImage::create(Art::Ghost, Art::Ghost);
    fleeingGhost = pine::Sprite::create(Art::GhostFleeing);
    // Each curtain is anchored at its outer edge, x 294 for the left and 647 for the right, so
    // shrinking its width uncovers the middle of the window.
    auto* leftCurtain = createItem<Stage6>(Art::CurtainLeft, &Stage6::curtainBtnCallBack, {0, 0.5f}, {294, 856});
    auto* rightCurtain = createItem<Stage6>(Art::CurtainRight, &Stage6::curtainBtnCallBack, {1, 0.5f}, {647, 856});
    auto* lid = createItem<Stage6>(Art::JarLid, &Stage6::potCorverBtnCallBack, {0.5f, 0.5f}, {531, 420});
    blanket = createItem<Stage6>(Art::Blanket, &Stage6::blanketBtnCallBack, {0.5f, 0}, {190, 204});
    if (!window || !motherInWindow || !sign || !jar || !phone || !mat || !ghost || !fleeingGhost || !leftCurtain ||
        !rightCurtain || !lid || !blanket) {
        return false;
    }

    window->setPosition(470, 850);
    addToRoom(window);
    // The mother and the sign are children of the window, so their positions are measured within
    // it and not in the room.
    motherInWindow->setPosition(100, 95);
    window->addChild(motherInWindow);
    showAfter(motherInWindow, 1.7f);
    sign->setTextColor({255, 0, 0, 255});
    sign->setPosition(280, window->getContentSize().height / 2);
    sign->setRotation(-30);
    window->addChild(sign);
    showAfter(sign, 2.0f);

    jar->setPosition(530, 330);
    addToRoom(jar);

    // Stays disabled until the mat has finished sliding, even though the phone is shown after 1.8
    // s.
    phone->setEnabled(false);
    phone->setTag(kPhoneUnderMat);
    showAfter(phone, 1.8f);
    // Enabled only when the blanket is lifted with the lid on it.
    mat->setEnabled(false);
    // The phone comes first, so the mat is drawn over it.
    auto* matMenu = pine::Menu::create({phone, mat});
    matMenu->setPosition(0, 0);
    addToRoom(matMenu);

    // The ghost by the blanket only shows; it never takes a tap.
    ghost->setPosition(190, 380);
    ghost->setEnabled(false);
    ghost->setScale(0.3f);
    showAfter(ghost, 1.8f);
    fleeingGhost->setPosition(190, 390);
    fleeingGhost->setVisible(false);
    addToRoom(fleeingGhost);

    leftCurtain->setTag(kLeftCurtainTag);
    rightCurtain->setTag(kRightCurtainTag);
    // blanketBtnCallBack decides by this tag alone whether lifting the blanket fails.
    blanket->setTag(kGhostUnderBlanket);
    setObjectMenu({leftCurtain, rightCurtain, ghost, lid, blanket});
    return true;
}

bool Stage6::ghostUnderBlanket() const { return blanket->getTag() == kGhostUnderBlanket; }

bool Stage6::matSlidAside() const { return phone->getTag() == kMatSlidAside; }

// A curtain opens towards its outer edge; behind the left one the mother sees the
// player, and 1.5 s later the attempt fails.
void Stage6::curtainBtnCallBack(pine::Ref* sender) {
    KZUtils::playEffect(Sound::Curtain);
    auto* curtain = static_cast<pine::MenuItemImage*>(sender);
    curtain->setEnabled(false);
    // Only the width shrinks: a left curtain 200 wide covers x 294 … 494 and ends at 294 … 354.
    curtain->runAction(pine::ScaleTo::create(0.5f, 0.3f, 1.0f));
    // The tag is tested first, so the right curtain returns without ever calling beginFailure.
    if (curtain->getTag() != kLeftCurtainTag || !beginFailure()) return;
    motherInWindow->runAction(pine::Sequence::create({
        pine::Delay::create(1.5f),
        pine::CallFunc::create([this] { curtainActionCallBack(); }),
        pine::Hide::create(),
    }));
}

void Stage6::curtainActionCallBack() {
    stageFail(Art::MotherFail, 1.5f);
    motherInWindow->setVisible(false);
}

void Stage6::potCorverBtnCallBack(pine::Ref* sender) {
    KZUtils::playEffect(Sound::ItemGet);
    getItem(static_cast<pine::Node*>(sender), Art::JarLid, 1.0f, 1.0f, kLidTag);
}

// The lid on the blanket is no animation to wait for: the room stays live.
bool Stage6::dropHeldItem(pine::Sprite* item) {
    // Both conditions must hold; any other drop is reported as not handled and changes nothing
    // here.
    if (!heldItemTouches(blanket) || item->getTag() != kLidTag) return false;
    actionPotCover();
    usedItem();
    return true;
}

// The lid stays on the blanket; the ghost drifts off the right edge over 5.0 s,
// bobbing up and down for good.
void Stage6::actionPotCover() {
    KZUtils::playEffect(Sound::TreeAttack);
    placedLid = pine::Sprite::create(Art::JarLid);
    // Without the picture the step still counts: the ghost flees all the same, and
    // blanketBtnCallBack tests placedLid before hiding it.
    if (placedLid) {
        placedLid->setPosition(180, 370);
        addToRoom(placedLid, kPlacedLidZ);
    }
    fleeingGhost->setVisible(true);
    fleeingGhost->setScale(0.7f);
    // Uses the unscaled width, so the ghost ends well clear: 200 wide gives x 820, and at scale
    // 0.7 its left side is then at 750.
    float offRight = 720 + fleeingGhost->getContentSize().width / 2;
    // Aims at the ghost's present height, so this move changes x only and leaves y to the bobbing
    // that runs beside it.
    fleeingGhost->runAction(pine::MoveTo::create(5.0f, {offRight, fleeingGhost->getPositionY()}));
    // The steps add up to zero (30 − 60 + 30) every 1.2 s, so the bobbing never carries the ghost
    // up or down for good.
    fleeingGhost->runAction(pine::RepeatForever::create(pine::Sequence::create({
        pine::MoveBy::create(0.3f, {0, 30}),
        pine::MoveBy::create(0.6f, {0, -60}),
        pine::MoveBy::create(0.3f, {0, 30}),
    })));
    // From here on ghostUnderBlanket is false, which turns the next tap on the blanket from a
    // failure into progress.
    blanket->setTag(kLidOnBlanket);
}

void Stage6::blanketBtnCallBack(pine::Ref*) {
    KZUtils::playEffect(Sound::TreeAttack);
    blanket->setEnabled(false);
    changeItemPicture(blanket, Art::BlanketLifted);
    blanket->setPosition(168, 204);
    if (!ghostUnderBlanket()) {
        // This is the still ghost by the blanket, a separate node from the one that fled, so it
        // has to be hidden here along with the lid.
        ghost->setVisible(false);
        if (placedLid) placedLid->setVisible(false);
        mat->setEnabled(true);
        return;
    }
    // 0.6 s the ghost rises, 0.9 s it fills the screen, 2.9 s the fail overlay.
    if (!beginFailure()) return;
    // Comes after beginFailure, so a refused failure leaves the music playing.
    KZUtils::stopBackgroundMusic();
    // The hide follows the callback, by which time the attacking sprite has taken over the ghost's
    // place.
    ghost->runAction(pine::Sequence::create({
        pine::Delay::create(0.6f),
        pine::CallFunc::create([this] { ghostActionCallBack(); }),
        pine::Hide::create(),
    }));
}

void Stage6::ghostActionCallBack() {
    KZUtils::playEffect(Sound::GirlShouting);
    auto* attack = pine::Sprite::create(Art::Ghost);
    if (!attack) return;
    // Same place and same scale (0.3) as the ghost by the blanket, so the switch between the two
    // does not show.
    attack->setPosition(ghost->getPosition());
    attack->setScale(0.3f);
    addToRoom(attack, kGhostAttackZ);
    attack->runAction(pine::Sequence::create({
        pine::EaseIn::create(pine::ScaleTo::create(0.3f, 1.4f), 2.0f),
        pine::Delay::create(2.0f),
        pine::Hide::create(),
        pine::CallFunc::create([this] { ghostActionCallBack2(); }),
    }));
    // Runs beside the sequence above and lasts as long as the growth, so the ghost arrives at
    // (360, 640) just as it reaches scale 1.4.
    attack->runAction(pine::MoveTo::create(0.3f, {360, 640}));
}

void Stage6::ghostActionCallBack2() { stageFail(Art::Ghost, 0.7f); }

void Stage6::blanketMatBtnCallBack(pine::Ref*) {
    KZUtils::playEffect(Sound::TreeAttack);
    // The mat slides from x 190 to 90, and only the callback at the end of that second makes the
    // phone available.
    mat->runAction(pine::Sequence::create({
        pine::MoveBy::create(1.0f, {-100, 0}),
        pine::CallFunc::create([this] { blanketMatActionBtnCallBack(); }),
    }));
    // MoveBy is relative, so a second tap would push the mat another 100 to the left.
    mat->setEnabled(false);
}

void Stage6::blanketMatActionBtnCallBack() {
    // The tag and the enabling belong together: phoneBtnCallBack ignores a tap unless the tag says
    // the mat is aside.
    phone->setTag(kMatSlidAside);
    phone->setEnabled(true);
}

void Stage6::phoneBtnCallBack(pine::Ref*) {
    KZUtils::playEffect(Sound::ItemGet);
    // Disabled first, so one tap leads to at most one clear.
    phone->setEnabled(false);
    if (!matSlidAside()) return;
    phone->setVisible(false);
    showStageClear();
}

void Stage6::stageFail(const std::string& image, float scale) { showStageFail(image, scale); }
