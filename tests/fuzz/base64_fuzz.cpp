// Base64 in the game's alphabet: the game's encoder and the server's decoder agree.
// Encoding then decoding gives the bytes back, the text form encodes like the raw form,
// and any text the decoder accepts re-encodes to exactly itself.
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "Base64Decoder.h"
#include "FuzzCheck.h"
#include "common/KZBase64.h"

namespace {

std::string encode(const uint8_t* data, size_t size) {
    std::vector<char> area(KZBase64::encodedSize(size), 'x');
    KZBase64::getInstance()->Base64Encode(data, size, area.data());
    FUZZ_CHECK(area.back() == '\0', "the encoding ends with its terminator, in its last byte");
    std::string encoded(area.data());
    FUZZ_CHECK(encoded.size() == area.size() - 1, "the encoding fills the size it asks for");
    return encoded;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using quindle::server::decodeBase64;
    std::string encoded = encode(data, size);
    std::optional<std::string> decoded = decodeBase64(encoded);
    FUZZ_CHECK(decoded.has_value(), "the decoder accepts every encoding");
    FUZZ_CHECK(*decoded == std::string_view(reinterpret_cast<const char*>(data), size),
               "decoding an encoding gives the bytes back");

    // The text form stops at the first zero byte.
    size_t textLength = strnlen(reinterpret_cast<const char*>(data), size);
    std::string text(reinterpret_cast<const char*>(data), textLength);
    FUZZ_CHECK(KZBase64::getInstance()->Base64Encode(text.c_str()) == encode(data, textLength),
               "the text form encodes like the raw form");

    std::string_view asText(reinterpret_cast<const char*>(data), size);
    if (std::optional<std::string> bytes = decodeBase64(asText)) {
        std::string again = encode(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size());
        FUZZ_CHECK(again == asText, "a text the decoder accepts re-encodes to itself");
    }
    return 0;
}
