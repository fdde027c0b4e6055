/*
 * Converts text between UTF-8 and the UTF-16 of Java strings, going through one code point at a
 * time. The two directions treat bad input differently: malformed UTF-8 fails the whole
 * conversion, while a lone surrogate in UTF-16 is replaced and the rest kept. The two JNI
 * functions wrap these conversions and copy the text, so no Java characters stay pinned.
 */
#include "engine/jni/JavaStrings.h"

#include <cstdint>

namespace pine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }
bool isSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// Decodes the sequence at `pos` and moves past it; nothing when it is malformed.
std::optional<char32_t> decodeUtf8(std::string_view text, size_t& pos) {
    auto lead = static_cast<unsigned char>(text[pos]);
    size_t length;
    char32_t c;
    char32_t smallest;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        c = lead & 0x1F;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        c = lead & 0x0F;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        c = lead & 0x07;
        smallest = 0x10000;
    } else {
        return std::nullopt;
    }
    // Subtracting from the size cannot wrap, since pos is below it here.
    if (text.size() - pos < length) return std::nullopt;
    for (size_t i = 1; i < length; ++i) {
        auto byte = static_cast<unsigned char>(text[pos + i]);
        if (!isContinuation(byte)) return std::nullopt;
        c = (c << 6) | (byte & 0x3F);
    }
    // The bit pattern alone admits too much: C0 80 would give 0 in two bytes, and F4 90 80 80
    // would give 0x110000. `pos` moves only after these checks.
    if (c < smallest || c > 0x10FFFF || isSurrogate(c)) return std::nullopt;
    pos += length;
    return c;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::optional<std::u16string> utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    // Enough for any input, as no UTF-8 sequence yields more UTF-16 units than it has bytes.
    out.reserve(utf8.size());
    for (size_t pos = 0; pos < utf8.size();) {
        auto c = decodeUtf8(utf8, pos);
        if (!c) return std::nullopt;
        if (*c < 0x10000) {
            out += static_cast<char16_t>(*c);
        } else {
            // Characters past U+FFFF are split into two halves of ten bits. For U+1F600 `above` is
            // 0xF600, which gives D83D and DE00.
            char32_t above = *c - 0x10000;
            out += static_cast<char16_t>(0xD800 + (above >> 10));
            out += static_cast<char16_t>(0xDC00 + (above & 0x3FF));
        }
    }
    return out;
}

std::string utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    // A unit needs at most three bytes; a surrogate pair needs four for its two units.
    out.reserve(utf16.size() * 3);
    for (size_t i = 0; i < utf16.size(); ++i) {
        char32_t unit = utf16[i];
        bool high = unit >= 0xD800 && unit <= 0xDBFF;
        if (high && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
            // The increment consumes the low half as well, so the loop does not meet it again as a
            // lone surrogate.
            appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (utf16[++i] - 0xDC00));
        } else {
            appendUtf8(out, isSurrogate(unit) ? kReplacement : unit);
        }
    }
    return out;
}

jstring newJavaString(JNIEnv* env, std::string_view utf8) {
    auto units = utf8ToUtf16(utf8);
    // NewString takes its length as a signed 32-bit jsize, so a longer text must be refused before
    // the cast.
    if (!units || units->size() > static_cast<size_t>(INT32_MAX)) return nullptr;
    jstring text = env->NewString(reinterpret_cast<const jchar*>(units->data()), static_cast<jsize>(units->size()));
    // A failed NewString leaves an exception pending, and most JNI calls are not allowed until it
    // is cleared.
    if (!text) env->ExceptionClear();
    return text;
}

std::string toUtf8(JNIEnv* env, jstring text) {
    if (!text) return {};
    jsize length = env->GetStringLength(text);
    std::u16string units(static_cast<size_t>(length), u'\0');
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    return utf16ToUtf8(units);
}

}  // namespace pine
