#include "env/KZEnvironment.h"

#include <climits>

#include "coins/FaceBookShareCoinUpdate.h"
#include "env/KZHost.h"
#include "env/KZHostMethods.h"
#include "app/KZSceneRouter.h"
#include "common/KZUtils.h"
#include "common/KZBaseLayer.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace {

KZEnvironment* instance = nullptr;

const char* const kMusic[] = {"sounds/sound_bgm1.mp3", "sounds/sound_bgm2.mp3",
                              "sounds/stage8_saw_ost.wav"};

const char* const kEffects[] = {
    "sounds/sound_btn_click_game.wav", "sounds/sound_btn_click.mp3",  "sounds/sound_result_f.mp3",
    "sounds/sound_result_s.mp3",       "sounds/sound_type3_fail.mp3", "sounds/sound_type3_success.wav",
    "sounds/sound_warning.mp3",        "sounds/stage8_saw_smile.wav", "sounds/stage8_playgame.wav",
    "sounds/stage8_tape_click.wav",    "sounds/stage8_tape_play.wav", "sounds/stage8_safe.mp3",
    "sounds/sound_drawer_open.mp3",    "sounds/sound_jump.wav",       "sounds/sound_tree_attack.mp3",
    "sounds/sound_door_open.mp3",      "sounds/sound_switch.mp3",     "sounds/sound_item_get.mp3",
    "sounds/sound_ladder.mp3",         "sounds/sound_ghost_fadein.wav", "sounds/sound_man_shouting.mp3",
    "sounds/sound_tv.mp3",             "sounds/sound_broken.wav",     "sounds/sound_key.mp3",
    "sounds/sound_pop.mp3",            "sounds/sound_curtain.mp3",    "sounds/sound_girl_shouting.mp3",
    "sounds/sound_scissors.mp3",       "sounds/sound_ghost_screen.mp3", "sounds/sound_water.mp3",
    "sounds/sound_water2.mp3",
};

constexpr int kMainLayerTag = 1001;
constexpr int kStageSelectLayerTag = 2001;
constexpr int kSpinnerTag = 900001;

// The layer of the running scene that owns the spinner on this screen, if any.
KZBaseLayer* spinnerHost(int screen) {
    pine::Scene* scene = pine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    if (screen == KZScreen::Main) return dynamic_cast<KZBaseLayer*>(scene->getChildByTag(kMainLayerTag));
    if (screen >= 2001 && screen <= 2003) return dynamic_cast<KZBaseLayer*>(scene->getChildByTag(kStageSelectLayerTag));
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

KZEnvironment::KZEnvironment()
    : hintTexts{"사물을 터치하여 스마트폰을 찾아보세요!", "우산을 이용하세요!", "Tv를 켜세요!",
                "부적으로 강시를 차단하세요!", "드라이버를 이용하세요!", "항아리 뚜껑을 이용하세요!",
                "곰인형 배!!!", "야구방망이와 야구공을 이용하세요!", "나무로 십자가를 만드세요!",
                "물과 팥을 이용하세요!"} {}

void KZEnvironment::onKZEnvironmentIOSAlertDone(int tag) {
    if (alertListener) alertListener->onKZEnvironmentAlertDone(tag);
}

void KZEnvironment::onKZEnvironmentIOSAlertCancel(int tag) {
    if (alertListener) alertListener->onKZEnvironmentAlertCancel(tag);
}

void KZEnvironment::soundPreload() {
    KZUtils::stopBackgroundMusic();
    KZUtils::stopAllEffects();
    for (const char* music : kMusic) KZUtils::preloadBackgroundMusic(music);
    for (const char* effect : kEffects) KZUtils::preloadEffect(effect);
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
    int screen = curSceneScreen;
    if (screen == KZScreen::Main) {
        JniAppExit();
    } else if (screen == KZScreen::StageSelect) {
        if (pine::Scene* scene = KZSceneRouter::createMainScene()) director->replaceScene(scene);
    } else if (screen >= KZScreen::StageFirst && screen <= KZScreen::StageLast) {
        if (pine::Scene* scene = KZSceneRouter::createStageSelectScene(false)) {
            curSceneScreen = KZScreen::StageSelect;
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
    int screen = curSceneScreen;
    KZBaseLayer* layer = spinnerHost(screen);
    if (!layer) return;
    if (screen != 2002 && screen != 2003) layer->buttonDisable();
    pine::Sprite* spinner = pine::Sprite::create("images/progress_img.png");
    if (!spinner) return;
    pine::Size win = pine::Director::getInstance()->getWinSize();
    spinner->setPosition(win.width / 2, win.height / 2);
    layer->addChild(spinner, INT_MAX, kSpinnerTag);
    spinner->runAction(pine::RepeatForever::create(pine::RotateBy::create(1.0f, 260)));
}

void KZEnvironment::hideProgress() {
    int screen = curSceneScreen;
    KZBaseLayer* layer = spinnerHost(screen);
    if (!layer) return;
    if (screen != 2002 && screen != 2003) layer->buttonEnable();
    layer->removeChildByTag(kSpinnerTag, true);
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
