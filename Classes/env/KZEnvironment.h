#pragma once

#include <memory>
#include <optional>
#include <vector>
#include <string>

#include "env/KZEnvironmentAlertDelegate.h"
#include "env/KZEnvironmentIOSAlertDelegate.h"
#include "env/KZRunState.h"
#include "env/KZScreen.h"
#include "coins/OfferWallCoinUpdate.h"
#include "engine/JavaBridge.h"

struct KZHostMethod;

// The game's door to the Android host, and the accessors of the run's shared state
// (kept in KZRunState).
class KZEnvironment : public KZEnvironmentIOSAlertDelegate {
public:
    static KZEnvironment* getInstance();
    static void releaseInstance();

    void onKZEnvironmentIOSAlertDone(int tag) override;
    void onKZEnvironmentIOSAlertCancel(int tag) override;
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
    const std::string& getMemberID();
    const std::string& getVersion();
    std::string getPackageName();

    // --- dialogs: the result goes to `listener` (which may be null)
    void showAlertView(const std::string& title, const std::string& message,
                       const std::string& positive, const std::string& negative, int tag,
                       KZEnvironmentAlertDelegate* listener);
    KZEnvironmentAlertDelegate* currentAlertListener() const { return alertListener; }

    void BackPressed();
    void exit();
    // The busy spinner over the main or the stage-select screen, which it disables.
    void showProgress();
    void hideProgress();
    // Coins credited by the offer wall or the social share, reported by the host.
    void offerCoinUpdate(int amount, const std::string& message);
    void faceBookShareCoinUpdate();

    // A listener that dies forgets itself here, so that a late dialog answer reaches nothing.
    static void forgetAlertListener(const KZEnvironmentAlertDelegate* listener);

    // --- host methods, one wrapper each
    void JniAndroid_M_Authority();
    bool JniAndroidInit();
    std::string JniGetMemberID();
    std::string JniGetVersion();
    std::string JniGetPackageName();
    void JniShowAlertDialog(const std::string& title, const std::string& message,
                            const std::string& positive, const std::string& negative, int tag);
    void JniShowAndroidMarket(const std::string& packageName);
    void JniShowAndroidMarketLinkUrl(const std::string& url);
    void JniShowAdBanner(bool show);
    void JniAdmobInterstitialLoad();
    void JniShowFullBanner();
    void JniAppExit();
    void JniShowOffer(int kind);
    void JniShowFaceBookShare();
    void JniOfferWallPointCheck();

private:
    KZEnvironment() = default;
    std::optional<pine::JavaValue> callHost(const KZHostMethod& method,
                                            const std::vector<pine::JavaValue>& args = {});
    std::string askHostText(const KZHostMethod& method);

    KZEnvironmentAlertDelegate* alertListener = nullptr;
    // Made by the first offer-wall credit, then kept for the run.
    std::unique_ptr<OfferWallCoinUpdate> offerWallCoinUpdate;
    std::string packageNameCache;
    std::string memberIDCache;
    std::string versionCache;
};
