/*
 * Turns bytes into Base64 text with a custom symbol table. The string overload measures its text,
 * makes a buffer with encodedSize and hands both to the byte overload, which does the packing:
 * three bytes become one 24-bit group, read off as four six-bit symbols.
 */
#include "common/KZBase64.h"

#include <cstring>
#include <vector>

#include "common/KZBase64Alphabet.h"

KZBase64* KZBase64::getInstance() {
    static KZBase64 instance;
    return &instance;
}

void KZBase64::Base64Encode(const unsigned char* input, size_t length, char* out) const {
    if (!out) return;
    auto symbol = [](unsigned long group, int shift) { return kKZBase64Alphabet[(group >> shift) & 0x3f]; };
    size_t at = 0;
    size_t i = 0;
    for (; i + 3 <= length; i += 3) {
        unsigned long group = (static_cast<unsigned long>(input[i]) << 16) |
                              (static_cast<unsigned long>(input[i + 1]) << 8) | input[i + 2];
        out[at++] = symbol(group, 18);
        out[at++] = symbol(group, 12);
        out[at++] = symbol(group, 6);
        out[at++] = symbol(group, 0);
    }
    // One or two bytes may remain; the missing low bytes stay zero and padding fills the quartet.
    // Four input bytes give 4 + 4 characters plus the terminator, the 9 that encodedSize(4)
    // returns.
    size_t left = length - i;
    if (left > 0) {
        unsigned long group = static_cast<unsigned long>(input[i]) << 16;
        if (left == 2) group |= static_cast<unsigned long>(input[i + 1]) << 8;
        out[at++] = symbol(group, 18);
        out[at++] = symbol(group, 12);
        out[at++] = left == 2 ? symbol(group, 6) : kKZBase64Padding;
        out[at++] = kKZBase64Padding;
    }
    out[at] = '\0';
}

std::string KZBase64::Base64Encode(const char* text) const {
    if (!text) return {};
    size_t length = std::strlen(text);
    // Sized for the input, so that long texts are encoded whole rather than cut.
    std::vector<char> area(encodedSize(length), '\0');
    Base64Encode(reinterpret_cast<const unsigned char*>(text), length, area.data());
    return area.data();
}
