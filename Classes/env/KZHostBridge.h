#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/JavaBridge.h"

struct KZHostMethod;

// The game's side of the host activity: one wrapper per static method, called through
// the engine's JNI static-method caller, and the identifiers the host answers, each asked
// until it is not empty and then kept. A method the host lacks is skipped: its wrapper
// does nothing, JniAndroidInit gives false and the getters give the empty text.
class KZHostBridge {
public:
    const std::string& getMemberID();
    const std::string& getVersion();
    const std::string& getPackageName();

    void JniAndroid_M_Authority();
    bool JniAndroidInit();
    std::string JniGetMemberID();
    std::string JniGetVersion();
    std::string JniGetPackageName();
    void JniShowAlertDialog(const std::string& title, const std::string& message, const std::string& positive,
                            const std::string& negative, int tag);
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
    std::optional<pine::JavaValue> call(const KZHostMethod& method, const std::vector<pine::JavaValue>& args = {});
    std::string askText(const KZHostMethod& method);

    std::string packageNameCache;
    std::string memberIDCache;
    std::string versionCache;
};
