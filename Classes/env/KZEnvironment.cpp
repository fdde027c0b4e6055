#include "env/KZEnvironment.h"

#include <climits>

#include "coins/FaceBookShareCoinUpdate.h"
#include "env/KZHost.h"
#include "env/KZHostMethods.h"
#include "app/KZSceneRouter.h"
#include "common/KZAssets.h"
#include "common/KZLayerTags.h"
#include "common/KZUtils.h"
#include "common/KZBaseLayer.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace {

KZEnvironment* instance = nullptr;

// The layer of the running scene that owns the spinner on this screen, if any.
KZBaseLayer* spinnerHost(int screen) {
    pine::Scene* scene = pine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    if (screen == KZScreen::Main) return dynamic_cast<KZBaseLayer*>(scene->getChildByTag(KZLayerTag::Main));
    if (KZScreen::isStageSelect(screen)) return dynamic_cast<KZBaseLayer*>(scene->getChildByTag(KZLayerTag::StageSelect));
    return nullptr;
}

std::string textOf(const std::optional<pine::JavaValue>& value) {
    if (value) {
        if (const auto* s = std::get_if<std::string>(&*value)) return *s;
    }
    return {};
}

}  // namespace

KZEnvironment* KZEnvironment::getInstance() {
    if (!instance) instance = new KZEnvironment();
    return instance;
}

void KZEnvironment::releaseInstance() {
    delete instance;
    instance = nullptr;
}

void KZEnvironment::onKZEnvironmentIOSAlertDone(int tag) {
    if (alertListener) alertListener->onKZEnvironmentAlertDone(tag);
}

void KZEnvironment::onKZEnvironmentIOSAlertCancel(int tag) {
    if (alertListener) alertListener->onKZEnvironmentAlertCancel(tag);
}

void KZEnvironment::soundPreload() {
    KZUtils::stopBackgroundMusic();
    KZUtils::stopAllEffects();
    for (const char* music : KZAssets::Sound::Music) KZUtils::preloadBackgroundMusic(music);
    for (const char* effect : KZAssets::Sound::Effects) KZUtils::preloadEffect(effect);
}

std::optional<pine::JavaValue> KZEnvironment::callHost(const KZHostMethod& method,
                                                       const std::vector<pine::JavaValue>& args) {
    return pine::Director::getInstance()->javaBridge().callStatic(KZ_HOST_CLASS_PATH, method.name, method.signature,
                                                                  args);
}

std::string KZEnvironment::askHostText(const KZHostMethod& method) { return textOf(callHost(method)); }

const std::string& KZEnvironment::getMemberID() {
    if (memberIDCache.empty()) memberIDCache = JniGetMemberID();
    return memberIDCache;
}

const std::string& KZEnvironment::getVersion() {
    if (versionCache.empty()) versionCache = JniGetVersion();
    return versionCache;
}

std::string KZEnvironment::getPackageName() {
    if (packageNameCache.empty()) packageNameCache = JniGetPackageName();
    return packageNameCache;
}

void KZEnvironment::showAlertView(const std::string& title, const std::string& message,
                                  const std::string& positive, const std::string& negative, int tag,
                                  KZEnvironmentAlertDelegate* listener) {
    alertListener = listener;
    JniShowAlertDialog(title, message, positive, negative, tag);
}

void KZEnvironment::BackPressed() {
    auto* director = pine::Director::getInstance();
    int screen = getCurSceneScreen();
    if (screen == KZScreen::Main) {
        JniAppExit();
    } else if (screen == KZScreen::StageSelect) {
        if (pine::Scene* scene = KZSceneRouter::createMainScene()) director->replaceScene(scene);
    } else if (KZScreen::isStage(screen)) {
        if (pine::Scene* scene = KZSceneRouter::createStageSelectScene(false)) {
            KZRunState::get().enterScreen(KZScreen::StageSelect);
            director->replaceScene(scene);
        }
    }
    // The image notice closes with the start popups of the main scene, which arrive
    // with that scene; every other screen ignores the key.
}

void KZEnvironment::exit() { pine::Director::getInstance()->end(); }

void KZEnvironment::forgetAlertListener(const KZEnvironmentAlertDelegate* listener) {
    if (instance && instance->alertListener == listener) instance->alertListener = nullptr;
}

void KZEnvironment::showProgress() {
    int screen = getCurSceneScreen();
    KZBaseLayer* layer = spinnerHost(screen);
    if (!layer) return;
    // Only the screens' first identifiers switch their buttons.
    bool switchesButtons = screen == KZScreen::Main || screen == KZScreen::StageSelect;
    if (switchesButtons) layer->buttonDisable();
    pine::Sprite* spinner = pine::Sprite::create(KZAssets::Progress);
    if (!spinner) return;
    pine::Size win = pine::Director::getInstance()->getWinSize();
    spinner->setPosition(win.width / 2, win.height / 2);
    layer->addChild(spinner, INT_MAX, KZLayerTag::Spinner);
    spinner->runAction(pine::RepeatForever::create(pine::RotateBy::create(1.0f, 260)));
}

void KZEnvironment::hideProgress() {
    int screen = getCurSceneScreen();
    KZBaseLayer* layer = spinnerHost(screen);
    if (!layer) return;
    if (screen == KZScreen::Main || screen == KZScreen::StageSelect) layer->buttonEnable();
    layer->removeChildByTag(KZLayerTag::Spinner, true);
}

void KZEnvironment::offerCoinUpdate(int amount, const std::string& message) {
    if (!offerWallCoinUpdate) offerWallCoinUpdate = std::make_unique<OfferWallCoinUpdate>();
    offerWallCoinUpdate->coinUpdate(amount, message);
}

void KZEnvironment::faceBookShareCoinUpdate() { FaceBookShareCoinUpdate::start(); }

void KZEnvironment::JniAndroid_M_Authority() { callHost(KZHostMethods::AndroidMAuthority); }

bool KZEnvironment::JniAndroidInit() {
    auto result = callHost(KZHostMethods::AndroidInit);
    if (!result) return false;
    const bool* ready = std::get_if<bool>(&*result);
    return ready && *ready;
}

std::string KZEnvironment::JniGetMemberID() { return askHostText(KZHostMethods::GetMemberID); }
std::string KZEnvironment::JniGetVersion() { return askHostText(KZHostMethods::GetVersion); }
std::string KZEnvironment::JniGetPackageName() { return askHostText(KZHostMethods::GetPackageName); }

void KZEnvironment::JniShowAlertDialog(const std::string& title, const std::string& message,
                                       const std::string& positive, const std::string& negative,
                                       int tag) {
    callHost(KZHostMethods::ShowAlertDialog, {title, message, positive, negative, tag});
}

void KZEnvironment::JniShowAndroidMarket(const std::string& packageName) {
    callHost(KZHostMethods::ShowAndroidMarket, {packageName});
}

void KZEnvironment::JniShowAndroidMarketLinkUrl(const std::string& url) {
    callHost(KZHostMethods::ShowAndroidMarketLinkUrl, {url});
}

void KZEnvironment::JniShowAdBanner(bool show) { callHost(KZHostMethods::ShowAdBanner, {show}); }
void KZEnvironment::JniAdmobInterstitialLoad() { callHost(KZHostMethods::AdmobInterstitialLoad); }
void KZEnvironment::JniShowFullBanner() { callHost(KZHostMethods::ShowFullBanner); }
void KZEnvironment::JniAppExit() { callHost(KZHostMethods::AppExit); }
void KZEnvironment::JniShowOffer(int kind) { callHost(KZHostMethods::ShowOffer, {kind}); }
void KZEnvironment::JniShowFaceBookShare() { callHost(KZHostMethods::ShowFaceBookShare); }
void KZEnvironment::JniOfferWallPointCheck() { callHost(KZHostMethods::OfferWallPointCheck); }
