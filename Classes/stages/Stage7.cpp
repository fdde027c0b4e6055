#include "stages/Stage7.h"

#include "common/KZAssets.h"
#include "common/KZUtils.h"
#include "env/KZRunState.h"
#include "stages/framework/KZStageAnimations.h"
#include "stages/stage8/Stage8.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"

namespace {
namespace Art = KZAssets::Stage7;
namespace Sound = KZAssets::Sound;

// Where each paper flies when the scissors land in the trash.
struct PaperFlight {
    float wait;
    pine::Vec2 by;
    float height;
};
constexpr PaperFlight kPapers[] = {
    {0, {-80, -80}, 90},     {0.1f, {60, -81}, 90},    {0.2f, {-60, -85}, 90},
    {0.15f, {-10, -89}, 100}, {0.11f, {30, -84}, 100}, {0.22f, {-20, -95}, 110},
};
}  // namespace

Stage7::Stage7() : KZItemStage(7) {}

Stage7* Stage7::create() { return pine::makeNode<Stage7>(); }

pine::Scene* Stage7::createScene() { return createStageScene<Stage7>(); }

bool Stage7::init() {
    if (!KZItemStage::init()) return false;

    phone = createItem<Stage7>(KZAssets::Stage2::Phone, &Stage7::phoneBtnCallBack, {0.5f, 0}, {550, 610});
    scissors = createItem<Stage7>(Art::Scissors, &Stage7::scissorsBtnCallBack, {0.5f, 0.5f}, {310, 400});
    remote = createItem<Stage7>(Art::Remote, &Stage7::remoteBtnCallBack, {0.5f, 0.5f}, {310, 400});
    tv = pine::Sprite::create(Art::TvOff);
    teddyBear = pine::Sprite::create(Art::TeddyBear);
    trash = pine::Sprite::create(Art::Trash);
    if (!phone || !scissors || !remote || !tv || !teddyBear || !trash) return false;

    phone->setVisible(false);
    phone->setEnabled(false);
    scissors->setVisible(false);
    scissors->setScale(0.7f);
    remote->setScale(0.7f);
    // The scissors come after the remote: once the remote is gone they lie on top.
    setObjectMenu({phone, remote, scissors}, 1);

    tv->setPosition(170, 670);
    addToRoom(tv);
    teddyBear->setPosition(550, 700);
    addToRoom(teddyBear);
    trash->setPosition(640, 300);
    addToRoom(trash);
    return true;
}

void Stage7::remoteBtnCallBack(pine::Ref* sender) {
    KZUtils::playEffect(Sound::ItemGet);
    getItem(static_cast<pine::Node*>(sender), Art::Remote, 1.0f, 1.0f, kRemoteTag);
    scissors->setVisible(true);
}

void Stage7::scissorsBtnCallBack(pine::Ref* sender) {
    KZUtils::playEffect(Sound::ItemGet);
    getItem(static_cast<pine::Node*>(sender), Art::Scissors, 1.0f, 1.0f, kScissorsTag);
}

bool Stage7::dropHeldItem(pine::Sprite* item) {
    int tag = item->getTag();
    if (tag == kRemoteTag && heldItemTouches(tv)) {
        usedItem();
        if (beginFailure()) actionTV();
        return true;
    }
    if (tag == kRemoteTag && heldItemTouches(trash)) {
        // The only way to empty the slot without failing: the stage stays playable.
        usedItem();
        trash->setTexture(Art::TrashFull);
        KZUtils::playEffect(Sound::TreeAttack);
        return true;
    }
    if (tag == kScissorsTag && heldItemTouches(teddyBear)) {
        actionTeddyBear();
        usedItem();
        buttonDisable();
        return true;
    }
    if (tag == kScissorsTag && heldItemTouches(trash)) {
        trash->setTexture(Art::Trash);
        KZUtils::playEffect(Sound::TreeAttack);
        usedItem();
        if (beginFailure()) actionTrash();
        return true;
    }
    return false;
}

// Timeline from the drop: 2.3 s of snipping, the bear opens and the phone shows;
// 0.6 s later it falls for 1.0 s and can be taken at 3.9 s.
void Stage7::actionTeddyBear() {
    soundId = KZUtils::playEffect(Sound::Scissors);
    auto* snipping = pine::Sprite::create(Art::Scissors);
    if (!snipping) return;
    snipping->setPosition(550, 550);
    snipping->setScale(0.7f);
    addToRoom(snipping, 20);
    snipping->runAction(pine::Sequence::create({
        pine::MoveBy::create(2.3f, {0, 100}),
        pine::CallFunc::create([this] { actionTeddyBearCallBack(); }),
        pine::Hide::create(),
    }));
    auto* snip = pine::Sequence::create({
        pine::RotateBy::create(0.15f, -20),
        pine::RotateBy::create(0.3f, 40),
        pine::RotateBy::create(0.15f, -20),
    });
    snipping->runAction(pine::Repeat::create(snip, 4));
}

void Stage7::actionTeddyBearCallBack() {
    KZUtils::stopEffect(soundId);
    teddyBear->setTexture(Art::TeddyBearOpen);
    phone->setVisible(true);
    // From (550, 610) the phone lands at (410, 310).
    phone->runAction(pine::Sequence::create({
        pine::Delay::create(0.6f),
        pine::CallFunc::create([this] {
            KZStageAnimations::fallAlong(phone, {{-140, -300}, {-100, -100}, {-120, -200}},
                                         [this] { actionTeddyBearCallBack2(); });
        }),
    }));
}

void Stage7::actionTeddyBearCallBack2() {
    buttonEnable();
    phone->setEnabled(true);
}

void Stage7::phoneBtnCallBack(pine::Ref*) {
    KZUtils::playEffect(Sound::ItemGet);
    phone->setEnabled(false);
    phone->setVisible(false);
    showStageClear();
}

// Timeline from the drop: the TV flickers with noise for 2.0 s, then a ghost comes
// out; at 2.3 s it screams and grows towards the player, at 4.6 s the fail overlay.
void Stage7::actionTV() {
    soundId = KZStageAnimations::tvNoise(tv, Art::TvFlicker1, Art::TvFlicker2, [this] { actionTVCallBack(); });
}

void Stage7::actionTVCallBack() {
    // The noise stops; the picture keeps flickering until the scene goes.
    KZUtils::stopEffect(soundId);
    auto* ghost = pine::Sprite::create(Art::Ghost);
    if (!ghost) return;
    ghost->setPosition(158, 664);
    ghost->setScale(0.267f);
    addToRoom(ghost, 50);
    ghost->runAction(pine::Sequence::create({
        pine::Delay::create(0.3f),
        pine::CallFunc::create([this] { actionTVCallBack3(); }),
        pine::EaseIn::create(pine::ScaleTo::create(0.3f, 1.4f), 2.0f),
        pine::Delay::create(2.0f),
        pine::Hide::create(),
        pine::CallFunc::create([this] { actionTVCallBack2(); }),
    }));
    ghost->runAction(pine::Sequence::create({
        pine::Delay::create(0.3f),
        pine::MoveTo::create(0.3f, {360, 640}),
    }));
}

void Stage7::actionTVCallBack3() {
    KZUtils::stopBackgroundMusic();
    KZUtils::playEffect(Sound::GirlShouting);
}

void Stage7::actionTVCallBack2() { showStageFail(Art::Ghost, 0.7f); }

// Timeline from the drop: papers fly out of the trash while the mother walks in
// from the left for 1.5 s; she stands 1.0 s, and at 2.5 s the fail overlay.
void Stage7::actionTrash() {
    for (const PaperFlight& flight : kPapers) {
        auto* paper = pine::Sprite::create(Art::Paper);
        if (!paper) return;
        paper->setPosition(640, 340);
        addToRoom(paper, 1);
        paper->runAction(pine::Sequence::create({
            flight.wait > 0 ? pine::Delay::create(flight.wait) : nullptr,
            pine::JumpBy::create(0.5f, flight.by, flight.height, 1),
            pine::FadeOut::create(0.5f),
        }));
    }
    auto* mother = pine::Sprite::create(Art::MotherFail);
    if (!mother) return;
    mother->setPosition(mother->getContentSize().width / 2, 360);
    addToRoom(mother, 30);
    mother->runAction(pine::Sequence::create({
        pine::MoveBy::create(1.5f, {200, 20}),
        pine::Delay::create(1.0f),
        pine::Hide::create(),
        pine::CallFunc::create([this] { actionTrashCallBack(); }),
    }));
}

void Stage7::actionTrashCallBack() { showStageFail(Art::MotherFail, 1.5f); }

void Stage7::showStageClear() {
    if (getClearLayer()) return;
    KZItemStage::showStageClear();
    StageClearLayer* clearLayer = getClearLayer();
    if (!clearLayer) return;
    clearLayer->getNextButton()->setVisible(false);

    auto* warning = pine::Label::createWithTTF("가.지.마", Art::WarningFont, 84, {}, pine::TextHAlign::Left,
                                               pine::TextVAlign::Top);
    if (warning) {
        warning->setTextColor({255, 0, 0, 255});
        warning->setPosition(572, 510);
        warning->setRotation(-15);
        warning->setOpacity(0);
        clearLayer->addChild(warning);
        warning->runAction(pine::Sequence::create({pine::Delay::create(1.5f), pine::FadeIn::create(1.0f)}));
    }

    auto* next = pine::MenuItemImage::create(KZAssets::StageFrame::NextNormal, KZAssets::StageFrame::NextSelected,
                                             [this](pine::Ref* sender) { nextBtnCallBack(sender); });
    if (!next) return;
    next->setPosition(435 + next->getContentSize().width / 2, 980);
    auto* menu = pine::Menu::create({next});
    menu->setPosition(0, 0);
    // In the overlay's content layer, so it fades in with the other buttons.
    clearLayer->getContentLayer()->addChild(menu);
}

// Timeline from the press: black screen and the ghost's sound; the ghost fades in
// from 1.5 s to 2.5 s, then fills the screen with its close-up; at 4.5 s Stage 8.
void Stage7::nextBtnCallBack(pine::Ref*) {
    KZUtils::playEffect(Sound::BtnClick);
    getClearLayer()->setVisible(false);
    auto* black = pine::LayerColor::create({0, 0, 0, 255}, winWidth, winHeight);
    addChild(black);
    KZUtils::stopBackgroundMusic();
    KZUtils::playEffect(Sound::GhostScreen);
    auto* ghost = pine::Sprite::create(Art::GhostScreen);
    if (!ghost) return;
    ghost->setPosition(winWidth / 2, winHeight / 2);
    ghost->setOpacity(0);
    black->addChild(ghost);
    ghost->runAction(pine::Sequence::create({
        pine::Delay::create(1.5f),
        pine::FadeIn::create(1.0f),
        pine::CallFuncN::create([this](pine::Node* node) { nextBtnCallBack2(node); }),
        pine::Delay::create(2.0f),
        pine::CallFunc::create([this] { nextBtnCallBack3(); }),
    }));
}

void Stage7::nextBtnCallBack2(pine::Node* node) {
    auto* ghost = static_cast<pine::Sprite*>(node);
    ghost->setTexture(Art::GhostCloseUp);
    // A new picture brings its own size: the close-up is stretched over the screen after it.
    ghost->setContentSize({winWidth, winHeight});
}

void Stage7::nextBtnCallBack3() {
    KZRunState::get().playingStage += 1;
    if (pine::Scene* scene = Stage8::createScene()) pine::Director::getInstance()->replaceScene(scene);
}
