/*
 * Holds the common course of both result overlays. initResult creates the growing headline and,
 * still hidden, the veil and the content layer, to which the subclass adds its buttons.
 * animatePicture runs the picture's animation and ends in sonActionCallBack, which reveals them.
 * initResult must have succeeded before that happens, since the callback uses both layers
 * unchecked.
 */
#include "stages/framework/StageResultLayer.h"

#include "common/KZAssets.h"
#include "env/KZEnvironment.h"
#include "env/KZRunState.h"
#include "app/KZSceneRouter.h"
#include "stages/framework/KZStageTitle.h"
#include "common/KZUtils.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"

bool StageResultLayer::initResult(const std::string& headline) {
    winSize = pine::Director::getInstance()->getWinSize();
    float W = winSize.width, H = winSize.height;

    auto* title = pine::Label::createWithTTF(headline, KZAssets::Font::Title, 140, {}, pine::TextHAlign::Left,
                                             pine::TextVAlign::Top);
    if (!title) return false;
    title->setPosition(W / 2, H / 2 + 40);
    title->setTextColor({0, 0, 0, 255});
    title->enableOutline({255, 222, 3, 255}, 10);
    title->setScale(0);
    addChild(title, 1);
    title->runAction(pine::ScaleTo::create(0.4f, 1.0f));

    veilLayer = pine::LayerColor::create({255, 234, 3, 235}, W, H);
    veilLayer->setVisible(false);
    veilLayer->setOpacity(0);
    addChild(veilLayer, 0);

    // Same order as the veil but added after it, so title and buttons are drawn over the yellow;
    // headline and picture, at 1, stay above both.
    contentLayer = pine::Layer::create();
    contentLayer->setVisible(false);
    contentLayer->setOpacity(0);
    // Lets the one fade in sonActionCallBack carry the title and the buttons; the stage title
    // passes it on to its "STAGE" child in the same way.
    contentLayer->setCascadeOpacityEnabled(true);
    addChild(contentLayer, 0);

    float total = 0;
    pine::Label* stageTitle = KZStageTitle::create(KZRunState::get().playingStage, 70, 58, &total);
    if (!stageTitle) return false;
    stageTitle->setCascadeOpacityEnabled(true);
    // The title is anchored at its left edge, so half its width centres it. The half is cut to a
    // whole number: a total of 301 moves it 150, not 150.5.
    stageTitle->setPosition(W / 2 - static_cast<float>(static_cast<int>(total / 2)), H / 2 + 150);
    contentLayer->addChild(stageTitle);
    return true;
}

pine::MenuItemImage* StageResultLayer::createButton(const char* normal, const char* selected,
                                                    void (StageResultLayer::*callback)(pine::Ref*)) {
    return pine::MenuItemImage::create(normal, selected, [this, callback](pine::Ref* sender) { (this->*callback)(sender); });
}

void StageResultLayer::animatePicture(pine::Sprite* picture, float scale) {
    picture->runAction(pine::Sequence::create({
        pine::ScaleTo::create(0.4f, scale),
        pine::Delay::create(1.0f),
        pine::CallFunc::create([this] { sonActionCallBack(); }),
    }));
}

void StageResultLayer::sonActionCallBack() {
    veilLayer->setVisible(true);
    // 235 is the alpha the veil was created with, so the stage still shows faintly through it.
    veilLayer->runAction(pine::FadeTo::create(0.4f, 235));
    contentLayer->setVisible(true);
    contentLayer->runAction(pine::FadeIn::create(0.4f));
    KZEnvironment::getInstance()->JniShowFullBanner();
}

void StageResultLayer::replayBtnCallBack(pine::Ref*) {
    KZUtils::playEffect(KZAssets::Sound::BtnClick);
    // Builds a fresh stage scene, so nothing of the ended attempt carries over in the layer; if
    // none can be made, the overlay stays up.
    if (pine::Scene* scene = KZSceneRouter::createStageScene(KZRunState::get().playingStage)) {
        pine::Director::getInstance()->replaceScene(scene);
    }
}

void StageResultLayer::mainBtnCallBack(pine::Ref*) {
    KZUtils::playEffect(KZAssets::Sound::BtnClick);
    if (pine::Scene* scene = KZSceneRouter::createStageSelectScene(false)) {
        pine::Director::getInstance()->replaceScene(scene);
    }
}
