/*
 * Sends each game request to a static method of the host activity and turns its answer into a
 * plain C++ value. The wrappers pair a KZHostMethods entry with arguments and go through call,
 * which adds the class path. Text answers pass through askText, and the three cached getters build
 * on those.
 */
#include "env/KZHostBridge.h"

#include "env/KZHost.h"
#include "env/KZHostMethods.h"
#include "engine/Director.h"

namespace {

// No answer and an answer of another type both become empty text, which the cached getters take as
// not yet known.
std::string textOf(const std::optional<pine::JavaValue>& value) {
    if (value) {
        if (const auto* s = std::get_if<std::string>(&*value)) return *s;
    }
    return {};
}

}  // namespace

// The arguments must match the signature in number, order and type, as the compiler does not
// compare them with that string.
std::optional<pine::JavaValue> KZHostBridge::call(const KZHostMethod& method, const std::vector<pine::JavaValue>& args) {
    return pine::Director::getInstance()->javaBridge().callStatic(KZ_HOST_CLASS_PATH, method.name, method.signature,
                                                                  args);
}

std::string KZHostBridge::askText(const KZHostMethod& method) { return textOf(call(method)); }

// The reference points at the cache, so it lasts as long as this bridge. While the answer is
// empty, each call goes to the host again.
const std::string& KZHostBridge::getMemberID() {
    if (memberIDCache.empty()) memberIDCache = JniGetMemberID();
    return memberIDCache;
}

const std::string& KZHostBridge::getVersion() {
    if (versionCache.empty()) versionCache = JniGetVersion();
    return versionCache;
}

const std::string& KZHostBridge::getPackageName() {
    if (packageNameCache.empty()) packageNameCache = JniGetPackageName();
    return packageNameCache;
}

void KZHostBridge::JniAndroid_M_Authority() { call(KZHostMethods::AndroidMAuthority); }

// True only for a boolean answer that is true; get_if gives null for any other type.
bool KZHostBridge::JniAndroidInit() {
    auto result = call(KZHostMethods::AndroidInit);
    if (!result) return false;
    const bool* ready = std::get_if<bool>(&*result);
    return ready && *ready;
}

std::string KZHostBridge::JniGetMemberID() { return askText(KZHostMethods::GetMemberID); }
std::string KZHostBridge::JniGetVersion() { return askText(KZHostMethods::GetVersion); }
std::string KZHostBridge::JniGetPackageName() { return askText(KZHostMethods::GetPackageName); }

void KZHostBridge::JniShowAlertDialog(const std::string& title, const std::string& message,
                                      const std::string& positive, const std::string& negative, int tag) {
    // Four texts and then the tag, in the order of the signature's four String parameters and its
    // final I.
    call(KZHostMethods::ShowAlertDialog, {title, message, positive, negative, tag});
}

void KZHostBridge::JniShowAndroidMarket(const std::string& packageName) {
    call(KZHostMethods::ShowAndroidMarket, {packageName});
}

void KZHostBridge::JniShowAndroidMarketLinkUrl(const std::string& url) {
    call(KZHostMethods::ShowAndroidMarketLinkUrl, {url});
}

// The bool travels as a bool to match Z in the signature, while the int of JniShowOffer matches I.
void KZHostBridge::JniShowAdBanner(bool show) { call(KZHostMethods::ShowAdBanner, {show}); }
void KZHostBridge::JniAdmobInterstitialLoad() { call(KZHostMethods::AdmobInterstitialLoad); }
void KZHostBridge::JniShowFullBanner() { call(KZHostMethods::ShowFullBanner); }
void KZHostBridge::JniAppExit() { call(KZHostMethods::AppExit); }
void KZHostBridge::JniShowOffer(int kind) { call(KZHostMethods::ShowOffer, {kind}); }
void KZHostBridge::JniShowFaceBookShare() { call(KZHostMethods::ShowFaceBookShare); }
void KZHostBridge::JniOfferWallPointCheck() { call(KZHostMethods::OfferWallPointCheck); }
