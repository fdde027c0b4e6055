#include "stages/framework/KZStageLayer.h"

#include "common/KZMusic.h"
#include "env/KZRunState.h"
#include "stages/framework/StageFailLayer.h"
#include "engine/Actions.h"

namespace {
constexpr int kFailLayerZ = 2000;
}

KZStageLayer::KZStageLayer(int stageNumber) : stage(KZStageTable::get(stageNumber)) {
    KZRunState::get().enterScreen(KZScreen::ofStage(stage.number));
}

bool KZStageLayer::init() {
    if (!KZGameLayer::init()) return false;
    playStageBanner([this] { gameStart(); });
    roomLayer = createRoomLayer();
    return true;
}

void KZStageLayer::onEnter() {
    KZGameLayer::onEnter();
    playEntryMusic();
}

void KZStageLayer::playEntryMusic() {
    if (stage.musicTrack == 0) {
        KZMusic::enterSilent();
    } else {
        KZMusic::enterWith(stage.musicTrack);
    }
}

void KZStageLayer::gameStart() {
    roomLayer->setVisible(true);
    roomLayer->runAction(pine::FadeIn::create(0.2f));
    gameLayerStart();
}

void KZStageLayer::addToRoom(pine::Node* node, int zOrder) { roomLayer->addChild(node, zOrder); }

pine::Menu* KZStageLayer::setObjectMenu(std::initializer_list<pine::MenuItem*> items) {
    objectMenu = pine::Menu::create(items);
    objectMenu->setPosition(0, 0);
    roomLayer->addChild(objectMenu);
    return objectMenu;
}

void KZStageLayer::setControlsEnabled(bool enabled) {
    if (objectMenu) objectMenu->setEnabled(enabled);
}

void KZStageLayer::buttonEnable() {
    KZGameLayer::buttonEnable();
    setControlsEnabled(true);
    KZRunState::get().enterScreen(KZScreen::ofStage(stage.number));
}

void KZStageLayer::buttonDisable() {
    KZGameLayer::buttonDisable();
    setControlsEnabled(false);
    // The back key does nothing until the next buttonEnable.
    KZRunState::get().enterScreen(KZScreen::Busy);
}

void KZStageLayer::showStageClear() {
    if (clearLayer) return;
    clearLayer = StageClearLayer::create();
    if (!clearLayer) return;
    addChild(clearLayer, stage.clearLayerZ);
    buttonDisable();
    hideStageNumber();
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
