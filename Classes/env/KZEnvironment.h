#pragma once

#include <memory>
#include <string>

#include "env/KZBackKey.h"
#include "env/KZDialogs.h"
#include "env/KZEnvironmentAlertDelegate.h"
#include "env/KZEnvironmentIOSAlertDelegate.h"
#include "env/KZHostBridge.h"
#include "env/KZRunState.h"
#include "env/KZScreen.h"
#include "env/KZSpinner.h"

class OfferWallCoinUpdate;

// The game's door to the Android host and the accessors of the run's shared state, as
// one object for the whole run. It hands each service to the piece that does it: the
// host bridge (its methods and identifiers), the dialogs, the back key, the spinner,
// and the run state (KZRunState) for the accessors.
class KZEnvironment : public KZEnvironmentIOSAlertDelegate {
public:
    static KZEnvironment* getInstance();
    static void releaseInstance();
    ~KZEnvironment() override;

    // The other platform's dialog results, which the Android path never calls.
    void onKZEnvironmentIOSAlertDone(int tag) override { dialogs.done(tag); }
    void onKZEnvironmentIOSAlertCancel(int tag) override { dialogs.cancel(tag); }
    virtual bool getIsShowFail() { return KZRunState::get().isShowFail; }
    virtual void setIsShowFail(bool v) { KZRunState::get().isShowFail = v; }
    virtual bool getIsBGM() { return KZRunState::get().isBGM; }
    virtual void setIsBGM(bool v) { KZRunState::get().isBGM = v; }
    virtual int getCurSceneScreen() { return KZRunState::get().curSceneScreen; }
    // Stores any value; the game's own screens go through KZRunState::enterScreen.
    virtual void setCurSceneScreen(int v) { KZRunState::get().curSceneScreen = v; }
    virtual int getCurBMG() { return KZRunState::get().curBMG; }
    virtual void setCurBMG(int v) { KZRunState::get().curBMG = v; }

    // Stops what plays, then preloads every music track and effect of the game.
    void soundPreload();

    // --- host identifiers, asked once and cached (an empty answer is asked again)
    const std::string& getMemberID() { return host.getMemberID(); }
    const std::string& getVersion() { return host.getVersion(); }
    std::string getPackageName() { return host.getPackageName(); }

    // --- dialogs: the result goes to `listener` (which may be null)
    void showAlertView(const std::string& title, const std::string& message, const std::string& positive,
                       const std::string& negative, int tag, KZEnvironmentAlertDelegate* listener) {
        dialogs.show(title, message, positive, negative, tag, listener);
    }
    KZEnvironmentAlertDelegate* currentAlertListener() const { return dialogs.currentListener(); }
    // A listener that dies forgets itself here, so that a late dialog answer reaches nothing.
    static void forgetAlertListener(const KZEnvironmentAlertDelegate* listener);

    void BackPressed() { backKey.pressed(getCurSceneScreen()); }
    // Ends the engine's main loop, which closes the application.
    void exit();
    // The busy spinner over the main or the stage-select screen, which it disables.
    void showProgress() { spinner.show(getCurSceneScreen()); }
    void hideProgress() { spinner.hide(getCurSceneScreen()); }
    // Coins credited by the offer wall or the social share, reported by the host.
    void offerCoinUpdate(int amount, const std::string& message);
    void faceBookShareCoinUpdate();

    // --- host methods, one wrapper each
    void JniAndroid_M_Authority() { host.JniAndroid_M_Authority(); }
    bool JniAndroidInit() { return host.JniAndroidInit(); }
    std::string JniGetMemberID() { return host.JniGetMemberID(); }
    std::string JniGetVersion() { return host.JniGetVersion(); }
    std::string JniGetPackageName() { return host.JniGetPackageName(); }
    void JniShowAlertDialog(const std::string& title, const std::string& message, const std::string& positive,
                            const std::string& negative, int tag) {
        host.JniShowAlertDialog(title, message, positive, negative, tag);
    }
    void JniShowAndroidMarket(const std::string& packageName) { host.JniShowAndroidMarket(packageName); }
    void JniShowAndroidMarketLinkUrl(const std::string& url) { host.JniShowAndroidMarketLinkUrl(url); }
    void JniShowAdBanner(bool show) { host.JniShowAdBanner(show); }
    void JniAdmobInterstitialLoad() { host.JniAdmobInterstitialLoad(); }
    void JniShowFullBanner() { host.JniShowFullBanner(); }
    void JniAppExit() { host.JniAppExit(); }
    void JniShowOffer(int kind) { host.JniShowOffer(kind); }
    void JniShowFaceBookShare() { host.JniShowFaceBookShare(); }
    void JniOfferWallPointCheck() { host.JniOfferWallPointCheck(); }

private:
    KZEnvironment();

    KZHostBridge host;
    KZDialogs dialogs{host};
    KZBackKey backKey{host};
    KZSpinner spinner;
    // Made by the first offer-wall credit, then kept for the run.
    std::unique_ptr<OfferWallCoinUpdate> offerWallCoinUpdate;
};
