#include "RecordingHost.h"

namespace {

pine::JavaValue nothing(const std::vector<pine::JavaValue>&) { return std::monostate{}; }

}  // namespace

std::shared_ptr<pine::HostTable> makeRecordingHost(const HostAnswers& answers) {
    auto host = std::make_shared<pine::HostTable>();
    const char* voidMethods[][2] = {
        {"JniAndroid_M_Authority", "()V"},
        {"JniShowAlertDialog", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V"},
        {"JniShowAndroidMarket", "(Ljava/lang/String;)V"},
        {"JniShowAndroidMarketLinkUrl", "(Ljava/lang/String;)V"},
        {"JniShowAdBanner", "(Z)V"},
        {"JniAdmobInterstitialLoad", "()V"},
        {"JniShowFullBanner", "()V"},
        {"JniAppExit", "()V"},
        {"JniShowOffer", "(I)V"},
        {"JniShowFaceBookShare", "()V"},
        {"JniOfferWallPointCheck", "()V"},
    };
    for (const auto& m : voidMethods) host->registerMethod(m[0], m[1], nothing);
    bool ready = answers.initReady;
    host->registerMethod("JniAndroidInit", "()Z", [ready](const auto&) { return pine::JavaValue(ready); });
    auto text = [](std::string value) {
        return [value](const std::vector<pine::JavaValue>&) { return pine::JavaValue(value); };
    };
    host->registerMethod("JniGetMemberID", "()Ljava/lang/String;", text(answers.memberId));
    host->registerMethod("JniGetVersion", "()Ljava/lang/String;", text(answers.appVersion));
    host->registerMethod("JniGetPackageName", "()Ljava/lang/String;", text(answers.packageName));
    return host;
}
