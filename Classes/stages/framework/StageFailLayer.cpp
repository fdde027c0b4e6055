/*
 * Shows the failure overlay with a replay and a main button. init prepares the headline and the
 * hidden buttons but starts no picture; the stage calls setFailSprite after create, and the end of
 * that picture's animation reveals the rest.
 */
#include "stages/framework/StageFailLayer.h"

#include "common/KZAssets.h"
#include "common/KZUtils.h"

StageFailLayer* StageFailLayer::create() { return pine::makeNode<StageFailLayer>(); }

bool StageFailLayer::init() {
    if (!pine::Layer::init()) return false;
    // Also sets winSize, which the layout below and setFailSprite read.
    if (!initResult("실패...")) return false;
    float W = winSize.width, y = winSize.height - 300;

    auto* replay = createButton(KZAssets::StageFrame::ReplayNormal, KZAssets::StageFrame::ReplaySelected,
                                &StageResultLayer::replayBtnCallBack);
    auto* main = createButton(KZAssets::StageFrame::MainNormal, KZAssets::StageFrame::MainSelected,
                              &StageResultLayer::mainBtnCallBack);
    if (!replay || !main) return false;
    float replayW = replay->getContentSize().width;
    replay->setPosition(W / 2 + 120, y);
    // The clear overlay's spacing without a next button, the pair moved 120 to the right: with
    // main 80 and replay 100 wide, main's centre is at W / 2 + 10.
    main->setPosition(W / 2 - main->getContentSize().width / 2 - replayW / 2 - 20 + 120, y);
    menu = pine::Menu::create({replay, main});
    menu->setPosition(0, 0);
    contentLayer->addChild(menu);
    return true;
}

void StageFailLayer::onEnter() {
    StageResultLayer::onEnter();
    KZUtils::playEffect(KZAssets::Sound::ResultFail);
}

void StageFailLayer::setFailSprite(const std::string& imagePath, float scale) {
    auto* sprite = pine::Sprite::create(imagePath);
    // Without a picture no animation starts, so sonActionCallBack is not reached from here.
    if (!sprite) return;
    sprite->setPosition(winSize.width / 2, 50);
    sprite->setAnchorPoint({0.5f, 0});
    sprite->setScale(0);
    addChild(sprite, 1);
    animatePicture(sprite, scale);
}

void StageFailLayer::setFailSprite(pine::Sprite* sprite, float scale) {
    if (!sprite) return;
    addChild(sprite, 1);
    animatePicture(sprite, scale);
}
