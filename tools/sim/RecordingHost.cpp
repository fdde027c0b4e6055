/*
 * Registers a handler with a pine::HostTable for each method the game may call on its Android
 * host, answering from the values in HostAnswers. The constructor does all the registering. Two
 * handlers do more than return a value: the one for AndroidMAuthority can queue
 * KZNatives::engineStart(), and the one for alert dialogs pushes the dialog's tag on a stack.
 * takeNewestDialog() pops that same stack.
 */
#include "RecordingHost.h"

#include "app/KZNatives.h"
#include "env/KZHostMethods.h"
#include "engine/Director.h"

namespace {

pine::JavaValue nothing(const std::vector<pine::JavaValue>&) { return std::monostate{}; }

}  // namespace

// The dialog handler captures `this` while table() shares the table's ownership, so this object
// must outlive every call made through the table.
RecordingHost::RecordingHost(const HostAnswers& answers) : table_(std::make_shared<pine::HostTable>()) {
    namespace M = KZHostMethods;
    auto answer = [this](const KZHostMethod& method, pine::HostTable::Handler handler) {
        table_->registerMethod(method.name, method.signature, std::move(handler));
    };
    bool engineStart = answers.engineStartAfterPermissions;
    answer(M::AndroidMAuthority, [engineStart](const auto&) {
        // Posted instead of called, so the game's own request returns before engineStart() runs.
        if (engineStart) pine::Director::getInstance()->getMainThreadQueue()->post([] { KZNatives::engineStart(); });
        return pine::JavaValue(std::monostate{});
    });
    for (const KZHostMethod& m : {M::ShowAndroidMarket, M::ShowAndroidMarketLinkUrl, M::ShowAdBanner,
                                  M::AdmobInterstitialLoad, M::ShowFullBanner, M::AppExit, M::ShowOffer,
                                  M::ShowFaceBookShare, M::OfferWallPointCheck}) {
        answer(m, nothing);
    }
    answer(M::ShowAlertDialog, [this](const std::vector<pine::JavaValue>& args) {
        // A call with another number of arguments, or without an int as the fifth, opens no
        // dialog.
        if (args.size() == 5) {
            if (const int* tag = std::get_if<int>(&args[4])) openDialogs_.push_back(*tag);
        }
        return pine::JavaValue(std::monostate{});
    });
    bool ready = answers.initReady;
    answer(M::AndroidInit, [ready](const auto&) { return pine::JavaValue(ready); });
    auto text = [](std::string value) {
        return [value](const std::vector<pine::JavaValue>&) { return pine::JavaValue(value); };
    };
    answer(M::GetMemberID, text(answers.memberId));
    answer(M::GetVersion, text(answers.appVersion));
    answer(M::GetPackageName, text(answers.packageName));
}

std::optional<int> RecordingHost::takeNewestDialog() {
    if (openDialogs_.empty()) return std::nullopt;
    // With dialogs 1 and 2 open, the calls give 2, then 1, then nothing.
    int tag = openDialogs_.back();
    openDialogs_.pop_back();
    return tag;
}
