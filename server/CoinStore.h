#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "StoreError.h"

namespace quindle::server {

// The members and their balances. Safe to use from many threads at once, and from
// several processes over one database: each change is one conditional step of the
// database, so no balance goes below 0 or past the client's integer whatever runs
// beside it, and the share reward is granted once. Failures throw StoreError and change
// nothing (see the README for the one case the server cannot know).
class CoinStore {
public:
    struct Member {
        int64_t coin = 0;
        bool faceBookShare = false;
    };
    // `result` is one of the page results; `coin` the balance after the call.
    struct Outcome {
        int result = 0;
        int64_t coin = 0;
    };
    // What the client keeps a balance in.
    static constexpr int64_t kMaxBalance = std::numeric_limits<int32_t>::max();

    // "postgresql://..." or "postgres://...": a PostgreSQL database, reached over up to
    // `connections` connections at once. Anything else: a SQLite file, created when
    // missing (":memory:" keeps it in memory). Nothing and the reason in *error when it
    // cannot be opened.
    static std::unique_ptr<CoinStore> open(const std::string& location, std::string* error, int connections = 4);
    virtual ~CoinStore() = default;

    // The member's state; one seen for the first time starts with `startingCoins`.
    virtual Member enter(const std::string& memberId, const std::string& appVersion, int64_t startingCoins) = 0;
    // Adds the signed amount; refused when the balance would go below 0 or past kMaxBalance.
    virtual Outcome addCoins(const std::string& memberId, int64_t amount) = 0;
    // Credits `reward` and sets the share flag, once per member.
    virtual Outcome creditShare(const std::string& memberId, int64_t reward) = 0;
    virtual std::optional<Member> find(const std::string& memberId) = 0;

protected:
    // The refusal of a change that did not happen, told by what the member holds now.
    static Outcome refusal(const std::optional<Member>& member, int64_t amount);
};

}  // namespace quindle::server
