#include "CoinStore.h"

#include "PostgresCoinStore.h"
#include "ResultCodes.h"
#include "SqliteCoinStore.h"

namespace quindle::server {

std::unique_ptr<CoinStore> CoinStore::open(const std::string& location, std::string* error, int connections) {
    if (location.rfind("postgresql://", 0) == 0 || location.rfind("postgres://", 0) == 0)
        return PostgresCoinStore::open(location, connections, error);
    return SqliteCoinStore::open(location, error);
}

// A member's balance only ever moves by accepted changes, so the sign of the amount
// tells which bound it would have crossed.
CoinStore::Outcome CoinStore::refusal(const std::optional<Member>& member, int64_t amount) {
    if (!member) return {result::UnknownMember, 0};
    return {amount < 0 ? result::NotEnoughCoins : result::BalanceLimit, member->coin};
}

}  // namespace quindle::server
