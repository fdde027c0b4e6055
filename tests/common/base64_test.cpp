/*
 * Checks that the game's Base64 is the standard encoding with its 64 symbols in a different order,
 * and that the server's decoder reverses it. Expected texts come from known standard encodings,
 * each symbol replaced by the one at the same index in the game's alphabet. Other tests send all
 * six-bit values, a raw buffer and random bytes of length 0 to 300 through the encoder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "Base64Decoder.h"
#include "common/KZBase64.h"
#include "common/KZBase64Alphabet.h"

namespace {

const std::string kStandardAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// A standard Base64 text rewritten symbol by symbol into the game's order.
std::string inGameOrder(const std::string& standard) {
    std::string out = standard;
    for (char& c : out) {
        size_t at = kStandardAlphabet.find(c);
        if (at != std::string::npos) c = kKZBase64Alphabet[at];
    }
    return out;
}

// encodedSize() counts the closing zero, which is why the buffer can be returned as a C string
// even for empty input.
std::string encode(const std::string& bytes) {
    std::vector<char> out(KZBase64::encodedSize(bytes.size()));
    KZBase64::getInstance()->Base64Encode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                                          out.data());
    return out.data();
}

// Equal sorted texts mean the same symbols with none missing or doubled, so only the order can
// differ.
TEST(KZBase64Test, AlphabetOrdersTheSixtyFourStandardSymbols) {
    std::string sorted(kKZBase64Alphabet);
    std::sort(sorted.begin(), sorted.end());
    std::string standard = kStandardAlphabet;
    std::sort(standard.begin(), standard.end());
    EXPECT_EQ(sorted, standard);
    EXPECT_NE(std::string(kKZBase64Alphabet), kStandardAlphabet) << "the order is the game's own";
}

struct Vector {
    std::string input;
    std::string standard;
};

// gtest finds this by argument-dependent lookup and uses it to name the failing input in its
// messages.
void PrintTo(const Vector& v, std::ostream* out) { *out << '"' << v.input << '"'; }

class KZBase64VectorTest : public ::testing::TestWithParam<Vector> {};

// The text form and the raw form must agree with each other as well as with the expected text.
TEST_P(KZBase64VectorTest, EncodesLikeStandardBase64InTheGameOrder) {
    const Vector& v = GetParam();
    std::string expected = inGameOrder(v.standard);
    EXPECT_EQ(KZBase64::getInstance()->Base64Encode(v.input.c_str()), expected);
    EXPECT_EQ(encode(v.input), expected);
    EXPECT_EQ(quindle::server::decodeBase64(expected), v.input) << "the server decodes it back";
}

// One byte left over gives two padding signs, two bytes give one and a full group of three gives
// none.
INSTANTIATE_TEST_SUITE_P(LengthsZeroToFour, KZBase64VectorTest,
                         ::testing::Values(Vector{"", ""}, Vector{"f", "Zg=="}, Vector{"fo", "Zm8="},
                                           Vector{"foo", "Zm9v"}, Vector{"foob", "Zm9vYg=="}, Vector{"-10", "LTEw"},
                                           Vector{"15", "MTU="}));

TEST(KZBase64Test, EverySymbolOfTheAlphabetInOrder) {
    // 48 bytes holding the six-bit values 0, 1, 2 … 63 one after another.
    std::string bytes;
    unsigned long bits = 0;
    int held = 0;
    // Six bits go in per value and whole bytes come out from the top. After values 0 and 1 there
    // are 12 bits, so one byte leaves and four bits wait. In all 64 * 6 = 384 bits make 48 bytes
    // with no rest, hence no padding.
    for (unsigned value = 0; value < 64; ++value) {
        bits = (bits << 6) | value;
        held += 6;
        while (held >= 8) {
            held -= 8;
            bytes.push_back(static_cast<char>((bits >> held) & 0xff));
        }
    }
    ASSERT_EQ(bytes.size(), 48u);
    EXPECT_EQ(encode(bytes), std::string(kKZBase64Alphabet));
    EXPECT_EQ(quindle::server::decodeBase64(kKZBase64Alphabet), bytes);
}

TEST(KZBase64Test, RawFormWritesExactlyItsAreaAndNothingWithoutOne) {
    const unsigned char input[] = {0xff, 0x00, 0x7f, 0x80};
    // The four extra '#' would show any write past the end. Four bytes need eight symbols and a
    // closing zero, so nine places are used.
    std::vector<char> area(KZBase64::encodedSize(sizeof input) + 4, '#');
    KZBase64::getInstance()->Base64Encode(input, sizeof input, area.data());
    size_t used = KZBase64::encodedSize(sizeof input);
    EXPECT_EQ(used, 9u);
    EXPECT_EQ(area[used - 1], '\0');
    EXPECT_EQ(std::string(area.begin() + used, area.end()), "####");
    // Nothing is asserted after this call: returning without a write through the null pointer is
    // the whole check.
    KZBase64::getInstance()->Base64Encode(input, sizeof input, nullptr);
}

TEST(KZBase64Test, AnyBytesOfAnyLengthDecodeBack) {
    // The fixed seed gives the same bytes on every run, so a failing length can be repeated.
    std::mt19937 random(7);
    for (size_t length = 0; length <= 300; ++length) {
        std::string bytes(length, '\0');
        for (char& c : bytes) c = static_cast<char>(random() & 0xff);
        std::string text = encode(bytes);
        // The division rounds up to whole groups of three: length 4 gives 6 / 3 = 2 groups, or 8
        // symbols.
        ASSERT_EQ(text.size(), (length + 2) / 3 * 4);
        for (size_t i = 0; i < text.size(); ++i) {
            // Padding is accepted in the last two places only; anywhere else '=' fails.
            bool padding = text[i] == '=' && i + 2 >= text.size();
            ASSERT_TRUE(padding || kKZBase64Alphabet.find(text[i]) != std::string_view::npos) << text;
        }
        ASSERT_EQ(quindle::server::decodeBase64(text), bytes) << "length " << length;
    }
}

TEST(KZBase64Test, TextFormEncodesLongTextsWhole) {
    std::string longText(500, 'q');
    std::string text = KZBase64::getInstance()->Base64Encode(longText.c_str());
    // 500 bytes round up to 167 groups, and 167 * 4 = 668.
    EXPECT_EQ(text.size(), 668u);
    EXPECT_EQ(quindle::server::decodeBase64(text), longText);
    EXPECT_EQ(KZBase64::getInstance()->Base64Encode(nullptr), "");
}

}  // namespace
