/*
 * Builds the loading screen and drives the start-up as a chain in which the success handler of one
 * call starts the next. initStart opens the chain with the host's own initialisation; the last
 * answer leads to sound preloading on a worker, then to the update check and the title scene. The
 * failure dialog's retry goes back to DoAndroidInit and repeats all the calls. The completed
 * counter feeds the bar and must be zeroed before each new attempt.
 */
#include "scenes/intro/IntroScene.h"

#include <system_error>
#include <thread>

#include "app/KZSceneRouter.h"
#include "common/KZAssets.h"
#include "common/KZLayerTags.h"
#include "common/KZUtils.h"
#include "env/KZEnvironment.h"
#include "net/KZServerAnswer.h"
#include "net/holders/MemberInfo.h"
#include "engine/Actions.h"
#include "engine/DeferDelete.h"
#include "engine/Director.h"

namespace {

// Above the picture and the spinner, which are added without a z of their own.
constexpr int kBarZ = 10;
// Seven calls fill 70 % of the bar; it stays there until the title screen comes.
constexpr int kCallShare = 10;

}  // namespace

pine::Scene* IntroScene::createScene() {
    IntroScene* layer = IntroScene::create();
    if (!layer) return nullptr;
    auto* scene = pine::Scene::create();
    scene->addChild(layer, 0, KZLayerTag::Intro);
    return scene;
}

// A failed init releases the new layer at once and yields null; otherwise it comes back
// autoreleased, so the caller has to add it to a parent to keep it.
IntroScene* IntroScene::create() {
    auto* layer = new IntroScene();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool IntroScene::init() {
    if (!pine::Layer::init()) return false;
    pine::Size win = pine::Director::getInstance()->getWinSize();
    pine::Vec2 centre{win.width / 2, win.height / 2};
    auto* picture = pine::Sprite::create(KZAssets::Intro::Picture);
    spinner = pine::Sprite::create(KZAssets::Progress);
    loadingBar = pine::ProgressTimer::create(pine::Sprite::create(KZAssets::Intro::LoadingBar));
    // Checked before anything is added: one picture that fails to load makes create, and so
    // createScene, return null.
    if (!picture || !spinner || !loadingBar) return false;
    picture->setPosition(centre);
    addChild(picture);
    spinner->setPosition(centre);
    spinner->setVisible(false);
    // The spinner turns from the beginning although it is hidden, so the later steps only need to
    // switch its visibility.
    spinner->runAction(pine::RepeatForever::create(pine::RotateBy::create(1.0f, 260)));
    addChild(spinner);
    // The midpoint at the left edge and a change rate along x alone make the bar grow rightwards:
    // on a window 720 points wide, 30 percent covers 216.
    loadingBar->setMidpoint({0, 0});
    loadingBar->setBarChangeRate({1, 0});
    loadingBar->setAnchorPoint({0, 0});
    loadingBar->setPosition(0, 0);
    loadingBar->setScaleX(win.width);  // the picture is one point wide
    loadingBar->setPercentage(0);
    addChild(loadingBar, kBarZ);
    // Nothing more happens until the host reports that the engine runs.
    KZEnvironment::getInstance()->JniAndroid_M_Authority();
    return true;
}

IntroScene::~IntroScene() = default;

void IntroScene::initStart() {
    // The flag is not lowered again, which is why a retry enters through DoAndroidInit and not
    // through here.
    if (started) return;
    started = true;
    spinner->setVisible(true);
    DoAndroidInit();
}

// On the first attempt there is no old call and one is simply made. On a retry the old call loses
// its delegate before it is handed over for later deletion, so a late answer cannot push the new
// chain forward a second time.
template <typename Call>
void IntroScene::freshCall(std::unique_ptr<Call>& call) {
    if (call) {
        call->setDelegate(nullptr);
        pine::deferDelete(std::move(call));
    }
    call = std::make_unique<Call>();
    call->setDelegate(this);
}

// Step 1, and the start of every retry.
void IntroScene::DoAndroidInit() {
    // When the host's initialisation fails, no call is sent and the retry dialog comes up straight
    // away.
    if (KZEnvironment::getInstance()->JniAndroidInit()) DoAppsNum();
    else fail();
}

void IntroScene::DoAppsNum() {
    freshCall(appsNum);
    appsNum->execute();
}

void IntroScene::DoApps() {
    freshCall(apps);
    apps->execute(KZEnvironment::getInstance()->getPackageName());
}

void IntroScene::DoMemberInfo() {
    freshCall(memberInfo);
    memberInfo->execute(KZEnvironment::getInstance()->getMemberID());
}

void IntroScene::DoInfo() {
    freshCall(info);
    info->execute();
}

void IntroScene::DoStart() {
    freshCall(startInfo);
    startInfo->execute(KZEnvironment::getInstance()->getPackageName());
}

void IntroScene::DoAppsADS() {
    freshCall(appsADS);
    appsADS->execute(KZEnvironment::getInstance()->getPackageName());
}

void IntroScene::DoAppsADSDialog() {
    freshCall(appsADSDialog);
    appsADSDialog->execute(KZEnvironment::getInstance()->getPackageName());
}

// The next call goes out first, then this one is counted: the first answer puts completed at 1 and
// the bar at 10 percent.
void IntroScene::onSp_AppsNumSuccess() {
    DoApps();
    progressLadingPercentage();
}

void IntroScene::onSp_AppsSuccess() {
    DoMemberInfo();
    progressLadingPercentage();
}

void IntroScene::onSp_MemberInfoSuccess() {
    DoInfo();
    progressLadingPercentage();
}

void IntroScene::onSp_InfoSuccess() {
    DoStart();
    progressLadingPercentage();
}

void IntroScene::onSp_StartSuccess() {
    DoAppsADS();
    progressLadingPercentage();
}

void IntroScene::onSp_AppsADSSuccess() {
    DoAppsADSDialog();
    progressLadingPercentage();
}

// The last link of the calls. The sound worker is detached, so loadSound returns without waiting
// and the bar reaches 70 percent while the sounds still load.
void IntroScene::onSp_AppsADSDialogSuccess() {
    loadSound();
    progressLadingPercentage();
}

void IntroScene::onSp_AppsNumFail(int code) { callFailed(code); }
void IntroScene::onSp_AppsFail(int code) { callFailed(code); }
void IntroScene::onSp_MemberInfoFail(int code) { callFailed(code); }
void IntroScene::onSp_InfoFail(int code) { callFailed(code); }
void IntroScene::onSp_StartFail(int code) { callFailed(code); }
void IntroScene::onSp_AppsADSFail(int code) { callFailed(code); }
void IntroScene::onSp_AppsADSDialogFail(int code) { callFailed(code); }

void IntroScene::callFailed(int code) {
    // A refusal leaves the loading screen as it is, spinner turning; the back key leaves.
    if (code == KZServerAnswer::NoAnswer) fail();
}

void IntroScene::progressLadingPercentage() {
    ++completed;
    loadingBar->setPercentage(float(completed * kCallShare));
}

void IntroScene::loadSound() {
    KZEnvironment* env = KZEnvironment::getInstance();
    pine::MainThreadQueue::Promise handBack = pine::Director::getInstance()->getMainThreadQueue()->promise();
    // A weak reference, so the worker does not keep the intro alive. Once the intro is destroyed,
    // lock() gives null in the posted function and the update check is skipped.
    std::weak_ptr<IntroScene*> intro = self;
    try {
        // Detached: the engine's end waits for its promise instead.
        std::thread([env, intro, handBack = std::move(handBack)]() mutable {
            env->soundPreload();
            handBack.post([intro] {
                if (auto alive = intro.lock()) (*alive)->directUpdateCheck();
            });
        }).detach();
    } catch (const std::system_error&) {
        // std::thread throws system_error when no thread can be started; the player then gets the
        // same retry dialog as after a lost connection.
        fail();
    }
}

void IntroScene::directUpdateCheck() {
    KZEnvironment* env = KZEnvironment::getInstance();
    // Both the server's switch and a higher version are needed: with App_Version 12, an installed
    // version that reads as 11 brings the dialog, while 12 goes on to the title screen.
    if (MemberInfo::IsUpdateDirect != 0 && MemberInfo::App_Version > KZUtils::toInt(env->getVersion())) {
        spinner->setVisible(false);
        env->showAlertView("업데이트", "최신버전으로 업데이트 해주세요.\n업데이트 후 이용이 가능합니다.", "업데이트", "취소",
                           kUpdateDialog, this);
        // The chain ends here on purpose: one button opens the store page and exits, the other
        // just exits.
        return;
    }
    callMainScene();
}

void IntroScene::callMainScene() {
    if (pine::Scene* scene = KZSceneRouter::createMainScene()) pine::Director::getInstance()->replaceScene(scene);
}

void IntroScene::fail() {
    spinner->setVisible(false);
    KZEnvironment::getInstance()->showAlertView(
        "오류", "내 정보를 가져오는데 실패 하였습니다.\n인터넷 연결을 확인해 주세요.\n재시도 하시겠습니까?", "재시도", "종료",
        kFailureDialog, this);
}

void IntroScene::onKZEnvironmentAlertDone(int tag) {
    KZEnvironment* env = KZEnvironment::getInstance();
    if (tag == kFailureDialog) {
        // Without this the count would run on: a chain that failed at its fourth call has 3
        // completed, and seven more would put the bar at 100 percent instead of 70.
        completed = 0;
        spinner->setVisible(true);
        loadingBar->setPercentage(0);
        DoAndroidInit();
    } else if (tag == kUpdateDialog) {
        env->JniShowAndroidMarket(env->getPackageName());
        env->exit();
    }
}

void IntroScene::onKZEnvironmentAlertCancel(int tag) {
    if (tag == kFailureDialog || tag == kUpdateDialog) KZEnvironment::getInstance()->exit();
}
