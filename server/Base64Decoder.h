#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quindle::server {

// The bytes that a Base64 text in the game's alphabet stands for. Nothing when the
// text is not one: a length that is not a multiple of four, a foreign symbol,
// padding other than one or two "=" at the very end, or stray bits in the last symbol.
std::optional<std::string> decodeBase64(std::string_view text);

}  // namespace quindle::server
