/*
 * Builds the table through which the game calls its host by method name and signature. A handler
 * reads its arguments from a list of variants and returns without waiting for the player; where a
 * screen needs an answer, it opens a panel and the outcome comes back later through one of the
 * natives. Handlers and those later callbacks share one heap copy of the services, so the panels
 * behind its raw pointer must live as long as either can run.
 */
#include "DesktopHost.h"

#include <optional>

#include "env/KZHostMethods.h"
#include "app/KZNatives.h"
#include "MemberId.h"
#include "engine/Director.h"
#include "engine/Log.h"

namespace {

using Args = std::vector<pine::JavaValue>;

const char* const kStoreAddress = "https://play.google.com/store/apps/details?id=";

// The type must match exactly, as nothing is converted: a missing argument and one of another type
// both give the fallback. An int where the banner handler reads a bool therefore counts as false.
template <typename T>
T argument(const Args& args, size_t index, T fallback) {
    if (index < args.size())
        if (const T* value = std::get_if<T>(&args[index])) return *value;
    return fallback;
}

void note(const std::string& text) { pine::log(pine::LogLevel::Info, "host", text); }

pine::JavaValue nothing() { return std::monostate{}; }

}  // namespace

HostNatives HostNatives::game() {
    return {KZNatives::engineStart, KZNatives::alertDialogDone, KZNatives::alertDialogCancel,
            KZNatives::offerCoinUpdate, KZNatives::faceBookShareSuccess};
}

std::shared_ptr<pine::HostTable> makeDesktopHost(DesktopHostServices services, HostIdentity identity) {
    auto host = std::make_shared<pine::HostTable>();
    auto s = std::make_shared<DesktopHostServices>(std::move(services));
    // Held outside the handler so that an identifier made on the first call is given again on
    // later ones. A non-empty one from the identity fills it now, and the writable folder is then
    // not consulted.
    auto memberId = std::make_shared<std::optional<std::string>>();
    if (!identity.memberId.empty()) *memberId = identity.memberId;
    // Holds the table by reference, which is fine only because it is used before this function
    // returns; the handlers must not capture it.
    auto answer = [&host](const KZHostMethod& method, pine::HostTable::Handler handler) {
        host->registerMethod(method.name, method.signature, std::move(handler));
    };

    // engineStart is queued for the main thread instead of being called here, so the game's own
    // call can return first.
    answer(KZHostMethods::AndroidMAuthority, [s](const Args&) {
        note("permissions granted");
        // The activity reports the running engine once the permission answer is in.
        pine::Director::getInstance()->getMainThreadQueue()->post([s] {
            if (s->natives.engineStart) s->natives.engineStart();
        });
        return nothing();
    });
    answer(KZHostMethods::AndroidInit, [](const Args&) { return pine::JavaValue(true); });
    answer(KZHostMethods::GetMemberID, [s, memberId](const Args&) {
        if (!*memberId) *memberId = loadOrCreateMemberId(s->writableFolder);
        return pine::JavaValue(**memberId);
    });
    answer(KZHostMethods::GetVersion, [version = identity.appVersion](const Args&) { return pine::JavaValue(version); });
    answer(KZHostMethods::GetPackageName,
           [name = identity.packageName](const Args&) { return pine::JavaValue(name); });
    // The call returns while the dialog is still open. The tag, 0 if missing, travels with the
    // callback so the game can tell its dialogs apart: tag 7 with the negative button ends in
    // alertCancel(7).
    answer(KZHostMethods::ShowAlertDialog, [s](const Args& args) {
        int tag = argument(args, 4, 0);
        s->panels->showDialog(argument(args, 0, std::string()), argument(args, 1, std::string()),
                              argument(args, 2, std::string()), argument(args, 3, std::string()),
                              [s, tag](bool positive) {
                                  auto& answer = positive ? s->natives.alertDone : s->natives.alertCancel;
                                  if (answer) answer(tag);
                              });
        return nothing();
    });
    answer(KZHostMethods::ShowAndroidMarket, [s](const Args& args) {
        std::string url = kStoreAddress + argument(args, 0, std::string());
        note("store page: " + url);
        if (s->openUrl) s->openUrl(url);
        return nothing();
    });
    answer(KZHostMethods::ShowAndroidMarketLinkUrl, [s](const Args& args) {
        std::string url = argument(args, 0, std::string());
        note("link: " + url);
        // An empty link is logged but not opened.
        if (s->openUrl && !url.empty()) s->openUrl(url);
        return nothing();
    });
    answer(KZHostMethods::ShowAdBanner, [s](const Args& args) {
        s->panels->setBannerShown(argument(args, 0, false));
        return nothing();
    });
    answer(KZHostMethods::AdmobInterstitialLoad, [](const Args&) {
        note("full-screen ad loaded");
        return nothing();
    });
    answer(KZHostMethods::ShowFullBanner, [s](const Args&) {
        s->panels->showFullScreenAd();
        return nothing();
    });
    answer(KZHostMethods::AppExit, [s](const Args&) {
        note("the app closes");
        if (s->closeWindow) s->closeWindow();
        return nothing();
    });
    // The game is told only when an offer is picked, not when the wall is closed. Picking 30
    // passes 30 both as the number and inside the message.
    answer(KZHostMethods::ShowOffer, [s](const Args&) {
        s->panels->showOfferWall([s](int amount) {
            std::string message = "무료 충전소에서 " + std::to_string(amount) + "코인이 적립되었습니다.";
            if (s->natives.offerCoinUpdate) s->natives.offerCoinUpdate(amount, message);
        });
        return nothing();
    });
    answer(KZHostMethods::ShowFaceBookShare, [s](const Args&) {
        s->panels->showShareSheet([s] {
            if (s->natives.shareSuccess) s->natives.shareSuccess();
        });
        return nothing();
    });
    answer(KZHostMethods::OfferWallPointCheck, [](const Args&) {
        note("offer wall: no points waiting");
        return nothing();
    });
    return host;
}
