/*
 * Turns Base64 text into bytes in one pass over groups of four symbols, using a reverse table
 * built at compile time from the shared alphabet; the first flaw ends the call with nothing.
 */
#include "Base64Decoder.h"

#include <array>
#include <cstdint>

#include "common/KZBase64Alphabet.h"

namespace quindle::server {
namespace {

constexpr int8_t kNotASymbol = -1;

constexpr std::array<int8_t, 256> reverseAlphabet() {
    std::array<int8_t, 256> table{};
    table.fill(kNotASymbol);
    for (size_t i = 0; i < kKZBase64Alphabet.size(); ++i) {
        // The cast keeps the index in 0 to 255 where char is signed.
        table[static_cast<unsigned char>(kKZBase64Alphabet[i])] = static_cast<int8_t>(i);
    }
    return table;
}

constexpr std::array<int8_t, 256> kValues = reverseAlphabet();

}  // namespace

std::optional<std::string> decodeBase64(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (size_t at = 0; at < text.size(); at += 4) {
        bool last = at + 4 == text.size();
        size_t padding = 0;
        if (last && text[at + 3] == kKZBase64Padding) padding = text[at + 2] == kKZBase64Padding ? 2 : 1;
        uint32_t group = 0;
        for (size_t k = 0; k < 4; ++k) {
            // Padding counts as zero bits. A padding sign anywhere else is looked up like a
            // symbol, and refused.
            int8_t value = k < 4 - padding ? kValues[static_cast<unsigned char>(text[at + k])] : 0;
            if (value == kNotASymbol) return std::nullopt;
            group = (group << 6) | static_cast<uint32_t>(value);
        }
        // The symbols before the padding may not carry bits past the last byte.
        if ((padding == 1 && (group & 0xff) != 0) || (padding == 2 && (group & 0xffff) != 0)) return std::nullopt;
        // Four 6-bit values make 24 bits, read from the top: 1, 2, 3, 4 make 0x0420c4, so the
        // bytes 04, 20 and c4.
        bytes.push_back(static_cast<char>(group >> 16));
        if (padding < 2) bytes.push_back(static_cast<char>((group >> 8) & 0xff));
        if (padding < 1) bytes.push_back(static_cast<char>(group & 0xff));
    }
    return bytes;
}

}  // namespace quindle::server
