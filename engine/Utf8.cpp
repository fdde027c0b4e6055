/*
 * Decodes one UTF-8 character, taking the length and first bits from the lead byte and six more
 * bits from each byte after it. E2 82 AC gives 2, then 0x82, then 0x20AC.
 */
#include "engine/Utf8.h"

namespace pine {

Utf8Char decodeUtf8(std::string_view text, size_t pos) {
    constexpr Utf8Char invalid{0xFFFD, 1};
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[pos + i]); };
    unsigned char lead = byte(0);
    if (lead < 0x80) return {lead, 1};
    size_t length;
    char32_t value;
    char32_t smallest;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, smallest = 0x10000;
    } else {
        return invalid;
    }
    if (pos + length > text.size()) return invalid;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return invalid;
        value = value << 6 | (byte(i) & 0x3F);
    }
    // `smallest` rejects overlong forms: C0 80 decodes to 0, below 0x80. Surrogates are no
    // characters either.
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return invalid;
    return {value, length};
}

}  // namespace pine
