// The answer of each start-up and coin call, as its NetManager hands it over: exactly
// one success or failure reaches the listener, a success means "result" 1 and fills the
// holders from the answer, a refusal with the server's code leaves every holder as it
// was, a failed coin call leaves the balance, the start flags never fall back, and the
// lists hold only live items.
//
// Input: the call (one byte), the holders' state before (one byte), the HTTP status
// (one byte: mostly 200), then the answer's body.
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <json/json.h>

#include "CallTable.h"
#include "FuzzCheck.h"
#include "FuzzFolder.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "env/KZRunState.h"
#include "net/NetManager.h"
#include "net/calls/Sp_Apps.h"
#include "net/calls/Sp_AppsADS.h"
#include "net/calls/Sp_AppsADSDialog.h"
#include "net/calls/Sp_AppsNum.h"
#include "net/calls/Sp_Info.h"
#include "net/calls/Sp_MemberInfo.h"
#include "net/calls/Sp_Start.h"
#include "net/calls/Sp_UpdateCoinFaceBookShare.h"
#include "net/calls/Sp_UpdateOfferCoin.h"
#include "net/holders/AppsADSInfo.h"
#include "net/holders/AppsInfo.h"
#include "net/holders/MemberInfo.h"
#include "net/holders/StartInfo.h"

namespace {

template <typename Call>
std::unique_ptr<NetManagerDelegate> make(CallOutcome& outcomes) {
    auto call = std::make_unique<Call>();
    call->setDelegate(&outcomes);
    return call;
}

enum class Kind { AppsNum, Apps, MemberInfo, Info, Start, Ads, AdDialogs, Coin };

struct CallKind {
    Kind kind;
    std::unique_ptr<NetManagerDelegate> (*create)(CallOutcome&);
};

const CallKind kCalls[] = {
    {Kind::AppsNum, make<Sp_AppsNum>},       {Kind::Apps, make<Sp_Apps>},
    {Kind::MemberInfo, make<Sp_MemberInfo>}, {Kind::Info, make<Sp_Info>},
    {Kind::Start, make<Sp_Start>},           {Kind::Ads, make<Sp_AppsADS>},
    {Kind::AdDialogs, make<Sp_AppsADSDialog>}, {Kind::Coin, make<Sp_UpdateOfferCoin>},
    {Kind::Coin, make<Sp_UpdateCoinFaceBookShare>},
};

// Every holder's content, to compare before and after.
struct Holders {
    std::vector<int> numbers;
    std::vector<bool> flags;
    std::vector<std::vector<std::string>> apps, ads, adDialogs;
    std::string notice;
    bool operator==(const Holders&) const = default;
};

template <typename Item>
bool allLive(const std::vector<pine::RefPtr<Item>>& list) {
    for (const auto& item : list)
        if (!item || item->referenceCount() == 0) return false;
    return true;
}

std::vector<std::string> appTexts(const AppsInfoItem& i) {
    return {i.PackageName, i.AppName, i.AppContent, i.AppIconUrl, i.LinkUrl};
}
std::vector<std::string> adTexts(const AppsADSInfoItem& i) {
    return {i.PackageName, i.LinkUrl, i.ImageUrl, i.Title, i.Content, i.IconUrl};
}

Holders holders() {
    Holders h;
    h.numbers = {MemberInfo::Coin,           MemberInfo::CurStage,    MemberInfo::FaceBookShare,
                 MemberInfo::Ad_Full_Show_Num, MemberInfo::IsUpdateDirect, MemberInfo::App_Version,
                 MemberInfo::IsShowTnk,      StartInfo::AppVersion,   AppsInfo::AppsNum};
    h.flags = {StartInfo::IsShow, StartInfo::IsUpdate, StartInfo::IsMTShow};
    FUZZ_CHECK(allLive(AppsInfo::AppsList) && allLive(AppsADSInfo::ADSList) && allLive(AppsADSInfo::ADSDialogList),
               "the lists hold only live items");
    for (const auto& item : AppsInfo::AppsList) h.apps.push_back(appTexts(*item));
    for (const auto& item : AppsADSInfo::ADSList) h.ads.push_back(adTexts(*item));
    for (const auto& item : AppsADSInfo::ADSDialogList) h.adDialogs.push_back(adTexts(*item));
    h.notice = StartInfo::NoticeText;
    return h;
}

// What earlier calls of the run would have left.
void fillHolders(uint8_t state) {
    KZRunState::get().reset();
    AppsInfo::AppsList.clear();
    AppsADSInfo::ADSList.clear();
    AppsADSInfo::ADSDialogList.clear();
    MemberInfo::Coin = 1234;
    MemberInfo::CurStage = 3;
    MemberInfo::FaceBookShare = state & 1;
    MemberInfo::App_Version = 5;
    StartInfo::IsShow = state & 2;
    StartInfo::IsUpdate = state & 4;
    StartInfo::IsMTShow = state & 8;
    StartInfo::NoticeText = "공지";
    AppsInfo::AppsNum = 2;
    if (state & 16) {
        AppsInfoItem* app = AppsInfoItem::create();
        app->PackageName = "org.example.app";
        AppsInfo::AppsList.emplace_back(app);
        AppsADSInfo::ADSList.emplace_back(AppsADSInfoItem::create());
        AppsADSInfo::ADSDialogList.emplace_back(AppsADSInfoItem::create());
    }
}

// The answer as JSON, read independently of the game's reader; null when it is not
// an object.
Json::Value asObject(const std::string& body) {
    Json::CharReaderBuilder builder;
    builder["failIfExtra"] = true;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    try {
        if (!reader->parse(body.data(), body.data() + body.size(), &root, &errors)) return {};
    } catch (const Json::Exception&) {
        return {};
    }
    return root.isObject() ? root : Json::Value();
}

// "result" read as an integer, as the game reads it (true counts as 1, 1.5 as 1);
// nothing for a text, a list, an object or a number past int.
std::optional<int> resultOf(const Json::Value& answer) {
    const Json::Value& result = answer["result"];
    if (!result.isNumeric() && !result.isBool()) return std::nullopt;
    try {
        return result.asInt();
    } catch (const Json::Exception&) {
        return std::nullopt;
    }
}

size_t listSize(const Json::Value& answer) { return answer["List"].isArray() ? answer["List"].size() : 0; }

void checkSuccess(Kind kind, const Json::Value& answer, const Holders& before, const Holders& after) {
    FUZZ_CHECK(answer.isObject() && resultOf(answer) == 1, "a success comes only from \"result\" 1");
    for (size_t i = 0; i < before.flags.size(); ++i)
        FUZZ_CHECK(!before.flags[i] || after.flags[i], "a start flag once set stays set");
    auto number = [&](const char* key) { return answer[key].isNull() ? 0 : answer[key].asInt(); };
    switch (kind) {
        case Kind::AppsNum: FUZZ_CHECK(AppsInfo::AppsNum == number("AppsNum"), "AppsNum is the answer's"); break;
        case Kind::Apps: FUZZ_CHECK(AppsInfo::AppsList.size() == listSize(answer), "one app for each entry"); break;
        case Kind::Ads: FUZZ_CHECK(AppsADSInfo::ADSList.size() == listSize(answer), "one ad for each entry"); break;
        case Kind::AdDialogs:
            FUZZ_CHECK(AppsADSInfo::ADSDialogList.size() == listSize(answer), "one ad for each entry");
            break;
        case Kind::MemberInfo:
            FUZZ_CHECK(MemberInfo::Coin == number("Coin") && MemberInfo::FaceBookShare == number("FaceBookShare"),
                       "the member's coins and share flag are the answer's");
            FUZZ_CHECK(MemberInfo::CurStage == 1, "the stage comes from the (empty) settings store");
            break;
        case Kind::Info:
            FUZZ_CHECK(MemberInfo::IsShowTnk == number("IsShowTnk") && MemberInfo::App_Version == number("App_Version"),
                       "the switches are the answer's");
            break;
        case Kind::Start:
            FUZZ_CHECK(StartInfo::AppVersion == number("AppVersion"), "the app version is the answer's");
            break;
        case Kind::Coin: FUZZ_CHECK(MemberInfo::Coin == number("Coin"), "the new balance is the answer's"); break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pine::setLogSink([](pine::LogLevel, const std::string&, const std::string&) {});
    pine::Director::getInstance()->files().setWritableFolder(fuzzFolder());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const CallKind& call = kCalls[in.pick(std::size(kCalls))];
    fillHolders(in.byte());
    static const long kStatuses[] = {200, 200, 200, 200, 200, 204, 500, 0};
    pine::HttpResponse response;
    response.status = kStatuses[in.pick(std::size(kStatuses))];
    size_t used = std::min<size_t>(size, 3);
    response.body.assign(reinterpret_cast<const char*>(data) + used, size - used);

    CallOutcome outcomes;
    std::unique_ptr<NetManagerDelegate> server = call.create(outcomes);
    Holders before = holders();
    {
        NetManager net;
        net.setDelegate(server.get());
        net.onHttpRequestCompleted(response);
    }
    Holders after = holders();
    // The items are made auto-released, as every frame's end releases them in the game.
    pine::AutoreleasePool::shared().drain();

    FUZZ_CHECK(outcomes.codes.size() == 1, "exactly one outcome reaches the listener");
    // A failure never carries 1, the code of "done".
    const int code = outcomes.codes.front();
    // The text the call reads: the body without its zero bytes.
    std::string text;
    for (char c : response.body)
        if (c != '\0') text += c;
    Json::Value answer = response.succeeded() ? asObject(text) : Json::Value();
    if (code == 1) {
        checkSuccess(call.kind, answer, before, after);
        return 0;
    }
    if (!response.succeeded()) FUZZ_CHECK(code == -999, "a failed response is code -999");
    if (code != -999) {
        FUZZ_CHECK(answer.isObject() && resultOf(answer) == code, "a refusal carries the server's own result");
        FUZZ_CHECK(after == before, "a refusal changes no holder");
    }
    for (size_t i = 0; i < before.flags.size(); ++i)
        FUZZ_CHECK(!before.flags[i] || after.flags[i], "a start flag once set stays set");
    if (call.kind == Kind::Coin) FUZZ_CHECK(MemberInfo::Coin == before.numbers[0], "a failed coin call keeps the balance");
    return 0;
}
