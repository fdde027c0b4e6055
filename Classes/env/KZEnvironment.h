#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>
#include <string>

#include "env/KZEnvironmentAlertDelegate.h"
#include "env/KZEnvironmentIOSAlertDelegate.h"
#include "coins/OfferWallCoinUpdate.h"
#include "engine/JavaBridge.h"

struct KZHostMethod;

// Screen identifiers: who owns the back key right now.
namespace KZScreen {
constexpr int Main = 1001;
constexpr int StageSelect = 2001;
constexpr int StageFirst = 3001;
constexpr int StageLast = 3010;
constexpr int ImageNotice = 5001;
constexpr int TwoButtonPopup = 5002;
constexpr int Busy = 123123;
}  // namespace KZScreen

// The game's shared state for the run, and its door to the Android host.
class KZEnvironment : public KZEnvironmentIOSAlertDelegate {
public:
    static KZEnvironment* getInstance();
    static void releaseInstance();

    void onKZEnvironmentIOSAlertDone(int tag) override;
    void onKZEnvironmentIOSAlertCancel(int tag) override;
    virtual bool getIsShowFail() { return isShowFail; }
    virtual void setIsShowFail(bool v) { isShowFail = v; }
    virtual bool getIsBGM() { return isBGM; }
    virtual void setIsBGM(bool v) { isBGM = v; }
    virtual int getCurSceneScreen() { return curSceneScreen; }
    virtual void setCurSceneScreen(int v) { curSceneScreen = v; }
    virtual int getCurBMG() { return curBMG; }
    virtual void setCurBMG(int v) { curBMG = v; }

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

    bool isShowFail = false;
    bool isBGM = true;
    int curSceneScreen = KZScreen::Main;
    int curBMG = 1;
    bool startPopupsShown = false;
    int playingStage = 1;
    std::array<std::string, 10> hintTexts;

private:
    KZEnvironment();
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
