/*
 * Checks the two steps that turn a posted body into values: splitting it into pairs of key and
 * value, and decoding a value from Base64 in the game's own alphabet. They are tested apart, so
 * the form parser has to hand Base64 text through untouched, with its plus signs and closing
 * equals signs.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Base64Decoder.h"
#include "FormFields.h"
#include "common/KZBase64Alphabet.h"
#include "ServerTestSupport.h"

namespace {

using quindle::server::decodeBase64;
using quindle::server::parseFormFields;

TEST(Base64DecoderTest, RefusesWhatIsNotBase64OfTheGameAlphabet) {
    std::string good = b64("member-1");
    ASSERT_EQ(decodeBase64(good), "member-1");
    // Eight bytes encode to 12 symbols. Replacing the middle four keeps the length a multiple of
    // four, so the misplaced padding is what must be noticed.
    std::string midPadding = good.substr(0, 4) + "====" + good.substr(8);
    std::string strayBits = b64("f");  // two symbols and "==": the second may carry 4 bits only
    // The byte 0x66 splits into 011001 and 10 followed by four zero bits, index 32. The OR makes
    // that 33: still a symbol of the alphabet, but with a bit set that belongs to no byte.
    strayBits[1] = kKZBase64Alphabet[kKZBase64Alphabet.find(strayBits[1]) | 1];
    // The explicit length 4 keeps the zero byte inside the text; the literal alone would end at
    // "ab" and fail for its length instead.
    const std::string refused[] = {
        "abc", "abcde", "!!!!", "ab c", "a===", "====", midPadding, strayBits, std::string("ab\0d", 4), "=abc"};
    for (const std::string& text : refused) EXPECT_FALSE(decodeBase64(text)) << "'" << text << "'";
    EXPECT_EQ(decodeBase64(""), "");
}

struct FormCase {
    const char* name;
    std::string body;
    std::map<std::string, std::string> fields;
};

// GoogleTest finds this by argument lookup and shows the case's name in place of its raw bytes.
void PrintTo(const FormCase& c, std::ostream* out) { *out << c.name; }

class FormFieldsTest : public ::testing::TestWithParam<FormCase> {};

TEST_P(FormFieldsTest, ReadsPairsVerbatim) { EXPECT_EQ(parseFormFields(GetParam().body), GetParam().fields); }

INSTANTIATE_TEST_SUITE_P(
    Bodies, FormFieldsTest,
    ::testing::Values(FormCase{"Empty", "", {}},
                      FormCase{"Base64Kept", "MemberID=a+b/c==&Coin=e+==", {{"MemberID", "a+b/c=="}, {"Coin", "e+=="}}},
                      FormCase{"KeyWithoutValue", "MemberID=", {{"MemberID", ""}}},
                      FormCase{"KeyWithoutEquals", "MemberID&Coin=1", {{"MemberID", ""}, {"Coin", "1"}}},
                      FormCase{"NoPercentDecoding", "A=%41+1", {{"A", "%41+1"}}},
                      FormCase{"EmptyPairsSkipped", "&&A=1&", {{"A", "1"}}},
                      FormCase{"FirstOfARepeatedKey", "A=1&A=2", {{"A", "1"}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
