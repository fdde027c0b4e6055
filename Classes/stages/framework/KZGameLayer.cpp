/*
 * Builds the frame around a room, plays the opening banner and sells the hint. The frame is built
 * hidden in init and faded in by gameLayerStart. A hint tap leads through a dialog to a spend on
 * the server, and success opens the view. Two members keep the state: hintCoinUpdate is set while
 * a spend runs, hintView once a hint has been bought. Buttons go off before the dialog and come
 * back on cancel, on failure or when the view is closed.
 */
#include "stages/framework/KZGameLayer.h"

#include "app/KZStageTable.h"
#include "common/KZAssets.h"
#include "env/KZEnvironment.h"
#include "env/KZRunState.h"
#include "stages/framework/KZStageTitle.h"
#include "common/KZUtils.h"
#include "net/KZServerAnswer.h"
#include "net/holders/MemberInfo.h"
#include "engine/Actions.h"
#include "engine/DeferDelete.h"
#include "engine/Director.h"
#include "engine/Sprite.h"

namespace {
const char* const kClick = KZAssets::Sound::BtnClick;
const char* const kNotEnoughCoins = "코인이 부족합니다 충전후 이용해 주세요.";
const char* const kSpendFailed = "처리 도중 오류가 발생하였습니다. 재시도 해주세요.";
constexpr int kHintViewZ = 99999;

// The caller has already turned away a balance below the price, so the result is never negative:
// with a price of 10, 1500 coins leave 1490. The 10 in the text is fixed while the result uses
// kHintPrice, so the two have to agree.
std::string hintMessage(int coin) {
    std::string now = KZUtils::toComma(KZUtils::to_string(coin));
    std::string after = KZUtils::toComma(KZUtils::to_string(coin - HintViewCoinUpdate::kHintPrice));
    return "현재코인 : " + now + "\n힌트보기 : 10\n\n" + now + " - 10 = " + after + "\n\n힌트를 보시겠습니까?";
}
}  // namespace

KZGameLayer::KZGameLayer() { KZEnvironment::getInstance()->JniAdmobInterstitialLoad(); }

KZGameLayer::~KZGameLayer() = default;

bool KZGameLayer::init() {
    if (!KZBaseLayer::init()) return false;
    float W = winWidth, H = winHeight;

    uiLayer = pine::Layer::create();
    // Without this the fade in gameLayerStart would change only uiLayer itself and not the bar,
    // label and button in it.
    uiLayer->setCascadeOpacityEnabled(true);
    bgLayer->addChild(uiLayer);
    uiLayer->setVisible(false);
    uiLayer->setOpacity(0);

    // 172 high, which puts the item slot of KZItemStage, at y 86, in its middle.
    bottomBar = pine::LayerColor::create({255, 192, 81, 255}, W, 172);
    uiLayer->addChild(bottomBar);
    auto* barEdge = pine::LayerColor::create({0, 0, 0, 255}, W, 5);
    barEdge->setPosition(0, 172);
    uiLayer->addChild(barEdge);
    auto* roomLine = pine::LayerColor::create({0, 0, 0, 255}, W, 2);
    roomLine->setPosition(0, 610);
    uiLayer->addChild(roomLine);

    stageNumLabel = KZStageTitle::create(KZRunState::get().playingStage, 40, 28, nullptr);
    if (!stageNumLabel) return false;
    stageNumLabel->setPosition(30, H / 2 + 400);
    uiLayer->addChild(stageNumLabel);

    hintBtn = pine::MenuItemImage::create(KZAssets::StageFrame::HintNormal, KZAssets::StageFrame::HintSelected,
                                          [this](pine::Ref* sender) { hintBtnCallBack(sender); });
    if (!hintBtn) return false;
    hintBtn->setAnchorPoint({0, 0});
    hintBtn->setPosition(30, H / 2 + 346);
    hintMenu = pine::Menu::create({hintBtn});
    hintMenu->setPosition(0, 0);
    uiLayer->addChild(hintMenu);
    return true;
}

// hintBtn is null until init has made it, so neither of these may be called earlier.
void KZGameLayer::buttonEnable() { hintBtn->setEnabled(true); }
void KZGameLayer::buttonDisable() { hintBtn->setEnabled(false); }

void KZGameLayer::gameLayerStart() {
    uiLayer->setVisible(true);
    uiLayer->runAction(pine::FadeIn::create(0.1f));
    KZEnvironment::getInstance()->JniShowAdBanner(false);
}

// The banner starts at the right edge, stops around the middle and leaves to the left. done runs
// after 1.5 s (0.3 + 0.8 + 0.3 + 0.1), or at once if there is no banner, so the stage goes on
// either way.
void KZGameLayer::playStageBanner(std::function<void()> done) {
    float total = 0;
    pine::Label* banner = KZStageTitle::create(KZRunState::get().playingStage, 70, 58, &total);
    if (!banner) {
        done();
        return;
    }
    // total is filled in by KZStageTitle and serves as the banner's width. A total of 301.5 is cut
    // to 301; the banner then stops 150 left of the middle and ends at x −301.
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

void KZGameLayer::hideStageNumber() { stageNumLabel->setVisible(false); }

void KZGameLayer::hintBtnCallBack(pine::Ref*) {
    KZUtils::playEffect(kClick);
    // Tested before the coins, so a hint already bought opens again free of charge even when the
    // balance is too low.
    if (hintView) {
        hintView->setVisible(true);
        return;
    }
    if (MemberInfo::Coin < HintViewCoinUpdate::kHintPrice) {
        KZUtils::showToast(kNotEnoughCoins, ToastPosLower);
        return;
    }
    // Off until the dialog is answered, which also keeps a second tap from opening another.
    buttonDisable();
    KZEnvironment::getInstance()->showAlertView("힌트보기", hintMessage(MemberInfo::Coin), "보기", "취소", 0, this);
}

void KZGameLayer::onKZEnvironmentAlertCancel(int) {
    KZUtils::playEffect(kClick);
    buttonEnable();
}

void KZGameLayer::onKZEnvironmentAlertDone(int) {
    KZUtils::playEffect(kClick);
    KZEnvironment* env = KZEnvironment::getInstance();
    if (hintCoinUpdate) {
        KZUtils::showToast(kSpendFailed, ToastPosLower);
        // Not inside the coordinator's own call: it goes at once, and its request with it,
        // so that an answer already on its way changes nothing.
        hintCoinUpdate.reset();
        env->hideProgress();
        buttonEnable();
        return;
    }
    env->showProgress();
    hintCoinUpdate = std::make_unique<HintViewCoinUpdate>();
    // The delegate goes in before use, which may already report from inside the call.
    hintCoinUpdate->setDelegate(this);
    hintCoinUpdate->use();
}

void KZGameLayer::onHintViewCoinUpdateSuccess() {
    releaseHintCoinUpdate();
    KZEnvironment::getInstance()->hideProgress();
    showHintView();
}

void KZGameLayer::onHintViewCoinUpdateFail(int code) {
    // The server can find too few coins although the local balance passed; that case gets the same
    // text as the local check.
    KZUtils::showToast(code == KZServerAnswer::NotEnoughCoins ? kNotEnoughCoins : kSpendFailed, ToastPosLower);
    buttonEnable();
    KZEnvironment::getInstance()->hideProgress();
    releaseHintCoinUpdate();
}

// Clearing the delegate first keeps the coordinator from reporting again before it is deleted. The
// move leaves hintCoinUpdate null, so a later confirmation can start a new spend.
void KZGameLayer::releaseHintCoinUpdate() {
    if (!hintCoinUpdate) return;
    hintCoinUpdate->setDelegate(nullptr);
    pine::deferDelete(std::move(hintCoinUpdate));
}

void KZGameLayer::showHintView() {
    auto* veil = pine::LayerColor::create({0, 0, 0, 190}, winWidth, winHeight);
    addChild(veil, kHintViewZ);
    hintView = veil;

    auto* card = pine::Sprite::create(KZAssets::StageFrame::HintViewCard);
    if (!card) return;
    card->setPosition(winWidth / 2, winHeight / 2);
    card->setScale(1.5f);
    veil->addChild(card);
    // Children of the card are placed by its unscaled size, as its 1.5 applies to them too. The
    // done button hangs on the veil instead, so it has screen coordinates and a 1.5 of its own.
    pine::Size c = card->getContentSize();
    const char* font = KZAssets::Font::Title;
    if (auto* title = pine::Label::createWithTTF("힌트", font, 36, {}, pine::TextHAlign::Center, pine::TextVAlign::Center)) {
        title->setTextColor({0, 0, 0, 255});
        title->setPosition(c.width / 2, c.height - 80);
        card->addChild(title);
    }
    std::string text = KZStageTable::hintOf(KZRunState::get().playingStage);
    if (auto* hint = pine::Label::createWithTTF(text, font, 24, {c.width - 50, c.height - 200}, pine::TextHAlign::Center,
                                                pine::TextVAlign::Center)) {
        hint->setTextColor({0, 0, 0, 255});
        hint->setPosition(c.width / 2, c.height / 2 + 30);
        card->addChild(hint);
    }
    auto* done = pine::MenuItemImage::create(KZAssets::StageFrame::HintViewDoneNormal,
                                             KZAssets::StageFrame::HintViewDoneSelected,
                                             [this](pine::Ref* sender) { hintViewDoneBtnCallBack(sender); });
    if (!done) return;
    done->setPosition(winWidth / 2 - 2, winHeight / 2 - 247);
    done->setScale(1.5f);
    auto* menu = pine::Menu::create({done});
    menu->setPosition(0, 0);
    veil->addChild(menu);
}

void KZGameLayer::hintViewDoneBtnCallBack(pine::Ref*) {
    KZUtils::playEffect(kClick);
    if (hintView) hintView->setVisible(false);
    buttonEnable();
}
