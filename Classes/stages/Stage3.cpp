/*
 * Sets up a sofa scene in which the phone can be taken once the remote has been used on the TV.
 * Dropping the remote starts two chains at once, one on the TV and one on the mother's eye; the
 * eye's chain leads to her leaving, marks the phone as free and turns the buttons on again.
 * Tapping the phone earlier runs the same blink but ends in the fail overlay. Both endings swap
 * the two blanket pictures, and both use motherFail, as a picture or as a timer.
 */
#include "stages/Stage3.h"

#include "common/KZAssets.h"
#include "common/KZUtils.h"
#include "engine/Actions.h"

namespace {
namespace Art = KZAssets::Stage3;
}  // namespace

Stage3::Stage3() : KZItemStage(3) {}

Stage3* Stage3::create() { return pine::makeNode<Stage3>(); }

pine::Scene* Stage3::createScene() { return createStageScene<Stage3>(); }

bool Stage3::init() {
    if (!KZItemStage::init()) return false;

    blanket1 = pine::Sprite::create(Art::Blanket);
    eye = pine::Sprite::create(Art::MotherEye);
    blanket2 = pine::Sprite::create(Art::BlanketEmpty);
    tv = pine::Sprite::create(Art::TvOff);
    phone = createItem<Stage3>(KZAssets::Stage2::Phone, &Stage3::phoneBtnCallBack, {0.5f, 0}, {70, 390});
    remote = createItem<Stage3>(Art::Remote, &Stage3::remoteBtnCallBack, {0.5f, 0.5f},
                                {400, 400});
    motherFail = pine::Sprite::create(Art::MotherFail);
    motherSuccess = pine::Sprite::create(Art::MotherSuccess);
    if (!blanket1 || !eye || !blanket2 || !tv || !phone || !remote || !motherFail || !motherSuccess) return false;

    // Both blanket pictures share this spot, so showing one and hiding the other looks like the
    // mother getting up. The x value puts the left edge of blanket1 at 50: a width of 300 gives
    // 200.
    pine::Vec2 sofa{blanket1->getContentSize().width / 2 + 50, 400};
    blanket1->setPosition(sofa);
    addToRoom(blanket1);
    eye->setPosition(141, 266);
    eye->setVisible(false);
    // The eye belongs to blanket1, so it is placed relative to that picture and goes out of sight
    // with it.
    blanket1->addChild(eye);
    blanket2->setPosition(sofa);
    blanket2->setVisible(false);
    addToRoom(blanket2);
    tv->setPosition(564, 650);
    addToRoom(tv);

    phone->setTag(kMotherOnSofa);
    setObjectMenu({phone, remote});

    motherFail->setPosition(300, 400);
    motherFail->setVisible(false);
    addToRoom(motherFail);
    motherSuccess->setPosition(300, 400);
    motherSuccess->setVisible(false);
    addToRoom(motherSuccess);
    return true;
}

// The mother's state is kept in the phone's tag, which successActionCallBack6 sets.
bool Stage3::motherGone() const { return phone->getTag() == kMotherGone; }

void Stage3::remoteBtnCallBack(pine::Ref* sender) {
    KZUtils::playEffect(KZAssets::Sound::ItemGet);
    getItem(static_cast<pine::Node*>(sender), Art::RemoteHeld, 0.9f, 1.0f, kRemoteTag);
}

bool Stage3::dropHeldItem(pine::Sprite* item) {
    if (!heldItemTouches(tv)) return false;
    if (item->getTag() == kRemoteTag) successAction();
    usedItem();
    // The buttons stay off until successActionCallBack6, so the phone cannot be tapped while the
    // mother is waking: 2.5 s of blinking and 1.0 s of waiting, 3.5 s in all.
    buttonDisable();
    return true;
}

void Stage3::blinkEye(std::function<void()> then) {
    // The eye is open for 1.0, 0.15, 0.7 and 0.1 s with gaps of 0.15, 0.2 and 0.2 s, which adds up
    // to 2.5 s. It ends hidden before the callback runs, so a change here also shifts both the
    // success and the failure scene.
    eye->runAction(pine::Sequence::create({
        pine::Show::create(), pine::Delay::create(1.0f),  pine::Hide::create(), pine::Delay::create(0.15f),
        pine::Show::create(), pine::Delay::create(0.15f), pine::Hide::create(), pine::Delay::create(0.2f),
        pine::Show::create(), pine::Delay::create(0.7f),  pine::Hide::create(), pine::Delay::create(0.2f),
        pine::Show::create(), pine::Delay::create(0.1f),  pine::Hide::create(),
        pine::CallFunc::create(std::move(then)),
    }));
}

void Stage3::flickerTV(const char* image, std::function<void()> next) {
    tv->setTexture(image);
    // The picture changes at once and the delay comes after it. Four calls in a row therefore show
    // their pictures at 0, 0.3, 0.6 and 0.9 s, and the last callback comes at 1.2 s.
    tv->runAction(pine::Sequence::create({pine::Delay::create(0.3f), pine::CallFunc::create(std::move(next))}));
}

// The remote on the TV: the TV flickers on (1.2 s) while the mother's eye blinks (2.5 s);
// she gets up, and 1.0 s later walks off to the right, leaving the phone free.
void Stage3::successAction() {
    // The sound's id is kept so that successActionCallBack4 can stop this sound when the flicker
    // ends.
    tvSoundId = KZUtils::playEffect(KZAssets::Sound::Tv);
    flickerTV(Art::TvFlicker1, [this] { successActionCallBack(); });
    blinkEye([this] { successActionCallBack5(); });
}

void Stage3::successActionCallBack() {
    flickerTV(Art::TvFlicker2, [this] { successActionCallBack2(); });
}

void Stage3::successActionCallBack2() {
    flickerTV(Art::TvFlicker1, [this] { successActionCallBack3(); });
}

void Stage3::successActionCallBack3() {
    flickerTV(Art::TvFlicker2, [this] { successActionCallBack4(); });
}

void Stage3::successActionCallBack4() {
    KZUtils::stopEffect(tvSoundId);
    tv->setTexture(Art::TvOn);
}

void Stage3::successActionCallBack5() {
    blanket1->setVisible(false);
    blanket2->setVisible(true);
    motherSuccess->setVisible(true);
    // The timer runs on the hidden failure picture so the leaving mother stays in view.
    motherFail->runAction(pine::Sequence::create({
        pine::Delay::create(1.0f),
        pine::Hide::create(),
        pine::CallFunc::create([this] { successActionCallBack6(); }),
    }));
}

void Stage3::successActionCallBack6() {
    // The phone is free as soon as she starts walking, not when her 2 s walk from x 300 to 500 is
    // over.
    motherSuccess->runAction(pine::MoveBy::create(2.0f, {200, 0}));
    phone->setTag(kMotherGone);
    buttonEnable();
}

void Stage3::phoneBtnCallBack(pine::Ref*) {
    KZUtils::playEffect(KZAssets::Sound::ItemGet);
    phone->setEnabled(false);
    if (!motherGone()) {
        // The failure scene starts only if beginFailure agrees; the phone has already been
        // disabled by then.
        if (beginFailure()) failAction();
        return;
    }
    phone->setVisible(false);
    showStageClear();
}

// The phone taken under her nose: her eye blinks (2.5 s), she sits up, and 1.5 s later
// the fail overlay shows her.
void Stage3::failAction() { blinkEye([this] { failActionCallBack(); }); }

void Stage3::failActionCallBack() {
    blanket1->setVisible(false);
    blanket2->setVisible(true);
    motherFail->setVisible(true);
    // Here motherFail is really on show. It is hidden before the overlay brings up the same
    // picture, 2.5 + 1.5 = 4.0 s after the tap.
    motherFail->runAction(pine::Sequence::create({
        pine::Delay::create(1.5f),
        pine::Hide::create(),
        pine::CallFunc::create([this] { failActionCallBack2(); }),
    }));
}

void Stage3::failActionCallBack2() { showStageFail(Art::MotherFail, 1.5f); }
