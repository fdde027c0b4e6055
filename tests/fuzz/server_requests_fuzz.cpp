// The reference server's request handling: a run of requests, well-formed or not,
// against a fresh member store. Every page answers a JSON object whose "result" is one
// of the documented codes; a refusal changes no balance; an accepted change moves the
// member's balance by exactly its amount and answers the new one.
#include <charconv>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Base64Decoder.h"
#include "CoinStore.h"
#include "FormFields.h"
#include "FuzzCheck.h"
#include "GamePages.h"
#include "ResultCodes.h"
#include "SampleConfig.h"
#include "ServerConfig.h"
#include "common/KZBase64.h"
#include "net/KZServerPages.h"

namespace {

using namespace quindle::server;
namespace P = KZServerPages;

// The kind decides both which fields a body gets and which checks its answer must pass. List and
// Plain pages get only the checks common to all known pages.
enum class Kind { List, Plain, MemberInfo, UpdateCoin, Share, Unknown };

struct Page {
    std::string name;
    Kind kind;
};

// The input picks a page by its index, so adding or reordering entries changes what a saved input
// does.
const std::vector<Page>& pages() {
    static const std::vector<Page> all = {
        {P::AppsNum, Kind::Plain},
        {P::Apps, Kind::List},
        {P::Start, Kind::Plain},
        {P::AppsADS, Kind::List},
        {P::AppsADSDialog, Kind::List},
        {P::gamePage(P::Info), Kind::Plain},
        {P::gamePage(P::MemberInfo), Kind::MemberInfo},
        {P::gamePage(P::UpdateCoin), Kind::UpdateCoin},
        {P::gamePage(P::UpdateCoinFaceBookShare), Kind::Share},
        {"Game/Quindle/Nothing.jsp", Kind::Unknown},
    };
    return all;
}

// Parsed once and shared by every run. The outcome checks take their limits from this same object
// that the server is given, so they follow changes to the sample.
const ServerConfig& config() {
    static const ServerConfig parsed = [] {
        std::string error;
        std::optional<ServerConfig> c = parseServerConfig(sampleConfigJson(), &error);
        FUZZ_CHECK(c.has_value(), "the sample configuration parses");
        return *c;
    }();
    return parsed;
}

// c_str() carries no length, so a text is encoded only up to its first zero byte: "ab", zero, "c"
// is sent as "ab".
std::string base64(const std::string& text) { return KZBase64::getInstance()->Base64Encode(text.c_str()); }

// With so few names, requests of one run keep meeting the same member, which is how a second share
// reward or a spend after a credit comes about.
const std::vector<std::string> kMembers = {"member-a", "member-b", "m"};

// A request body: most often the fields the game sends, built from the input's
// choices, sometimes bytes taken as they come.
std::string body(Kind kind, FuzzInput& in) {
    // Choice 0 of four sends raw bytes, so missing fields and broken encodings are tried as well.
    if (in.pick(4) == 0) return in.text(120);
    std::string member = in.pick(5) == 0 ? in.text(12) : kMembers[in.pick(kMembers.size())];
    switch (kind) {
        case Kind::MemberInfo:
            return "MemberID=" + base64(member) + "&Version=" + in.text(6);
        case Kind::UpdateCoin:
        case Kind::Share: {
            std::string amount;
            // The three forms aim at different results. A byte gives -128 to 127 (200 becomes 72),
            // close to small balances; a full integer can reach the credit and balance limits; a
            // free text is mostly no number at all.
            switch (in.pick(3)) {
                case 0: amount = std::to_string(int(in.byte()) - 128); break;
                case 1: amount = std::to_string(in.int32()); break;
                default: amount = in.text(12); break;
            }
            return "MemberID=" + base64(member) + "&Coin=" + base64(amount);
        }
        case Kind::List:
            return "PackageName=" + base64(in.text(20));
        default:
            return "PackageName=" + in.text(20);
    }
}

// What the request names, read as the pages read it.
struct Named {
    // Left empty when the field is missing, does not decode or decodes to nothing. The amount is
    // also empty when the text is not a whole 32-bit number.
    std::optional<std::string> member;
    std::optional<int64_t> amount;
};

// This must accept what the coin pages accept. If it were stricter, a request the server carried
// out would fail the "well-formed" check in checkCoinOutcome.
Named named(const std::string& body) {
    Named result;
    std::map<std::string, std::string> fields = parseFormFields(body);
    if (auto it = fields.find("MemberID"); it != fields.end())
        if (auto member = decodeBase64(it->second); member && !member->empty()) result.member = *member;
    if (auto it = fields.find("Coin"); it != fields.end()) {
        if (auto text = decodeBase64(it->second); text && !text->empty()) {
            int32_t amount = 0;
            auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), amount);
            // The number must use up the whole text: "12a" stops at "a" and is dropped, as are
            // "+5" and " 5", which from_chars does not read. 2147483648 is out of range and sets
            // ec.
            if (ec == std::errc() && end == text->data() + text->size()) result.amount = amount;
        }
    }
    return result;
}

using Snapshot = std::map<std::string, std::optional<CoinStore::Member>>;

// A member the store does not know is kept as an empty entry, so a member's creation shows up as a
// difference between two snapshots.
Snapshot snapshot(CoinStore& store, const std::set<std::string>& members) {
    Snapshot states;
    for (const std::string& member : members) states[member] = store.find(member);
    return states;
}

bool same(const std::optional<CoinStore::Member>& a, const std::optional<CoinStore::Member>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->coin == b->coin && a->faceBookShare == b->faceBookShare);
}

// An empty exception equals no name, so every member is then compared. at() relies on both
// snapshots being taken over the same set of names.
bool othersUnchanged(const Snapshot& before, const Snapshot& after, const std::optional<std::string>& except) {
    for (const auto& [member, state] : before)
        if (member != except && !same(state, after.at(member))) return false;
    return true;
}

void checkCoinOutcome(Kind kind, int result, const Json::Value& answer, const Named& request,
                      const std::optional<CoinStore::Member>& before, const std::optional<CoinStore::Member>& after) {
    // Balances are added in 64 bits, so a sum past the 32-bit limit can be compared instead of
    // overflowing.
    constexpr int64_t kMaxBalance = std::numeric_limits<int32_t>::max();
    // A call past the member's calls in a minute is refused before anything else is read.
    if (result == result::BadRequest || result == result::TooManyCoinCalls) return;
    // The results below dereference both values. A share needs a readable amount too, although its
    // reward does not depend on it.
    FUZZ_CHECK(request.member && request.amount, "a well-formed coin request names a member and an amount");
    // Judged before the member's existence, so this result is accepted for known and unknown
    // members alike.
    if (result == result::CreditTooLarge) {
        FUZZ_CHECK(kind == Kind::UpdateCoin && *request.amount > config().coinLimits.maxCredit,
                   "only a credit past the configured largest is too large");
        return;
    }
    if (result == result::UnknownMember) {
        FUZZ_CHECK(!before, "only a member no one created is unknown");
        return;
    }
    FUZZ_CHECK(before.has_value(), "a known member's request is not refused as unknown");
    // A share moves the balance by the configured reward whatever the request names: one asking
    // for 500 still gets shareReward.
    int64_t change = kind == Kind::Share ? config().shareReward : *request.amount;
    switch (result) {
        case result::Done:
            // With 100 coins and an amount of -30, the store must hold 70 and the answer must say
            // 70.
            FUZZ_CHECK(after && after->coin == before->coin + change, "an accepted change moves the balance by its amount");
            FUZZ_CHECK(answer["Coin"].isIntegral() && answer["Coin"].asInt64() == after->coin, "it answers the new balance");
            if (kind == Kind::Share) FUZZ_CHECK(!before->faceBookShare && after->faceBookShare, "a reward is taken once");
            break;
        case result::NotEnoughCoins:
            // With 20 coins, -50 would leave -30 and may be refused; -20 leaves exactly 0 and may
            // not.
            FUZZ_CHECK(kind == Kind::UpdateCoin && before->coin + change < 0, "only a spend past the balance lacks coins");
            break;
        case result::BalanceLimit:
            // A balance of exactly 2147483647 is still allowed; one coin more is the first that
            // may be refused.
            FUZZ_CHECK(before->coin + change > kMaxBalance, "only a balance past the client's integer is refused so");
            break;
        case result::ShareAlreadyCredited:
            FUZZ_CHECK(kind == Kind::Share && before->faceBookShare, "only a second reward is refused as taken");
            break;
        default:
            FUZZ_CHECK(false, "a coin page answers only its documented results");
    }
}

void checkMemberInfo(int result, const Json::Value& answer, const std::optional<CoinStore::Member>& before,
                     const std::optional<CoinStore::Member>& after) {
    if (result != result::Done) return;
    FUZZ_CHECK(after.has_value(), "the member page creates the member");
    // Asking about a known member must be repeatable without effect; only the first request for a
    // name may write, and it sets the starting coins with the share flag clear.
    if (before) FUZZ_CHECK(same(before, after), "the member page changes no known member");
    else FUZZ_CHECK(after->coin == config().startingCoins && !after->faceBookShare, "a new member gets the starting coins");
    FUZZ_CHECK(answer["Coin"].isIntegral() && answer["Coin"].asInt64() == after->coin, "it answers the balance");
    FUZZ_CHECK(answer["FaceBookShare"].isIntegral() && answer["FaceBookShare"].asInt() == (after->faceBookShare ? 1 : 0),
               "it answers the share flag");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::set<int> documented = {result::Done,           result::NotEnoughCoins, result::ShareAlreadyCredited,
                                             result::UnknownMember,  result::BadRequest,     result::BalanceLimit,
                                             result::StorageFailure, result::CreditTooLarge, result::TooManyCoinCalls};
    std::string error;
    std::unique_ptr<CoinStore> store = CoinStore::open(":memory:", &error);
    FUZZ_CHECK(store != nullptr, "an in-memory store opens");
    GamePages server(config(), *store);

    FuzzInput in(data, size);
    // All requests of one input share the store, so each starts from the balances the earlier ones
    // left. The cap of 32 bounds the work for a long input.
    for (int requests = 0; !in.empty() && requests < 32; ++requests) {
        const Page& page = pages()[in.pick(pages().size())];
        std::string text = body(page.kind, in);
        Named request = named(text);
        std::set<std::string> members(kMembers.begin(), kMembers.end());
        // A name made from the input has to be watched as well, or its change would go unseen. The
        // set absorbs a name already in kMembers.
        if (request.member) members.insert(*request.member);
        // Taken before the call, over the same names as the later snapshot, so that any difference
        // comes from this one request.
        Snapshot before = snapshot(*store, members);

        std::optional<Json::Value> answer = server.answer(page.name, text, "http://127.0.0.1:1/");
        Snapshot after = snapshot(*store, members);
        // The answer is expected to be empty here, so the loop moves on before anything
        // dereferences it.
        if (page.kind == Kind::Unknown) {
            FUZZ_CHECK(!answer, "a page the server does not have gets no answer");
            continue;
        }
        FUZZ_CHECK(answer && answer->isObject() && (*answer)["result"].isInt(), "every page answers an object with a result");
        int result = (*answer)["result"].asInt();
        FUZZ_CHECK(documented.count(result) == 1, "the result is a documented code");
        FUZZ_CHECK(result != result::StorageFailure, "an in-memory store does not fail");

        // Only a Done on a member or coin page lets the named member differ. Any other result, or
        // a request naming no member, leaves nobody exempt.
        bool changesMember = result == result::Done && page.kind != Kind::Plain && page.kind != Kind::List;
        FUZZ_CHECK(othersUnchanged(before, after, changesMember ? request.member : std::nullopt),
                   "a request changes no member but its own, and a refusal changes none");
        // Without a member the lookup uses "", which named() never returns, so both states are
        // empty. checkCoinOutcome then accepts only BadRequest or TooManyCoinCalls.
        if (page.kind == Kind::UpdateCoin || page.kind == Kind::Share)
            checkCoinOutcome(page.kind, result, *answer, request, before[request.member.value_or("")],
                             after[request.member.value_or("")]);
        if (page.kind == Kind::MemberInfo && request.member)
            checkMemberInfo(result, *answer, before[*request.member], after[*request.member]);
    }
    return 0;
}
