#include "stages/stage8/Stage8Room.h"

#include <algorithm>

#include "common/KZAssets.h"
#include "common/KZUtils.h"
#include "stages/framework/KZStageAnimations.h"
#include "engine/Actions.h"

namespace {
namespace Art = KZAssets::Stage8;
namespace Sound = KZAssets::Sound;

// The speech bubble is the figure's child with this tag.
constexpr int kBubbleTag = 0;
// The alarm overlay's tag counts its warning sounds up to this.
constexpr int kAlarmWarnings = 3;
constexpr int kSafeTapsToFail = 30;
const char* const kVolumeDownKey = "scheduleBGVolumeDown";

// The figure leans back 15° and comes upright again: 2.2 s.
pine::ActionInterval* sway() {
    return pine::Sequence::create({
        pine::EaseOut::create(pine::RotateBy::create(1.1f, -15), 2.0f),
        pine::Delay::create(0.1f),
        pine::EaseIn::create(pine::RotateBy::create(0.5f, 15), 2.0f),
        pine::Delay::create(0.5f),
    });
}

// Every picture of the room could be loaded.
template <typename T>
bool allMade(std::initializer_list<T*> nodes) {
    return std::all_of(nodes.begin(), nodes.end(), [](T* n) { return n != nullptr; });
}
}  // namespace

Stage8Room::Stage8Room() : KZItemStage(8) {}

void Stage8Room::layerInit2() {
    auto* room = pine::Layer::create();
    auto* figure = pine::Sprite::create(Art::Saw);
    auto* bubble = pine::Sprite::create(Art::Talk);
    auto* screen = pine::Sprite::create(Art::TvOff);
    auto* sign = pine::Sprite::create(Art::Warning);
    if (!allMade<pine::Node>({room, figure, bubble, screen, sign})) return;
    auto* safeItem = createItem<Stage8Room>(Art::Safe, &Stage8Room::safeBtnCallBack, {0.5f, 0}, {});
    auto* phoneItem =
        createItem<Stage8Room>(KZAssets::Stage2::Phone, &Stage8Room::phoneBtnCallBack, {0.5f, 0.5f}, {150, 430});
    auto* batItem = createItem<Stage8Room>(Art::Bat, &Stage8Room::batBtnCallBack, {0.5f, 0.5f}, {300, 440});
    auto* clipItem = createItem<Stage8Room>(Art::Clip, &Stage8Room::clipBtnCallBack, {0.5f, 0.5f}, {370, 440});
    auto* ssItem = createItem<Stage8Room>(Art::Ss, &Stage8Room::ssBtnCallBack, {0.5f, 0.5f}, {470, 440});
    auto* keyItem = createItem<Stage8Room>(Art::Key, &Stage8Room::keyBtnCallBack, {0.5f, 0.5f}, {570, 940});
    auto* key2Item = createItem<Stage8Room>(Art::Key2, &Stage8Room::keyBtnCallBack2, {0.5f, 0.5f}, {406, 704});
    auto* ballItem = createItem<Stage8Room>(Art::Ball, &Stage8Room::ballBtnCallBack, {0.5f, 0.5f}, {660, 550});
    if (!allMade<pine::MenuItemImage>({safeItem, phoneItem, batItem, clipItem, ssItem, keyItem, key2Item, ballItem})) {
        return;
    }

    sawRoomLayer = room;
    sawRoomLayer->setCascadeOpacityEnabled(true);
    sawRoomLayer->setOpacity(0);
    addToRoom(sawRoomLayer, 0);

    saw = figure;
    pine::Size s = saw->getContentSize();
    saw->setAnchorPoint({0, 0});
    saw->setPosition(-s.width, 200);  // just outside the left edge
    sawRoomLayer->addChild(saw);
    bubble->setAnchorPoint({0.5f, 0});
    bubble->setPosition(s.width / 2, s.height + 10);
    bubble->setScale(0);
    saw->addChild(bubble, 0, kBubbleTag);

    tv = screen;
    tv->setPosition(410, 710);
    sawRoomLayer->addChild(tv);
    sawRoomLayer->runAction(pine::Sequence::create({pine::Delay::create(0.5f), pine::FadeIn::create(0.5f)}));

    safe = safeItem;
    safeHome = {720 - safe->getContentSize().width / 2 - 20, 188};
    safe->setPosition(safeHome);
    auto* safeMenu = pine::Menu::create({safe});
    safeMenu->setPosition(0, 0);
    sawRoomLayer->addChild(safeMenu, 2);

    phone = phoneItem;
    phone->setVisible(false);
    phone->setTag(kPhoneInFigure);

    warning = sign;
    warning->setPosition(570, 940);
    sawRoomLayer->addChild(warning);

    bat = batItem;
    bat->setScale(0.6f);
    bat->setTag(kBatUnused);
    clip = clipItem;
    clip->setScale(0.6f);
    ss = ssItem;
    ss->setScale(0.6f);
    key = keyItem;
    key->setScale(0.6f);
    key->setVisible(false);
    key2 = key2Item;
    key2->setScale(0.5f);
    key2->setVisible(false);
    ball = ballItem;
    ball->setScale(0.7f);
    ball->setRotation(20);
    auto* roomMenu = pine::Menu::create({phone, bat, clip, ss, key, key2, ball});
    roomMenu->setPosition(0, 0);
    sawRoomLayer->addChild(roomMenu);

    // Nothing answers until the figure has arrived.
    buttonDisable();
}

// Timeline from the start: the figure walks in for 3 s (its laugh at 1 s) and stands
// 0.5 s; at 3.5 s the music, the bubble and the buttons; at 3.9 s the TV flickers on
// with its noise for 2 s.
void Stage8Room::layer2Start() {
    if (!saw) return;
    saw->runAction(pine::Sequence::create({
        pine::MoveTo::create(3.0f, {20, 220}),
        pine::Delay::create(0.5f),
        pine::CallFunc::create([this] { sawActionCallBack(); }),
    }));
    saw->runAction(pine::Sequence::create({
        pine::Delay::create(1.0f),
        pine::CallFunc::create([this] { sawActionSoundCall(); }),
    }));
}

void Stage8Room::sawActionSoundCall() { KZUtils::playEffect(Sound::Stage8SawSmile); }

void Stage8Room::sawActionCallBack() {
    KZUtils::playBackgroundMusic(Sound::Stage8SawOst, true);
    if (pine::Node* bubble = saw->getChildByTag(kBubbleTag)) {
        // The second scale finds the bubble at full size already: a 0.2 s pause.
        bubble->runAction(pine::Sequence::create({
            pine::ScaleTo::create(0.2f, 1.0f),
            pine::EaseIn::create(pine::ScaleTo::create(0.2f, 1.0f), 2.0f),
            pine::CallFunc::create([this] { sawActionCallBack2(); }),
        }));
    }
    buttonEnable();
}

void Stage8Room::sawActionCallBack2() {
    tvSoundHandle = KZStageAnimations::tvNoise(tv, Art::TvFlicker1, Art::TvFlicker2, [this] { tvActionCallBack(); });
}

void Stage8Room::tvActionCallBack() {
    KZUtils::stopEffect(tvSoundHandle);
    tv->stopAllActions();
    tv->setTexture(Art::TvOn);
}

void Stage8Room::shakeSafe() {
    safe->stopAllActions();
    safe->setPosition(safeHome);
    safe->runAction(pine::Sequence::create({
        pine::RotateTo::create(0.08f, -3),
        pine::RotateTo::create(0.08f, 3),
        pine::RotateTo::create(0.08f, -3),
        pine::RotateTo::create(0.04f, 0),
    }));
    KZUtils::playEffect(Sound::Stage8Safe);
}

void Stage8Room::safeBtnCallBack(pine::Ref*) {
    shakeSafe();
    // Never reset within an attempt: the thirtieth tap brings the mother.
    if (++safeTapCount != kSafeTapsToFail) return;
    if (beginFailure()) showFailSafe();
}

void Stage8Room::pickUp(pine::MenuItemImage* item, const char* image, float scaleInSlot, int tag) {
    KZUtils::playEffect(Sound::ItemGet);
    getItem(item, image, scaleInSlot, 1.0f, tag);
}

void Stage8Room::batBtnCallBack(pine::Ref*) { pickUp(bat, Art::Bat, 0.7f, kBatTag); }
void Stage8Room::clipBtnCallBack(pine::Ref*) { pickUp(clip, Art::Clip, 0.78f, kClipTag); }
void Stage8Room::ssBtnCallBack(pine::Ref*) { pickUp(ss, Art::Ss, 0.65f, kSsTag); }
void Stage8Room::keyBtnCallBack(pine::Ref*) { pickUp(key, Art::Key, 1.0f, kKeyTag); }
void Stage8Room::keyBtnCallBack2(pine::Ref*) { pickUp(key2, Art::Key2, 1.0f, kKeyTag); }
void Stage8Room::ballBtnCallBack(pine::Ref*) { pickUp(ball, Art::Ball, 1.0f, kBallTag); }

bool Stage8Room::phoneLanded() const { return phone->getTag() == kPhoneLanded; }

bool Stage8Room::batUsedOnSign() const { return bat->getTag() == kBatUsedOnSign; }

bool Stage8Room::holdsKey() const { return getHeldItem() && getHeldItem()->getTag() == kKeyTag; }

bool Stage8Room::dropHeldItem(pine::Sprite* item) {
    int tag = item->getTag();
    // The safe first: an item over the safe and the figure at once fails at the safe.
    if (heldItemTouches(safe)) {
        // Before the item goes: a key in the hand spares the sign.
        if (beginFailure()) showFailSafe();
        usedItem();
        return true;
    }
    if (heldItemTouches(saw)) {
        bool hit = tag == kBatTag || tag == kBallTag;
        bool wrong = tag == kClipTag || tag == kSsTag;
        if (!hit && !wrong) return false;  // the keys go back to the slot
        KZUtils::playEffect(Sound::TreeAttack);
        usedItem();
        if (hit) {
            buttonDisable();
            actionStageClear();
        } else if (beginFailure()) {
            showFailSAW();
        }
        return true;
    }
    if (!batUsedOnSign() && tag == kBatTag && heldItemTouches(warning)) {
        usedItem();
        buttonDisable();
        actionWarningBat();
        return true;
    }
    // Hidden items keep their boxes: the shot fires from wherever the other one lay.
    if (tag == kBatTag && heldItemTouches(ball)) {
        shootBall(ball);
        return true;
    }
    if (tag == kBallTag && heldItemTouches(bat)) {
        shootBall(bat);
        return true;
    }
    return false;
}

// The ball flies into the TV for 0.5 s while the stage stays playable; the TV breaks
// and the second key falls out of it for 1.5 s.
void Stage8Room::shootBall(pine::MenuItemImage* hit) {
    KZUtils::playEffect(Sound::TreeAttack);
    hit->setVisible(false);
    auto* flying = pine::Sprite::create(Art::Ball);
    if (flying) {
        flying->setPosition(hit->getPosition());
        flying->setScale(0.7f);
        sawRoomLayer->addChild(flying, 10);
        pine::Vec2 screen = tv->getPosition();
        flying->runAction(pine::Sequence::create({
            pine::Spawn::create({
                pine::MoveTo::create(0.5f, {screen.x - 4, screen.y - 6}),
                pine::ScaleTo::create(0.5f, 0.5f),
                pine::RotateBy::create(0.5f, 360),
            }),
            pine::CallFunc::create([this] { ballActionCallBack(); }),
        }));
    }
    usedItem();
}

void Stage8Room::ballActionCallBack() {
    KZUtils::playEffect(Sound::TreeAttack);
    KZUtils::stopEffect(tvSoundHandle);
    tv->stopAllActions();
    tv->setTexture(Art::TvBroken);
    key2->setVisible(true);
    KZStageAnimations::fallAlong(key2, {{-110, -430}, {-80, -100}, {-90, -200}}, nullptr, 1.5f);
}

// Timeline from the drop: the son swings the bat for 2.5 s, smashes the sign and is
// gone; the bat lies at his feet and the key falls for 1.5 s, then the stage plays on.
void Stage8Room::actionWarningBat() {
    auto* son = pine::Sprite::create(Art::SonBack);
    if (!son) return;
    son->setPosition(620, 566);
    son->setAnchorPoint({0.5f, 0});
    sawRoomLayer->addChild(son, 10);
    KZStageAnimations::swingOverHead(son, Art::Bat, {40, 174}, -10, 8,
                                     [this, son](pine::Node*) { actionWarningBatCallBack(son); });
}

void Stage8Room::actionWarningBatCallBack(pine::Node* son) {
    KZUtils::playEffect(Sound::TreeAttack);
    bat->setTag(kBatUsedOnSign);
    son->setVisible(false);
    warning->setTexture(Art::WarningSmashed);
    bat->setVisible(true);
    bat->setPosition(620, 540);
    key->setVisible(true);
    KZStageAnimations::fallAlong(key, {{-150, -630}, {-100, -100}, {-140, -200}},
                                 [this] { actionWarningBatCallBack2(); }, 1.5f);
}

void Stage8Room::actionWarningBatCallBack2() { buttonEnable(); }

void Stage8Room::actionStageClear() {
    ++sawHitCount;
    if (sawHitCount == 1) {
        saw->runAction(pine::Sequence::create({
            sway(),
            pine::CallFunc::create([this] { actionStageClearCallBack2(); }),
        }));
        return;
    }
    // Tipping over: the phone drops out for 1 s and can be taken then.
    saw->runAction(pine::EaseOut::create(pine::RotateBy::create(2.0f, -45), 2.0f));
    saw->runAction(pine::EaseOut::create(pine::MoveBy::create(1.0f, {-200, 200}), 2.0f));
    phone->setVisible(true);
    KZStageAnimations::fallAlong(phone, {{50, -100}, {30, -50}, {40, -70}}, [this] { actionStageClearCallBack(); });
}

void Stage8Room::actionStageClearCallBack() {
    buttonEnable();
    phone->setTag(kPhoneLanded);
}

void Stage8Room::actionStageClearCallBack2() { buttonEnable(); }

void Stage8Room::phoneBtnCallBack(pine::Ref*) {
    KZUtils::playEffect(Sound::ItemGet);
    phone->setEnabled(false);
    if (!phoneLanded()) return;
    phone->setVisible(false);
    showStageClear();
}

void Stage8Room::showStageClear() {
    if (getClearLayer()) return;
    KZItemStage::showStageClear();
    // Only a clear that shows fades the music: a refused one (the attempt has ended) leaves it.
    if (getClearLayer()) fadeMusicOut();
}

// Timeline: the safe shakes, a red alarm flashes three times (2 s each) with a warning
// at 0, 1.1 and 2.2 s, the music fades out over 1 s, the mother walks in from the
// right for 3 s and stands 1 s; at 4 s the fail overlay.
void Stage8Room::showFailSafe() {
    shakeSafe();
    // A key in the hand leaves the sign as it is.
    if (!holdsKey()) {
        warning->setTexture(Art::WarningAlarm);
    }
    alarm = pine::LayerColor::create({255, 0, 0, 130}, winWidth, winHeight);
    sawRoomLayer->addChild(alarm);
    alarm->setOpacity(0);
    alarm->setTag(0);
    auto* flash = pine::Sequence::create({
        pine::FadeTo::create(0.5f, 80),
        pine::FadeTo::create(0.5f, 0),
        pine::Delay::create(1.0f),
    });
    alarm->runAction(pine::Sequence::create({pine::Repeat::create(flash, 3), pine::Hide::create()}));
    showFailSafe2();
    fadeMusicOut();

    auto* mother = pine::Sprite::create(Art::MotherFail);
    if (!mother) return;
    mother->setAnchorPoint({0, 0.5f});
    mother->setPosition(720, 550);
    sawRoomLayer->addChild(mother);
    mother->runAction(pine::Sequence::create({
        pine::MoveBy::create(3.0f, {-400, 0}),
        pine::Delay::create(1.0f),
        pine::Hide::create(),
        pine::CallFunc::create([this] { motherActionCallBack(); }),
    }));
}

void Stage8Room::showFailSafe2() {
    if (alarm->getTag() == kAlarmWarnings) return;
    KZUtils::playEffect(Sound::Warning);
    alarm->runAction(pine::Sequence::create({
        pine::Delay::create(1.1f),
        pine::CallFunc::create([this] { showFailSafe2(); }),
    }));
    alarm->setTag(alarm->getTag() + 1);
}

void Stage8Room::motherActionCallBack() { showStageFail(Art::MotherFail, 1.5f); }

// Timeline from the drop: the figure sways for 2.2 s, laughs, and the screen goes
// black with its close-up for 2.5 s; at 4.7 s the fail overlay.
void Stage8Room::showFailSAW() {
    saw->runAction(pine::Sequence::create({
        sway(),
        pine::CallFunc::create([this] { showFailSAWCallBAck(); }),
    }));
}

void Stage8Room::showFailSAWCallBAck() {
    KZUtils::playEffect(Sound::Stage8SawSmile);
    fadeMusicOut();
    auto* curtain = pine::LayerColor::create({0, 0, 0, 255}, winWidth, winHeight);
    sawRoomLayer->addChild(curtain, 1900);
    if (auto* closeUp = pine::Sprite::create(Art::SawCloseUp)) {
        closeUp->setPosition(winWidth / 2, winHeight / 2);
        curtain->addChild(closeUp);
    }
    curtain->runAction(pine::Sequence::create({
        pine::Delay::create(2.5f),
        pine::Hide::create(),
        pine::CallFunc::create([this] { showFailSAWCallBAck2(); }),
    }));
}

void Stage8Room::showFailSAWCallBAck2() { showStageFail(Art::SawCloseUp, 0.5f); }

void Stage8Room::fadeMusicOut() {
    schedule([this](float dt) { scheduleBGVolumeDown(dt); }, 0.1f, kVolumeDownKey);
}

void Stage8Room::scheduleBGVolumeDown(float) {
    float volume = static_cast<float>(static_cast<double>(KZUtils::getBackgroundMusicVolume()) - 0.1);
    // Clamped here too, so that the fade ends at exactly 0 whatever the audio engine keeps.
    KZUtils::setBackgroundMusicVolume(std::max(volume, 0.0f));
    if (KZUtils::getBackgroundMusicVolume() != 0) return;
    unschedule(kVolumeDownKey);
    KZUtils::stopBackgroundMusic();
}

void Stage8Room::setControlsEnabled(bool enabled) {
    KZItemStage::setControlsEnabled(enabled);
    for (pine::MenuItemImage* item : {phone, safe, bat, clip, ss, key, key2, ball}) {
        if (item) item->setEnabled(enabled);
    }
}
