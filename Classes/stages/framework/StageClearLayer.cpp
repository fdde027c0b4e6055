/*
 * Shows the success overlay, saves the player's progress and leads to the next stage. init starts
 * the picture's animation and lays out the three buttons on the content layer, which stays hidden
 * until that animation ends. Entering the scene records the clear, so it counts whichever button
 * is pressed afterwards. The run state's playingStage ties the steps together: recordProgress
 * compares it with the stored stage, and the next button moves it on.
 */
#include "stages/framework/StageClearLayer.h"

#include "app/KZSceneRouter.h"
#include "app/KZStageTable.h"
#include "common/KZAssets.h"
#include "common/KZSettingsKeys.h"
#include "common/KZUtils.h"
#include "env/KZRunState.h"
#include "net/holders/MemberInfo.h"
#include "engine/Director.h"

namespace {
namespace Art = KZAssets::StageFrame;
}  // namespace

StageClearLayer* StageClearLayer::create() { return pine::makeNode<StageClearLayer>(); }

bool StageClearLayer::init() {
    if (!pine::Layer::init()) return false;
    pine::Size win = pine::Director::getInstance()->getWinSize();

    auto* son = pine::Sprite::create(Art::ClearSon);
    if (!son) return false;
    son->setPosition(win.width / 2, 50);
    son->setAnchorPoint({0.5f, 0});
    son->setScale(0);
    addChild(son, 1);
    // Its end callback uses the veil and the content layer, which initResult creates below; the
    // animation takes 1.4 s, so both exist by then.
    animatePicture(son, 1.0f);

    if (!initResult("성공!")) return false;
    float W = winSize.width, y = winSize.height - 300;

    auto* replay = createButton(Art::ReplayNormal, Art::ReplaySelected,
                                &StageResultLayer::replayBtnCallBack);
    auto* main = createButton(Art::MainNormal, Art::MainSelected,
                              &StageResultLayer::mainBtnCallBack);
    nextBtn = pine::MenuItemImage::create(Art::NextNormal, Art::NextSelected,
                                          [this](pine::Ref* sender) { nextBtnCallBack(sender); });
    if (!replay || !main || !nextBtn) return false;
    float replayW = replay->getContentSize().width;
    replay->setPosition(W / 2, y);
    // Centres are half of each width plus a gap of 20 apart: with main 80 and replay 100 wide,
    // main sits 40 + 50 + 20 = 110 left of the middle. The next button mirrors this on the right.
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
    KZUtils::playEffect(KZAssets::Sound::ResultSuccess);
}

void StageClearLayer::recordProgress() {
    pine::SettingsStore& settings = pine::Director::getInstance()->settings();
    int stored = settings.getInteger(KZSettingsKeys::CurStage, 1);
    // Only the furthest stage moves progress on. With 3 stored, clearing 3 stores 4, while
    // replaying 2 changes nothing; a second call for the same clear finds 4 and stops too.
    if (KZRunState::get().playingStage != stored) return;
    ++stored;
    MemberInfo::CurStage = stored;
    settings.setInteger(KZSettingsKeys::CurStage, stored);
    settings.flush();
}

void StageClearLayer::nextBtnCallBack(pine::Ref*) {
    KZUtils::playEffect(KZAssets::Sound::BtnClick);
    // Raises the shared number itself, which result overlays read for their title, the replay
    // button and recordProgress.
    int next = ++KZRunState::get().playingStage;
    pine::Scene* scene = nullptr;
    if (next >= 2 && next <= KZStageTable::kStageCount) {
        scene = KZSceneRouter::createStageScene(next);
    } else if (next == KZStageTable::kStageCount + 1) {
        // After the last stage: stage select, asking for a store review.
        scene = KZSceneRouter::createStageSelectScene(true);
    }
    if (scene) pine::Director::getInstance()->replaceScene(scene);
}
