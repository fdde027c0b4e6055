#pragma once

// The "result" of every page: 1 when done, a negative code when refused.
namespace quindle::server::result {

inline constexpr int Done = 1;
// A spend that would take the balance below 0.
inline constexpr int NotEnoughCoins = -100;
// The share reward was credited to this member before.
inline constexpr int ShareAlreadyCredited = -101;
// No "MemberInfo.jsp" has created this member yet.
inline constexpr int UnknownMember = -102;
// A key is missing, a value does not decode, or an amount is not a whole number.
inline constexpr int BadRequest = -103;
// The new balance would not fit the client's integer.
inline constexpr int BalanceLimit = -104;
// The database failed; nothing was changed.
inline constexpr int StorageFailure = -105;
// A credit larger than the configured largest one; nothing was changed.
inline constexpr int CreditTooLarge = -106;
// The member made more coin calls within the minute than the configuration allows.
inline constexpr int TooManyCoinCalls = -107;
// The request reached no page: malformed, too large, compressed, of no page or picture,
// or the server is full. Its HTTP status says which.
inline constexpr int NotServed = -108;

}  // namespace quindle::server::result
