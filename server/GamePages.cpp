/*
 * Answers the game's posts from a table that maps a page path to a function, filled once by the
 * constructor. Each function checks the fields it needs, asks the store or the configuration, and
 * returns a JSON object whose "result" tells how it went. A faulty field throws a Refusal from
 * however deep the check is, and answer() turns that, or a store failure, into an ordinary JSON
 * answer. Only the two coin pages pass the call limiter.
 */
#include "GamePages.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <map>

#include "Base64Decoder.h"
#include "FormFields.h"
#include "net/KZServerPages.h"
#include "ResultCodes.h"

namespace quindle::server {
namespace {

using Fields = std::map<std::string, std::string>;

// A refusal with the code of the request's first fault.
struct Refusal {
    int code;
};

// Successful answers start here too, with the code Done, and then gain their members.
Json::Value refused(int code) {
    Json::Value answer(Json::objectValue);
    answer["result"] = code;
    return answer;
}

Json::Value done() { return refused(result::Done); }

const std::string& plainField(const Fields& fields, const char* key) {
    auto it = fields.find(key);
    if (it == fields.end()) throw Refusal{result::BadRequest};
    return it->second;
}

// Undecodable text and a missing field give the same code, so the client cannot tell the two
// apart.
std::string base64Field(const Fields& fields, const char* key) {
    std::optional<std::string> decoded = decodeBase64(plainField(fields, key));
    if (!decoded) throw Refusal{result::BadRequest};
    return *decoded;
}

std::string memberField(const Fields& fields) {
    std::string member = base64Field(fields, "MemberID");
    // An empty text decodes without error, so the empty member has to be refused here.
    if (member.empty()) throw Refusal{result::BadRequest};
    return member;
}

// A signed decimal amount that fits the client's integer.
int64_t amountField(const Fields& fields) {
    std::string text = base64Field(fields, "Coin");
    int32_t amount = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, amount);
    // Each test catches a different text: "12x" stops before the end, "3000000000" is out of
    // range, and "+5" or " 5" does not parse at all; "-5" is taken.
    if (text.empty() || ec != std::errc() || ptr != end) throw Refusal{result::BadRequest};
    return amount;
}

Json::Value withPictureUrls(const Json::Value& records, const std::string& baseUrl) {
    // Worked on as a copy: the configured records are shared by all requests, and the base URL may
    // differ from one to the next.
    Json::Value list = records;
    for (Json::Value& record : list) {
        for (const char* field : {"AppIconUrl", "ImageUrl", "IconUrl"}) {
            if (record.isMember(field)) record[field] = resolvePictureUrl(record[field].asString(), baseUrl);
        }
    }
    return list;
}

Json::Value merged(Json::Value answer, const Json::Value& record) {
    // On a name in both, the record's value wins, so a "result" in the record would replace the
    // code.
    for (const std::string& name : record.getMemberNames()) answer[name] = record[name];
    return answer;
}

Json::Value coinAnswer(const CoinStore::Outcome& outcome) {
    Json::Value answer = refused(outcome.result);
    // A refused change carries no balance, though the outcome may hold one.
    if (outcome.result == result::Done) answer["Coin"] = static_cast<Json::Int64>(outcome.coin);
    return answer;
}

}  // namespace

GamePages::GamePages(const ServerConfig& config, CoinStore& store)
    : config_(config), store_(store), limiter_(config.coinLimits.callsPerMinute) {
    namespace P = KZServerPages;
    auto list = [](const Json::Value& records) {
        // The reference is to a member of config_, so the configuration must outlive these pages.
        return [&records](const Fields& fields, const std::string& baseUrl) {
            // Called for its check alone: the list is the same for every package.
            base64Field(fields, "PackageName");
            Json::Value answer = done();
            answer["List"] = withPictureUrls(records, baseUrl);
            return answer;
        };
    };
    pages_[P::AppsNum] = [this](const Fields&, const std::string&) {
        Json::Value answer = done();
        answer["AppsNum"] = static_cast<int>(config_.apps.size());
        return answer;
    };
    pages_[P::Apps] = list(config_.apps);
    pages_[P::AppsADS] = list(config_.ads);
    pages_[P::AppsADSDialog] = list(config_.adDialogs);
    pages_[P::Start] = [this](const Fields& fields, const std::string&) {
        // Presence is enough here; the value is not decoded.
        plainField(fields, "PackageName");
        return merged(done(), config_.start);
    };
    pages_[P::gamePage(P::Info)] = [this](const Fields&, const std::string&) { return merged(done(), config_.info); };
    pages_[P::gamePage(P::MemberInfo)] = [this](const Fields& fields, const std::string&) {
        std::string member = memberField(fields);
        const std::string& version = plainField(fields, "Version");
        CoinStore::Member state = store_.enter(member, version, config_.startingCoins);
        Json::Value answer = done();
        answer["Coin"] = static_cast<Json::Int64>(state.coin);
        answer["FaceBookShare"] = state.faceBookShare ? 1 : 0;
        return answer;
    };
    pages_[P::gamePage(P::UpdateCoin)] = [this](const Fields& fields, const std::string&) {
        std::string member = coinCaller(fields);
        int64_t amount = amountField(fields);
        // The protocol lets a client credit itself: the largest credit is the server's to set.
        if (amount > config_.coinLimits.maxCredit) return refused(result::CreditTooLarge);
        return coinAnswer(store_.addCoins(member, amount));
    };
    pages_[P::gamePage(P::UpdateCoinFaceBookShare)] = [this](const Fields& fields, const std::string&) {
        std::string member = coinCaller(fields);
        // The amount must be sound, but the reward is this server's own.
        amountField(fields);
        return coinAnswer(store_.creditShare(member, config_.shareReward));
    };
}

std::string GamePages::coinCaller(const Fields& fields) {
    // Both fields are checked before the limiter, so a malformed call uses up none of the member's
    // allowance, while a call the store later refuses does.
    std::string member = memberField(fields);
    amountField(fields);
    if (!limiter_.admit(member)) throw Refusal{result::TooManyCoinCalls};
    return member;
}

std::optional<Json::Value> GamePages::answer(const std::string& page, std::string_view body,
                                             const std::string& baseUrl) {
    auto it = pages_.find(page);
    if (it == pages_.end()) return std::nullopt;
    try {
        return it->second(parseFormFields(body), baseUrl);
    } catch (const Refusal& refusal) {
        return refused(refusal.code);
    } catch (const StoreError&) {
        return refused(result::StorageFailure);
    }
}

}  // namespace quindle::server
