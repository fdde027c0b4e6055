#pragma once

#include <memory>

#include "env/KZEnvironmentAlertDelegate.h"
#include "net/calls/Sp_Apps.h"
#include "net/calls/Sp_AppsADS.h"
#include "net/calls/Sp_AppsADSDialog.h"
#include "net/calls/Sp_AppsNum.h"
#include "net/calls/Sp_Info.h"
#include "net/calls/Sp_MemberInfo.h"
#include "net/calls/Sp_Start.h"
#include "engine/Layer.h"
#include "engine/ProgressTimer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

// The loading screen every run opens on. It asks the host for its permissions; once the
// host reports the running engine it runs the seven start-up calls one after another
// (10 % of the bar each), preloads the sounds on a worker thread, applies the forced-update
// rule and gives way to the title screen. A call without a usable answer offers a retry
// of the whole chain, or quitting; a server's refusal stops the chain where it is.
class IntroScene : public pine::Layer,
                   public KZEnvironmentAlertDelegate,
                   public Sp_AppsNumDelegate,
                   public Sp_AppsDelegate,
                   public Sp_MemberInfoDelegate,
                   public Sp_InfoDelegate,
                   public Sp_StartDelegate,
                   public Sp_AppsADSDelegate,
                   public Sp_AppsADSDialogDelegate {
public:
    // The dialogs' tags.
    static constexpr int kFailureDialog = 0;
    static constexpr int kUpdateDialog = 1;

    static pine::Scene* createScene();
    static IntroScene* create();
    std::string className() const override { return "IntroScene"; }
    bool init() override;
    ~IntroScene() override;

    // From the host's engine-start: shows the spinner and starts the chain. Only the first
    // one counts; later ones, which would run a second chain over the first, are ignored.
    void initStart();
    void DoAndroidInit();
    void DoAppsNum();
    void DoApps();
    void DoMemberInfo();
    void DoInfo();
    void DoStart();
    void DoAppsADS();
    void DoAppsADSDialog();
    void loadSound();
    void directUpdateCheck();
    void callMainScene();
    void progressLadingPercentage();
    void fail();

    void onKZEnvironmentAlertDone(int tag) override;
    void onKZEnvironmentAlertCancel(int tag) override;
    void onSp_AppsNumSuccess() override;
    void onSp_AppsNumFail(int code) override;
    void onSp_AppsSuccess() override;
    void onSp_AppsFail(int code) override;
    void onSp_MemberInfoSuccess() override;
    void onSp_MemberInfoFail(int code) override;
    void onSp_InfoSuccess() override;
    void onSp_InfoFail(int code) override;
    void onSp_StartSuccess() override;
    void onSp_StartFail(int code) override;
    void onSp_AppsADSSuccess() override;
    void onSp_AppsADSFail(int code) override;
    void onSp_AppsADSDialogSuccess() override;
    void onSp_AppsADSDialogFail(int code) override;

    int completedCalls() const { return completed; }
    pine::ProgressTimer* getLoadingBar() const { return loadingBar; }
    pine::Sprite* getSpinner() const { return spinner; }

private:
    IntroScene() = default;
    // A failure code of a call: no usable answer shows the failure dialog, a refusal
    // of the server stops the chain without a word.
    void callFailed(int code);
    // A call object of an earlier attempt hears nothing more and goes at the next frame:
    // it may be the one reporting right now.
    template <typename Call>
    void freshCall(std::unique_ptr<Call>& call);

    pine::Sprite* spinner = nullptr;
    pine::ProgressTimer* loadingBar = nullptr;
    int completed = 0;
    bool started = false;
    std::unique_ptr<Sp_AppsNum> appsNum;
    std::unique_ptr<Sp_Apps> apps;
    std::unique_ptr<Sp_MemberInfo> memberInfo;
    std::unique_ptr<Sp_Info> info;
    std::unique_ptr<Sp_Start> startInfo;
    std::unique_ptr<Sp_AppsADS> appsADS;
    std::unique_ptr<Sp_AppsADSDialog> appsADSDialog;
    // The sound worker's hand-back reaches the intro only while this lives.
    std::shared_ptr<IntroScene*> self = std::make_shared<IntroScene*>(this);
};
