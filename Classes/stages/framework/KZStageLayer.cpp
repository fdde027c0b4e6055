#include "stages/framework/KZStageLayer.h"

#include "env/KZEnvironment.h"
#include "common/KZUtils.h"
#include "stages/framework/StageFailLayer.h"
#include "engine/Actions.h"

namespace {
constexpr int kFailLayerZ = 2000;
}

KZStageLayer::KZStageLayer(int number, int track, int clearZ)
    : stageNumber(number), musicTrack(track), clearLayerZ(clearZ) {
    KZEnvironment::getInstance()->setCurSceneScreen(KZScreen::StageFirst + stageNumber - 1);
}

bool KZStageLayer::init() {
    if (!KZGameLayer::init()) return false;
    playStageBanner([this] { gameStart(); });
    roomLayer = createRoomLayer();
    return true;
}

void KZStageLayer::onEnter() {
    KZGameLayer::onEnter();
    if (musicTrack == 0) {
        KZUtils::stopBackgroundMusic();
        KZEnvironment::getInstance()->setCurBMG(2);
    } else {
        playStageMusic(musicTrack);
    }
}

void KZStageLayer::gameStart() {
    roomLayer->setVisible(true);
    roomLayer->runAction(pine::FadeIn::create(0.2f));
    gameLayerStart();
}

void KZStageLayer::setControlsEnabled(bool enabled) {
    if (objectMenu) objectMenu->setEnabled(enabled);
}

void KZStageLayer::buttonEnable() {
    KZGameLayer::buttonEnable();
    setControlsEnabled(true);
    KZEnvironment::getInstance()->setCurSceneScreen(KZScreen::StageFirst + stageNumber - 1);
}

void KZStageLayer::buttonDisable() {
    KZGameLayer::buttonDisable();
    setControlsEnabled(false);
    KZEnvironment::getInstance()->setCurSceneScreen(KZScreen::Busy);
}

void KZStageLayer::showStageClear() {
    if (clearLayer) return;
    clearLayer = StageClearLayer::create();
    if (!clearLayer) return;
    addChild(clearLayer, clearLayerZ);
    buttonDisable();
    stageNumLabel->setVisible(false);
}

void KZStageLayer::showStageFail(const std::string& imagePath, float scale) {
    StageFailLayer* fail = StageFailLayer::create();
    if (!fail) return;
    fail->setFailSprite(imagePath, scale);
    addChild(fail, kFailLayerZ);
}

void KZStageLayer::showStageFail(pine::Sprite* sprite, float scale) {
    StageFailLayer* fail = StageFailLayer::create();
    if (!fail) return;
    fail->setFailSprite(sprite, scale);
    addChild(fail, kFailLayerZ);
}
