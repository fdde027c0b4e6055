/*
 * Builds the frame that the stages share and keeps it hidden until play starts. init stacks the
 * bottom bar, two lines, the title and the hint button on uiLayer, and gameLayerStart reveals them
 * together. For a stage's opening, playStageBanner slides the title through and then runs a
 * callback, while createRoomLayer supplies a room that starts out just as hidden. The music choice
 * rests on the track number kept in the environment, so a track can play on from one stage to the
 * next.
 */
#include "KZGameLayer.h"

#include "KZEnvironment.h"
#include "KZStageTitle.h"
#include "KZUtils.h"
#include "engine/Actions.h"
#include "engine/Director.h"

namespace {
// Slot 0 is a placeholder that lets the track numbers 1 and 2 index the array directly.
const char* const kMusicTracks[] = {"", "sounds/sound_bgm1.mp3", "sounds/sound_bgm2.mp3"};
}  // namespace

KZGameLayer::KZGameLayer() { KZEnvironment::getInstance()->JniAdmobInterstitialLoad(); }

bool KZGameLayer::init() {
    if (!KZBaseLayer::init()) return false;
    float W = winWidth, H = winHeight;

    uiLayer = pine::Layer::create();
    // Without the cascade, the fade of uiLayer would not reach the bar, the title and the button
    // on it.
    uiLayer->setCascadeOpacityEnabled(true);
    bgLayer->addChild(uiLayer);
    uiLayer->setVisible(false);
    uiLayer->setOpacity(0);

    bottomBar = pine::LayerColor::create({255, 192, 81, 255}, W, 172);
    uiLayer->addChild(bottomBar);
    auto* barEdge = pine::LayerColor::create({0, 0, 0, 255}, W, 5);
    barEdge->setPosition(0, 172);
    uiLayer->addChild(barEdge);
    auto* roomLine = pine::LayerColor::create({0, 0, 0, 255}, W, 2);
    roomLine->setPosition(0, 610);
    uiLayer->addChild(roomLine);

    stageNumLabel = KZStageTitle::create(KZEnvironment::getInstance()->playingStage, 40, 28, nullptr);
    if (!stageNumLabel) return false;
    stageNumLabel->setPosition(30, H / 2 + 400);
    uiLayer->addChild(stageNumLabel);

    hintBtn = pine::MenuItemImage::create("images/stage/game_hint_btn_n.png", "images/stage/game_hint_btn_s.png",
                                          [this](pine::Ref* sender) { hintBtnCallBack(sender); });
    if (!hintBtn) return false;
    hintBtn->setAnchorPoint({0, 0});
    hintBtn->setPosition(30, H / 2 + 346);
    hintMenu = pine::Menu::create({hintBtn});
    hintMenu->setPosition(0, 0);
    uiLayer->addChild(hintMenu);
    return true;
}

void KZGameLayer::buttonEnable() { hintBtn->setEnabled(true); }
void KZGameLayer::buttonDisable() { hintBtn->setEnabled(false); }

void KZGameLayer::gameLayerStart() {
    // Visibility comes first: FadeIn changes only the opacity, and an invisible layer would stay
    // unseen throughout.
    uiLayer->setVisible(true);
    uiLayer->runAction(pine::FadeIn::create(0.1f));
    KZEnvironment::getInstance()->JniShowAdBanner(false);
}

void KZGameLayer::playStageBanner(std::function<void()> done) {
    float total = 0;
    pine::Label* banner = KZStageTitle::create(KZEnvironment::getInstance()->playingStage, 70, 58, &total);
    // Without a banner the callback still runs, at once and inside this call, so the stage is not
    // left waiting.
    if (!banner) {
        done();
        return;
    }
    // Whole pixels are used from here on: a width of 301.7 becomes 301, the banner stops at
    // winWidth / 2 - 150 and leaves at x = -301.
    int whole = static_cast<int>(total);
    addChild(banner);
    banner->setPosition(winWidth, winHeight / 2);
    banner->runAction(pine::Sequence::create({
        pine::MoveTo::create(0.3f, {winWidth / 2 - static_cast<float>(whole / 2), winHeight / 2}),
        pine::Delay::create(0.8f),
        pine::MoveTo::create(0.3f, {static_cast<float>(-whole), winHeight / 2}),
        pine::Delay::create(0.1f),
        pine::RemoveSelf::create(),
        pine::CallFunc::create(std::move(done)),
    }));
}

pine::Layer* KZGameLayer::createRoomLayer() {
    auto* room = pine::Layer::create();
    addChild(room);
    room->setVisible(false);
    room->setOpacity(0);
    room->setCascadeOpacityEnabled(true);
    return room;
}

void KZGameLayer::playStageMusic(int track) {
    KZEnvironment* env = KZEnvironment::getInstance();
    int other = track == 1 ? 2 : 1;
    // Playing music is replaced only when the other track is current. Asking for 1 while 2 plays
    // restarts; asking for 1 while 1 plays returns here.
    if (KZUtils::isBackgroundMusicPlaying() && env->getCurBMG() != other) return;
    pine::Audio& audio = pine::Director::getInstance()->audio();
    KZUtils::stopBackgroundMusic();
    audio.setBackgroundMusicVolume(1.0f);
    audio.setEffectsVolume(1.0f);
    KZUtils::resumeAllEffects();
    KZUtils::playBackgroundMusic(kMusicTracks[track], true);
    env->setCurBMG(track);
}

// The coin spend and the hint view arrive with the server protocol; until then the
// hint button only answers with its click.
void KZGameLayer::hintBtnCallBack(pine::Ref*) { KZUtils::playEffect("sounds/sound_btn_click.mp3"); }

void KZGameLayer::hintViewDoneBtnCallBack(pine::Ref*) {
    KZUtils::playEffect("sounds/sound_btn_click.mp3");
    if (hintView) hintView->setVisible(false);
}

void KZGameLayer::onKZEnvironmentAlertDone(int) {}
void KZGameLayer::onKZEnvironmentAlertCancel(int) {}
