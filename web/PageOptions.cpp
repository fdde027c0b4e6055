/*
 * Turns a page's query string into checked options in one pass. The loop cuts the text at each
 * '&', splits a pair at its first '=', and only then decodes both halves, so an escaped "%26" or
 * "%3D" stays part of a value. A bad value ends the parse at once with a message in *error. Rules
 * that span several keys wait until the loop is over.
 */
#include "PageOptions.h"

#include <charconv>
#include <cctype>

namespace {

// "%41" and "+" as a browser writes them in a query.
std::string unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            // A '%' without two hex digits after it is kept as it stands: "%4" stays "%4", while
            // "%41" becomes 'A'.
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
                   std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The whole text must be the number: from_chars skips no spaces and stops at the first other
// character, so "7x" fails on ptr. *out may hold an out-of-range number after a false return.
template <typename T>
bool parseNumber(const std::string& text, T minimum, T maximum, T* out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, *out);
    return !text.empty() && ec == std::errc() && ptr == end && *out >= minimum && *out <= maximum;
}

bool isMemberText(const std::string& text) {
    if (text.empty() || text.size() > 64) return false;
    for (char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
    return true;
}

}  // namespace

std::optional<PageOptions> parsePageOptions(const std::string& query, std::string* error) {
    PageOptions options;
    size_t at = !query.empty() && query[0] == '?' ? 1 : 0;
    while (at < query.size()) {
        size_t amp = query.find('&', at);
        std::string pair = query.substr(at, amp == std::string::npos ? std::string::npos : amp - at);
        // For "?a=1&b", the first pair starts at 1 and ends before 4, and the next starts at 5.
        at = amp == std::string::npos ? query.size() : amp + 1;
        if (pair.empty()) continue;
        size_t eq = pair.find('=');
        std::string key = unescape(pair.substr(0, eq));
        std::string value = eq == std::string::npos ? "" : unescape(pair.substr(eq + 1));
        if (key == "driven") {
            options.driven = true;
        } else if (key == "start") {
            // The last start named is the one: nothing of an earlier one stays.
            options.start = value;
            options.startSelect = options.startMain = options.startIntro = false;
            options.startStage = 0;
            if (value == "select") {
                options.startSelect = true;
            } else if (value == "main") {
                options.startMain = true;
            } else if (value == "intro") {
                // The prefix test comes first because substr(6) throws on a shorter value.
                options.startIntro = true;
            } else if (value.rfind("stage:", 0) != 0 || !parseNumber(value.substr(6), 1, 10, &options.startStage)) {
                *error = "start takes intro, main, select or stage:N (1 to 10)";
                return std::nullopt;
            }
        } else if (key == "seed") {
            uint32_t seed = 0;
            if (!parseNumber(value, uint32_t{0}, UINT32_MAX, &seed)) {
                *error = "seed takes a whole number from 0 to 4294967295";
                return std::nullopt;
            }
            options.seed = seed;
        } else if (key == "member") {
            if (!isMemberText(value)) {
                *error = "member takes 1 to 64 letters, digits, '-' or '_'";
                return std::nullopt;
            }
            options.memberId = value;
        }
    }
    // Checked after the loop, so "member=a&driven" works in either order. A seed needs no driven
    // page.
    if (!options.driven && (!options.start.empty() || !options.memberId.empty())) {
        *error = "start and member are for the driven page (?driven) only";
        return std::nullopt;
    }
    return options;
}
