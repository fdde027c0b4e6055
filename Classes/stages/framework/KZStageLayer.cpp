#include "stages/framework/KZStageLayer.h"

#include "common/KZMusic.h"
#include "env/KZRunState.h"
#include "stages/framework/StageFailLayer.h"
#include "engine/Actions.h"
#include "engine/Sprite.h"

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

pine::Menu* KZStageLayer::setObjectMenu(std::initializer_list<pine::MenuItem*> items, int zOrder) {
    objectMenu = pine::Menu::create(items);
    objectMenu->setPosition(0, 0);
    roomLayer->addChild(objectMenu, zOrder);
    return objectMenu;
}

void KZStageLayer::changeItemPicture(pine::MenuItemImage* item, const char* image) {
    item->setNormalImage(pine::Sprite::create(image));
    item->setSelectedImage(pine::Sprite::create(image));
    item->setDisabledImage(pine::Sprite::create(image));
}

void KZStageLayer::setControlsEnabled(bool enabled) {
    if (objectMenu) objectMenu->setEnabled(enabled);
}

void KZStageLayer::buttonEnable() {
    // A done button, a cancelled hint or an animation's end gives nothing back once the
    // attempt is ending: the overlay leads away.
    if (hasEnded()) return;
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

bool KZStageLayer::overlayAllowed() const { return attempt == Attempt::Playing || attempt == Attempt::Failing; }

// The first overlay wins. A failure still animating has shown nothing yet, so a clear
// the player reaches meanwhile (a control outside the object menu) comes first, and
// the failure's own overlay then never does.
void KZStageLayer::showStageClear() {
    if (clearLayer || !overlayAllowed()) return;
    clearLayer = StageClearLayer::create();
    if (!clearLayer) return;
    attempt = Attempt::Cleared;
    addChild(clearLayer, stage.clearLayerZ);
    buttonDisable();
    hideStageNumber();
}

bool KZStageLayer::beginFailure() {
    if (hasEnded()) return false;
    buttonDisable();
    attempt = Attempt::Failing;
    return true;
}

void KZStageLayer::addFailLayer(StageFailLayer* fail) {
    attempt = Attempt::Failed;
    buttonDisable();
    addChild(fail, kFailLayerZ);
}

void KZStageLayer::showStageFail(const std::string& imagePath, float scale) {
    if (!overlayAllowed()) return;
    StageFailLayer* fail = StageFailLayer::create();
    if (!fail) return;
    fail->setFailSprite(imagePath, scale);
    addFailLayer(fail);
}

void KZStageLayer::showStageFail(pine::Sprite* sprite, float scale) {
    if (!overlayAllowed()) return;
    StageFailLayer* fail = StageFailLayer::create();
    if (!fail) return;
    fail->setFailSprite(sprite, scale);
    addFailLayer(fail);
}
