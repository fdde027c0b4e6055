#include "RecordingHost.h"

namespace {

pine::JavaValue nothing(const std::vector<pine::JavaValue>&) { return std::monostate{}; }

}  // namespace

RecordingHost::RecordingHost(const HostAnswers& answers) : table_(std::make_shared<pine::HostTable>()) {
    const char* voidMethods[][2] = {
        {"JniAndroid_M_Authority", "()V"},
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
    for (const auto& m : voidMethods) table_->registerMethod(m[0], m[1], nothing);
    table_->registerMethod("JniShowAlertDialog",
                           "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
                           [this](const std::vector<pine::JavaValue>& args) {
                               if (args.size() == 5) {
                                   if (const int* tag = std::get_if<int>(&args[4])) openDialogs_.push_back(*tag);
                               }
                               return pine::JavaValue(std::monostate{});
                           });
    bool ready = answers.initReady;
    table_->registerMethod("JniAndroidInit", "()Z", [ready](const auto&) { return pine::JavaValue(ready); });
    auto text = [](std::string value) {
        return [value](const std::vector<pine::JavaValue>&) { return pine::JavaValue(value); };
    };
    table_->registerMethod("JniGetMemberID", "()Ljava/lang/String;", text(answers.memberId));
    table_->registerMethod("JniGetVersion", "()Ljava/lang/String;", text(answers.appVersion));
    table_->registerMethod("JniGetPackageName", "()Ljava/lang/String;", text(answers.packageName));
}

std::optional<int> RecordingHost::takeNewestDialog() {
    if (openDialogs_.empty()) return std::nullopt;
    int tag = openDialogs_.back();
    openDialogs_.pop_back();
    return tag;
}
