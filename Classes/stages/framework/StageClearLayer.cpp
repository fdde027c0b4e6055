#include "stages/framework/StageClearLayer.h"

#include "env/KZEnvironment.h"
#include "app/KZSceneRouter.h"
#include "common/KZUtils.h"
#include "net/holders/MemberInfo.h"
#include "engine/Director.h"

StageClearLayer* StageClearLayer::create() { return pine::makeNode<StageClearLayer>(); }

bool StageClearLayer::init() {
    if (!pine::Layer::init()) return false;
    pine::Size win = pine::Director::getInstance()->getWinSize();

    auto* son = pine::Sprite::create("images/stage/game_clear_son.png");
    if (!son) return false;
    son->setPosition(win.width / 2, 50);
    son->setAnchorPoint({0.5f, 0});
    son->setScale(0);
    addChild(son, 1);
    animatePicture(son, 1.0f);

    if (!initResult("성공!")) return false;
    float W = winSize.width, y = winSize.height - 300;

    auto* replay = createButton("images/stage/game_clear_replay_btn_n.png", "images/stage/game_clear_replay_btn_s.png",
                                &StageResultLayer::replayBtnCallBack);
    auto* main = createButton("images/stage/game_clear_main_btn_n.png", "images/stage/game_clear_main_btn_s.png",
                              &StageResultLayer::mainBtnCallBack);
    nextBtn = pine::MenuItemImage::create("images/stage/game_clear_next_btn_n.png",
                                          "images/stage/game_clear_next_btn_s.png",
                                          [this](pine::Ref* sender) { nextBtnCallBack(sender); });
    if (!replay || !main || !nextBtn) return false;
    float replayW = replay->getContentSize().width;
    replay->setPosition(W / 2, y);
    main->setPosition(W / 2 - main->getContentSize().width / 2 - replayW / 2 - 20, y);
    nextBtn->setPosition(W / 2 + nextBtn->getContentSize().width / 2 + replayW / 2 + 20, y);
    menu = pine::Menu::create({replay, main, nextBtn});
    menu->setPosition(0, 0);
    contentLayer->addChild(menu);
    return true;
}

void StageClearLayer::onEnter() {
    StageResultLayer::onEnter();
    recordProgress();
    KZUtils::playEffect("sounds/sound_result_s.mp3");
}

void StageClearLayer::recordProgress() {
    pine::SettingsStore& settings = pine::Director::getInstance()->settings();
    int stored = settings.getInteger("UDKey_CurStage", 1);
    if (KZEnvironment::getInstance()->playingStage != stored) return;
    ++stored;
    MemberInfo::CurStage = stored;
    settings.setInteger("UDKey_CurStage", stored);
    settings.flush();
}

void StageClearLayer::nextBtnCallBack(pine::Ref*) {
    KZUtils::playEffect("sounds/sound_btn_click.mp3");
    KZEnvironment* env = KZEnvironment::getInstance();
    env->playingStage += 1;
    pine::Scene* scene = nullptr;
    if (env->playingStage >= 2 && env->playingStage <= 10) {
        scene = KZSceneRouter::createStageScene(env->playingStage);
    } else if (env->playingStage == 11) {
        scene = KZSceneRouter::createStageSelectScene(true);
    }
    if (scene) pine::Director::getInstance()->replaceScene(scene);
}
