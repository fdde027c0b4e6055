#pragma once

#include <cstddef>
#include <string_view>

namespace pine {

struct Utf8Char {
    char32_t value;
    size_t length;  // bytes taken in the text
};

// The character starting at byte `pos` of `text` (pos < text.size()). Invalid
// sequences become U+FFFD one byte at a time, so no text is ever refused.
Utf8Char decodeUtf8(std::string_view text, size_t pos);

}  // namespace pine
