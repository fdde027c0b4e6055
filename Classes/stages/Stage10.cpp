/*
 * Runs a puzzle in which rain water grows a bean, the bean drives off a ghost, and the mother then
 * brings the phone. Opening both curtains releases the heavy rain, dropHeldItem decides what the
 * dragged cup or bean does where it is let go, and the tap handlers cover the rest. Progress is
 * kept in node tags: waterings on the plant, portions taken on the heavy rain, and the state of
 * each curtain and of the ghost. Longer scenes run as chains of timed actions, each ending in the
 * callback that starts the next. Both ways to fail must first get a yes from beginFailure.
 */
#include "stages/Stage10.h"

#include "common/KZAssets.h"
#include "common/KZUtils.h"
#include "stages/framework/KZStageAnimations.h"
#include "engine/Actions.h"

namespace {
namespace Art = KZAssets::Stage10;
// Where the held cup is put back after a fill, or after a pour that does not cost the player the
// cup.
const pine::Vec2 kSlot{360, 86};
// The ghost before the water shows it: there, and tappable, but practically invisible.
constexpr uint8_t kGhostHiddenOpacity = 3;
}  // namespace

Stage10::Stage10() : KZItemStage(10) {}

Stage10* Stage10::create() { return pine::makeNode<Stage10>(); }

pine::Scene* Stage10::createScene() { return createStageScene<Stage10>(); }

bool Stage10::init() {
    if (!KZItemStage::init()) return false;

    auto* window = pine::Sprite::create(KZAssets::Stage6::Window);
    motherWithPhone = pine::Sprite::create(Art::MotherWithPhone);
    motherTurned = pine::Sprite::create(Art::MotherTurned);
    phoneInHand = pine::Sprite::create(KZAssets::Stage2::Phone);
    phone = createItem<Stage10>(KZAssets::Stage2::Phone, &Stage10::phoneBtnCallBack, {0.5f, 0.5f}, {475, 390});
    cup = createItem<Stage10>(Art::Cup[0], &Stage10::cupBtnCallBack, {0.5f, 0.5f}, {620, 250});
    curtainLeft = createItem<Stage10>(KZAssets::Stage6::CurtainLeft, &Stage10::curtainBtnCallBack, {0, 0.5f},
                                      {64, 806});
    curtainRight = createItem<Stage10>(KZAssets::Stage6::CurtainRight, &Stage10::curtainBtnCallBack, {1, 0.5f},
                                       {417, 806});
    beanPlant = createItem<Stage10>(Art::BeanPlant, &Stage10::bean2BtnCallBack, {0, 0}, {70, 224});
    ghost = createItem<Stage10>(Art::Ghost, &Stage10::ghostBtnCallBack, {0.5f, 0.5f}, {500, 550});
    beanPot = pine::Sprite::create(Art::BeanPot);
    pouringWater = pine::Sprite::create(Art::PouringWater);
    rain = pine::Sprite::create(Art::Rain1);
    rainDrops = pine::Sprite::create(Art::RainDrops);
    heavyRain = pine::Sprite::create(Art::HeavyRain);
    ghostWater = pine::Sprite::create(Art::GhostWater);
    // Everything is made first and checked once, so the set-up below can use each node without a
    // test of its own.
    if (!window || !motherWithPhone || !motherTurned || !phoneInHand || !phone || !cup || !curtainLeft ||
        !curtainRight || !beanPlant || !ghost || !beanPot || !pouringWater || !rain || !rainDrops || !heavyRain ||
        !ghostWater) {
        return false;
    }

    window->setPosition(240, 800);
    addToRoom(window);
    // She waits beyond the right edge; her walk ends at (470, 300), where the turned
    // mother stands and where the phone in her hand meets the phone item.
    motherWithPhone->setAnchorPoint({0, 0});
    motherWithPhone->setPosition(720, 300);
    motherWithPhone->setVisible(false);
    addToRoom(motherWithPhone);
    motherTurned->setAnchorPoint({0, 0});
    motherTurned->setPosition(470, 300);
    motherTurned->setVisible(false);
    motherTurned->setOpacity(0);
    motherTurned->setCascadeOpacityEnabled(true);
    addToRoom(motherTurned);
    // In her own coordinates, so the phone travels with her as she walks.
    phoneInHand->setPosition(5, 90);
    phoneInHand->setRotation(-10);
    motherWithPhone->addChild(phoneInHand);

    phone->setTag(0);
    phone->setVisible(false);
    phone->setRotation(-10);
    cup->setTag(0);
    cup->setScale(0.7f);
    curtainLeft->setTag(kCurtainClosed);
    curtainRight->setTag(kCurtainClosed);
    beanPlant->setTag(0);
    // Starts at nothing, so the first watering can grow it out of the pot; disabled until it can
    // be picked or has drowned.
    beanPlant->setScale(0);
    beanPlant->setVisible(false);
    beanPlant->setEnabled(false);
    ghost->setTag(kGhostUntouched);
    ghost->setOpacity(kGhostHiddenOpacity);
    setObjectMenu({phone, cup, curtainLeft, curtainRight, beanPlant, ghost});

    beanPot->setPosition(70, 230);
    addToRoom(beanPot);
    // Anchored at its foot, so the pour shrinks downwards when its height is scaled to 0.
    pouringWater->setAnchorPoint({0.5f, 0});
    pouringWater->setPosition(70, 210);
    pouringWater->setVisible(false);
    addToRoom(pouringWater);
    rain->setPosition(240, 685);
    addToRoom(rain, 1);
    rain->runAction(pine::RepeatForever::create(pine::FrameAnimation::create({Art::Rain1, Art::Rain2}, 0.08f)));
    rainDrops->setPosition(240, 595);
    addToRoom(rainDrops, 1);
    heavyRain->setPosition(234, 590);
    // Counts the portions already caught; dropHeldItem stops filling the cup at kRainPortions.
    heavyRain->setTag(0);
    heavyRain->setVisible(false);
    addToRoom(heavyRain, 1);
    pine::Size g = ghost->getContentSize();
    ghostWater->setPosition(g.width / 2, g.height / 2);
    ghostWater->setVisible(false);
    // As a child of the ghost it stays centred on it and disappears when the ghost is hidden.
    ghost->addChild(ghostWater);
    return true;
}

bool Stage10::curtainOpen(const pine::Node* curtain) const { return curtain->getTag() == kCurtainOpen; }

// A watering count equal to kWateredTooOften; from then on the plant takes no more water and a tap
// on it fails the stage.
bool Stage10::plantDrowned() const { return beanPlant->getTag() == kWateredTooOften; }

bool Stage10::ghostWet() const { return ghost->getTag() == kGhostWet; }

void Stage10::cupBtnCallBack(pine::Ref* sender) {
    KZUtils::playEffect(KZAssets::Sound::ItemGet);
    // The tag given here is how dropHeldItem tells the cup from the bean.
    getItem(static_cast<pine::Node*>(sender), Art::Cup[0], 0.9f, 1, kCupTag);
}

void Stage10::curtainBtnCallBack(pine::Ref* sender) {
    KZUtils::playEffect(KZAssets::Sound::Curtain);
    auto* curtain = static_cast<pine::MenuItemImage*>(sender);
    // Each curtain opens once and cannot be closed again.
    curtain->setEnabled(false);
    // Gathered towards its anchored edge.
    curtain->runAction(pine::ScaleTo::create(0.5f, 0.3f, 1));
    // Tagged at once, not when the movement ends, so whichever curtain is tapped second finds both
    // open. The rain then changes after 0.3 s, while that curtain is still on its 0.5 s way.
    curtain->setTag(kCurtainOpen);
    if (curtainOpen(curtainLeft) && curtainOpen(curtainRight)) {
        rain->runAction(pine::Sequence::create({
            pine::Delay::create(0.3f),
            pine::CallFunc::create([this] { curtainActionCallBack(); }),
        }));
    }
}

// Both curtains open: the rain outside turns heavy and can be caught.
void Stage10::curtainActionCallBack() {
    // Ends the light rain's endless frame change, which would otherwise keep putting its own
    // pictures back over the heavy rain.
    rain->stopAllActions();
    rain->setTexture(Art::HeavyRain1);
    rain->runAction(
        pine::RepeatForever::create(pine::FrameAnimation::create({Art::HeavyRain1, Art::HeavyRain2}, 0.07f)));
    rainDrops->setVisible(false);
    // dropHeldItem checks this visibility, so no water can be caught before both curtains are
    // open.
    heavyRain->setVisible(true);
}

void Stage10::bean2BtnCallBack(pine::Ref* sender) {
    // The plant is enabled only when ripe or drowned, so a tap that is not on a drowned plant
    // picks the bean.
    if (plantDrowned()) {
        // The drowned plant is a trap: the mother comes for the noise.
        KZUtils::playEffect(KZAssets::Sound::TreeAttack);
        // A refusal means the attempt is already over, and the mother must not walk in on top of
        // that ending.
        if (!beginFailure()) return;
        addToRoom(KZStageAnimations::motherWalksIn(250, 2.5f, 1.1f, [this] { motherActionCallBack(); }));
        return;
    }
    KZUtils::playEffect(KZAssets::Sound::ItemGet);
    getItem(static_cast<pine::Node*>(sender), Art::Bean, 1, 1, kBeanTag);
}

void Stage10::motherActionCallBack() { showStageFail(KZAssets::Stage8::MotherFail, 1.5f); }

void Stage10::showWaterLevel() {
    // The level is the index of the picture. It stays in step with the water because fillCup can
    // add no more than kRainPortions in all and waterBean runs only when some is left.
    if (pine::Sprite* held = getHeldItem()) held->setTexture(Art::Cup[waterLevel]);
}

// Tries the rain, the plant, the dry ghost and the wet ghost in that order; the first match takes
// the drop, and false tells the caller that nothing here wanted the item.
bool Stage10::dropHeldItem(pine::Sprite* item) {
    int tag = item->getTag();
    if (heavyRain->getTag() != kRainPortions && heavyRain->isVisible() && tag != kBeanTag &&
        heldItemTouches(heavyRain)) {
        fillCup();
        return true;
    }
    // The first watering hides the pot and shows the plant, so testing both lets every pour land,
    // before and after sprouting.
    bool onPot = beanPot->isVisible() && heldItemTouches(beanPot);
    bool onPlant = beanPlant->isVisible() && heldItemTouches(beanPlant);
    if (waterLevel != 0 && !plantDrowned() && tag == kCupTag && (onPot || onPlant)) {
        waterBean();
        return true;
    }
    // Needs at least one portion still in the cup, so water spent on the bean is missing here.
    if (ghost->getTag() == kGhostUntouched && waterLevel >= 1 && tag == kCupTag && heldItemTouches(ghost)) {
        wetGhost();
        return true;
    }
    if (ghostWet() && tag == kBeanTag && heldItemTouches(ghost)) {
        banishGhost();
        return true;
    }
    return false;
}

void Stage10::fillCup() {
    KZUtils::playEffect(KZAssets::Sound::Water);
    getHeldItem()->setPosition(kSlot);
    // The level is what the cup holds now, the tag what the rain has given in all: after one fill
    // and one pour they are 0 and 1. Poured water therefore never comes back.
    ++waterLevel;
    heavyRain->setTag(heavyRain->getTag() + 1);
    showWaterLevel();
}

// One portion on the bean: it sprouts (0.3), grows and can be picked (1), or drowns.
void Stage10::waterBean() {
    KZUtils::playEffect(KZAssets::Sound::Water2);
    --waterLevel;
    showWaterLevel();
    // The tag is the number of waterings so far, so a plant at 0 is on its first one here.
    int waterings = beanPlant->getTag() + 1;
    beanPlant->setTag(waterings);
    if (waterings == 1) {
        beanPot->setVisible(false);
        beanPlant->setVisible(true);
        beanPlant->runAction(pine::ScaleTo::create(1.0f, 0.3f));
        getHeldItem()->setPosition(kSlot);
    } else if (waterings == kWateredToPick) {
        beanPlant->runAction(pine::ScaleTo::create(1.0f, 1));
        beanPlant->setEnabled(true);
        getHeldItem()->setPosition(kSlot);
    } else {
        // One pour past ripe spoils the plant. It stays tappable so that touching it springs the
        // trap, and the cup is used up instead of going back to the slot.
        changeItemPicture(beanPlant, Art::BeanPlantDrowned);
        beanPlant->setEnabled(true);
        beanPlant->runAction(pine::ScaleTo::create(1.0f, 0.8f));
        usedItem();
    }
    // The last pour left the picture faded out and flat, or may still be running; without this
    // reset the next one would not be seen.
    pouringWater->setOpacity(255);
    pouringWater->setScale(1);
    pouringWater->stopAllActions();
    pouringWater->runAction(pine::Sequence::create({
        pine::Show::create(),
        pine::Spawn::create({pine::FadeOut::create(1.0f), pine::ScaleTo::create(1.0f, 1, 0)}),
        pine::Hide::create(),
    }));
}

// The water left in the cup shows the ghost, which attacks 4 s later unless the bean
// drives it away first, or the attempt has ended meanwhile (a tap on it has begun the
// same attack, and the item panel's done button gives nothing back).
void Stage10::wetGhost() {
    KZUtils::playEffect(KZAssets::Sound::Water);
    usedItem();
    // No longer untouched, so a second cup is refused and the bean is accepted from now on.
    ghost->setTag(kGhostWet);
    ghost->runAction(pine::FadeIn::create(1.0f));
    // This fade doubles as the attack timer: stopping the actions of ghostWater calls the attack
    // off.
    ghostWater->runAction(pine::Sequence::create({
        pine::Show::create(),
        pine::FadeOut::create(4.0f),
        pine::CallFunc::create([this] {
            if (beginFailure()) ghostActionCallBack();
        }),
        pine::Hide::create(),
    }));
}

// The bean on the wet ghost: it fades (1 s), then the mother walks in with the phone (2 s).
void Stage10::banishGhost() {
    KZUtils::playEffect(KZAssets::Sound::TreeAttack);
    usedItem();
    // The buttons stay off for the whole scene, 1 s of fading and 2 s of walking, until
    // ghostWaterActionCallBack2 turns them on.
    buttonDisable();
    // Cancels the 4 s timer set by wetGhost; left running, it would start the attack during the
    // mother's walk.
    ghostWater->stopAllActions();
    ghostWater->runAction(pine::FadeOut::create(1.0f));
    // The bean may come within the first second, while the fade-in is still running against this
    // fade-out.
    ghost->stopAllActions();
    ghost->runAction(pine::Sequence::create({
        pine::FadeOut::create(1.0f),
        pine::CallFunc::create([this] { ghostWaterActionCallBack(); }),
    }));
}

void Stage10::ghostWaterActionCallBack() {
    // Faded out is not gone: hidden and disabled, no tap where it stood can bring it back.
    ghost->setVisible(false);
    ghost->setEnabled(false);
    motherWithPhone->setVisible(true);
    motherWithPhone->runAction(pine::Sequence::create({
        pine::MoveBy::create(2.0f, {-250, 0}),
        pine::CallFunc::create([this] { ghostWaterActionCallBack2(); }),
    }));
}

void Stage10::ghostWaterActionCallBack2() {
    buttonEnable();
    // The drawn phone gives way to the tappable one in the same place: 470 + 5 and 300 + 90 make
    // (475, 390), with the same tilt.
    phoneInHand->setVisible(false);
    phone->setVisible(true);
}

// The phone snatched from her hand: she turns (1 s), her words pop up (0.4 s) and
// stay 2 s before the clear.
void Stage10::phoneBtnCallBack(pine::Ref*) {
    KZUtils::playEffect(KZAssets::Sound::ItemGet);
    phone->setEnabled(false);
    buttonDisable();
    phone->setVisible(false);
    motherTurned->setVisible(true);
    // She fades out while her turned picture fades in at the same spot, so the two blend over 1 s.
    motherWithPhone->runAction(pine::FadeOut::create(1.0f));
    motherTurned->runAction(pine::Sequence::create({
        pine::FadeIn::create(1.0f),
        pine::CallFunc::create([this] { mother2ActionCallBack(); }),
    }));
    KZUtils::stopBackgroundMusic();
    KZUtils::playEffect(KZAssets::Sound::GhostFadeIn);
}

void Stage10::mother2ActionCallBack() {
    auto* talk = pine::Sprite::create(Art::Talk);
    // A missing speech picture costs only the words; the stage is still cleared.
    if (!talk) {
        mother2ActionCallBack2();
        return;
    }
    pine::Size m = motherTurned->getContentSize();
    talk->setAnchorPoint({0.5f, 0});
    // Relative to the turned mother: 30 right of her middle and 10 above her head.
    talk->setPosition(m.width / 2 + 30, m.height + 10);
    talk->setScale(0);
    talk->setTag(0);
    motherTurned->addChild(talk);
    talk->runAction(pine::Sequence::create({
        pine::ScaleTo::create(0.2f, 1),
        pine::EaseIn::create(pine::ScaleTo::create(0.2f, 1), 2),
        pine::Delay::create(2.0f),
        pine::CallFunc::create([this] { mother2ActionCallBack2(); }),
    }));
}

void Stage10::mother2ActionCallBack2() { showStageClear(); }

// Works on the dry, nearly invisible ghost as well as on the wet one. If the timer has already
// begun the failure, the tap stops at beginFailure and no second attack starts.
void Stage10::ghostBtnCallBack(pine::Ref*) {
    KZUtils::playEffect(KZAssets::Sound::TreeAttack);
    if (!beginFailure()) return;
    ghost->runAction(pine::Sequence::create({
        pine::FadeIn::create(1.0f),
        pine::CallFunc::create([this] { ghostActionCallBack(); }),
        pine::Hide::create(),
    }));
}

// The ghost attacks, its failure begun by the tap or the timer: it leaps to the middle
// four times its size (0.2 s), waits 0.5 s and jumps in place for 3 s before the fail overlay.
void Stage10::ghostActionCallBack() {
    // The attack is played by a separate sprite that starts where the ghost stood, so the ghost
    // itself is hidden first.
    ghost->setVisible(false);
    auto* attacker = pine::Sprite::create(Art::GhostAttacking);
    // Without the picture the leap is skipped, but the failure already begun must still reach its
    // overlay.
    if (!attacker) {
        ghostActionCallBack2();
        return;
    }
    attacker->setPosition(ghost->getPosition());
    addToRoom(attacker, 1);
    // The steps add up to 0.2 + 0.5 + 3 = 3.7 s before the overlay, with four jumps of 0.75 s
    // each, 60 high.
    attacker->runAction(pine::Sequence::create({
        pine::Spawn::create({pine::MoveTo::create(0.2f, {360, 640}), pine::ScaleTo::create(0.2f, 4)}),
        pine::Delay::create(0.5f),
        pine::JumpBy::create(3.0f, {0, 0}, 60, 4),
        pine::CallFunc::create([this] { ghostActionCallBack2(); }),
        pine::Hide::create(),
    }));
}

void Stage10::ghostActionCallBack2() { showStageFail(Art::GhostAttacking, 1.5f); }
