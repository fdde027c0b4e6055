/*
 * Builds the stage-selection screen and answers the taps on it. createScene makes the layer, init
 * lays out the coin bar, the free-charge and share buttons and the numbered grid, and onEnter
 * brings up the banner, the point check and the music. Taps run callbacks that replace the scene,
 * call the host environment or open a dialog whose answer returns through the alert methods.
 * Balance changes arrive separately, through a subscription to the run state that also tells when
 * the share reward has been taken.
 */
#include "scenes/select/StageScene.h"

#include <cstdio>

#include "app/KZStageTable.h"
#include "common/KZAssets.h"
#include "common/KZLayerTags.h"
#include "common/KZMusic.h"
#include "common/KZUtils.h"
#include "env/KZEnvironment.h"
#include "env/KZRunState.h"
#include "net/holders/MemberInfo.h"
#include "engine/Actions.h"
#include "engine/Director.h"

namespace {
namespace Art = KZAssets::Select;
// The button after the last stage asks for a store review instead.
constexpr int kReviewStage = KZStageTable::kStageCount + 1;
constexpr int kStageButtons = 20;
const char* const kFont = KZAssets::Font::Title;
const char* const kClick = KZAssets::Sound::BtnClick;

std::string coinText() { return KZUtils::toComma(KZUtils::to_string(MemberInfo::Coin)) + " 코인"; }
}  // namespace

// Runs before init, so the run state hears of this screen before the coin watch starts to listen.
StageScene::StageScene() {
    KZRunState::get().enterScreen(KZScreen::StageSelect);
    KZEnvironment::getInstance()->JniAdmobInterstitialLoad();
}

pine::Scene* StageScene::createScene(bool review) {
    StageScene* layer = StageScene::create();
    if (!layer) return nullptr;
    // Set after create, so init has already run without it; onEnter is where it is read.
    layer->reviewFlag = review;
    auto* scene = pine::Scene::create();
    scene->addChild(layer, 0, KZLayerTag::StageSelect);
    return scene;
}

StageScene* StageScene::create() { return pine::makeNode<StageScene>(); }

bool StageScene::init() {
    if (!KZBaseLayer::init()) return false;
    // The coin bar follows the balance while this screen owns the back key.
    coinWatch = KZRunState::get().onCoinChanged([this](const KZCoinChange& change) {
        // The watch lives as long as the layer, so a change can arrive while another screen is
        // current; the label is then left as it is.
        if (!KZScreen::isStageSelect(KZRunState::get().curSceneScreen)) return;
        updateCoin();
        if (change.shareRewardTaken) faceBookShareDone();
    });

    auto* topBar = pine::LayerColor::create({0, 0, 0, 255}, 720, 100);
    topBar->setPosition(0, winHeight - 100);
    addChild(topBar);
    auto* coinBar = pine::Sprite::create(Art::CoinBar);
    coinLabel = pine::Label::createWithTTF(coinText(), kFont, 32, {}, pine::TextHAlign::Right, pine::TextVAlign::Center);
    if (!coinBar || !coinLabel) return false;
    pine::Size bar = coinBar->getContentSize();
    coinBar->setPosition(bar.width / 2 + 13, 50);
    topBar->addChild(coinBar);
    coinLabel->setTextColor({255, 255, 255, 255});
    // Anchored at its right edge, so a longer amount grows to the left and the right margin stays
    // at 20.
    coinLabel->setAnchorPoint({1, 0.5f});
    coinLabel->setPosition(bar.width - 20, bar.height / 2 - 2);
    coinBar->addChild(coinLabel, 1);

    auto* freeCharge = pine::MenuItemImage::create(Art::FreeChargeNormal, Art::FreeChargeSelected,
                                                   [this](pine::Ref* s) { freeChargeBtnCallBack(s); });
    bool shared = MemberInfo::FaceBookShare != 0;
    // Once the share is used up, both states get the used picture and the button is disabled
    // below.
    shareBtn = shared ? pine::MenuItemImage::create(Art::ShareUsed, Art::ShareUsed, [this](pine::Ref* s) { btnFaceBookShare(s); })
                      : pine::MenuItemImage::create(Art::ShareNormal, Art::ShareSelected,
                                                    [this](pine::Ref* s) { btnFaceBookShare(s); });
    if (!freeCharge || !shareBtn) return false;
    // The menu sits at the origin, so its children take the layer's coordinates: the bar starts at
    // winHeight - 100, and 50 more is its middle line.
    freeCharge->setPosition(720 - freeCharge->getContentSize().width / 2 - 13, topBar->getPositionY() + 50);
    shareBtn->setPosition(360, shareBtn->getContentSize().height / 2 + 180);
    if (shared) shareBtn->setEnabled(false);
    bottomMenu = pine::Menu::create({freeCharge, shareBtn});
    bottomMenu->setPosition(0, 0);
    addChild(bottomMenu);

    auto* title = pine::Label::createWithTTF("STAGE", kFont, 80);
    if (!title) return false;
    title->setTextColor({0, 0, 0, 255});
    title->setPosition(360, winHeight - 210);
    addChild(title, 1);

    stageMenu = pine::Menu::create();
    stageMenu->setPosition(0, 0);
    for (int n = 1; n <= kStageButtons; ++n) {
        auto* button = pine::MenuItemImage::create(Art::StageNumberNormal, Art::StageNumberSelected,
                                                   [this](pine::Ref* s) { stageBtnCallBack(s); });
        char digits[8];
        std::snprintf(digits, sizeof digits, "%d", n);
        auto* number = pine::Label::createWithTTF(digits, kFont, 70);
        if (!button || !number) return false;
        pine::Size size = button->getContentSize();
        // Five to a row, counted from zero: button 7 gets column 1 and row 1, so x = 98 + 130 =
        // 228 and it lies 160 below the first row.
        int column = (n - 1) % 5, row = (n - 1) / 5;
        // stageBtnCallBack reads the stage number back from this tag.
        button->setTag(n);
        button->setPosition(98 + 130 * column, 1280 - 330 - size.height / 2 - 160 * row);
        // With CurStage at 3, buttons 1 to 3 are black and can be tapped, while 4 to 20 are grey
        // and disabled.
        bool locked = n > MemberInfo::CurStage;
        number->setTextColor(locked ? pine::Color4B{174, 174, 174, 255} : pine::Color4B{0, 0, 0, 255});
        number->setPosition(size.width / 2, size.height / 2 - 6);
        button->addChild(number);
        if (locked) button->setEnabled(false);
        stageMenu->addChild(button);
    }
    addChild(stageMenu);
    return true;
}

void StageScene::onEnter() {
    KZBaseLayer::onEnter();
    if (reviewFlag) notice();
    KZEnvironment* env = KZEnvironment::getInstance();
    env->JniShowAdBanner(true);
    env->JniOfferWallPointCheck();
    KZMusic::enterWith(KZMusic::kTrack1);
}

// Switches the bottom menu only; the stage buttons are in a menu of their own and keep working
// meanwhile.
void StageScene::buttonEnable() { bottomMenu->setEnabled(true); }
void StageScene::buttonDisable() { bottomMenu->setEnabled(false); }

void StageScene::updateCoin() { coinLabel->setString(coinText()); }

// Swaps the picture of all three states, so the button ends up like the one init builds for a
// member who has already shared.
void StageScene::faceBookShareDone() {
    if (!shareBtn) return;
    shareBtn->setNormalImage(pine::Sprite::create(Art::ShareUsed));
    shareBtn->setSelectedImage(pine::Sprite::create(Art::ShareUsed));
    shareBtn->setDisabledImage(pine::Sprite::create(Art::ShareUsed));
    shareBtn->setEnabled(false);
}

void StageScene::notice() {
    KZEnvironment::getInstance()->showAlertView("리뷰", "재미있으셨나요?\n좋은리뷰 주시면 바로 업데이트 달려갑니다!", "리뷰쓰기",
                                                "취소", 0, this);
}

// The tag is not looked at, since the review notice is the one dialog this class opens; a yes
// leads to the store page of the app's own package.
void StageScene::onKZEnvironmentAlertDone(int) {
    KZEnvironment* env = KZEnvironment::getInstance();
    env->JniShowAndroidMarket(env->getPackageName());
}

void StageScene::onKZEnvironmentAlertCancel(int) {}

void StageScene::stageBtnCallBack(pine::Ref* sender) {
    KZUtils::playEffect(kClick);
    auto* button = static_cast<pine::MenuItemImage*>(sender);
    int number = button->getTag();
    // Leaves before the button is disabled, so the review can be asked for again.
    if (number == kReviewStage) {
        notice();
        return;
    }
    // Disabled at once, so a second tap cannot start the same stage twice.
    button->setEnabled(false);
    KZRunState::get().playingStage = number;
    const KZStageDef* stage = KZStageTable::find(number);
    if (!stage) return;
    if (pine::Scene* scene = stage->createScene()) pine::Director::getInstance()->replaceScene(scene);
}

void StageScene::freeChargeBtnCallBack(pine::Ref*) {
    KZUtils::playEffect(kClick);
    if (MemberInfo::IsShowTnk != 0) {
        KZEnvironment::getInstance()->JniShowOffer(0);
        return;
    }
    KZUtils::showToast("업데이트 중입니다. 조금만 기다려 주세요.^^", ToastPosLower);
}

// The menu goes off at once, the host is called 0.1 s later, and the menu comes back after 1 s
// whether or not the share has ended.
void StageScene::btnFaceBookShare(pine::Ref*) {
    if (MemberInfo::FaceBookShare != 0) return;
    buttonDisable();
    KZUtils::playEffect(kClick);
    runAction(pine::Sequence::create({
        pine::Delay::create(0.1f),
        pine::CallFunc::create([this] { btnFaceBookActionCallBack(); }),
    }));
    scheduleOnce([this](float) { buttonEnable(); }, 1.0f, "shareButtonsBack");
}

// Nothing is marked as shared here; the button changes when a coin change arrives with
// shareRewardTaken set.
void StageScene::btnFaceBookActionCallBack() { KZEnvironment::getInstance()->JniShowFaceBookShare(); }
