#pragma once

#include <cstddef>
#include <string>

// Base64 with the game's own symbol order, for the values of server requests. The
// game only encodes; the server decodes with the same order.
class KZBase64 {
public:
    static KZBase64* getInstance();

    // The bytes an encoding of `length` input bytes needs, terminator included.
    static size_t encodedSize(size_t length) { return (length + 2) / 3 * 4 + 1; }

    // Writes the encoding of `input` and a terminating zero into `out`, which holds
    // encodedSize(length) bytes; writes nothing when `out` is null.
    void Base64Encode(const unsigned char* input, size_t length, char* out) const;
    // The encoding of the text's bytes up to its terminator; a null text encodes as empty.
    std::string Base64Encode(const char* text) const;

private:
    KZBase64() = default;
};
