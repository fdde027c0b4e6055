#pragma once

#include <string_view>

// The 64 symbols of the game's Base64, in the order of their six-bit values. The game
// server decodes with this same table, so it is the one place the order is written;
// it must not include anything of the engine.
inline constexpr std::string_view kKZBase64Alphabet =
    "C5WhjBIvxoFiUecE+8/n79VMaXylDbRstYkuJNmzAKg41P6d3wQZp0LGrHSqfO2T";
inline constexpr char kKZBase64Padding = '=';

namespace kzbase64 {

constexpr bool isStandardSymbol(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// Each of the 64 standard symbols exactly once.
constexpr bool isPermutation(std::string_view alphabet) {
    if (alphabet.size() != 64) return false;
    for (size_t i = 0; i < alphabet.size(); ++i) {
        if (!isStandardSymbol(alphabet[i])) return false;
        for (size_t j = i + 1; j < alphabet.size(); ++j) {
            if (alphabet[i] == alphabet[j]) return false;
        }
    }
    return true;
}

}  // namespace kzbase64

static_assert(kzbase64::isPermutation(kKZBase64Alphabet), "the alphabet must order the 64 standard symbols");
