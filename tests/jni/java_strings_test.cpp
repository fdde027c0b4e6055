/*
 * Checks the conversion between UTF-8 and UTF-16, both on the functions themselves and on text
 * that passes through a Java VM. Three tables hold valid text, malformed UTF-8 and unpaired
 * surrogates, and each drives a direct test and one through JniJavaBridge. The two directions
 * treat bad input differently: malformed UTF-8 is refused and gives no value, while an unpaired
 * surrogate becomes U+FFFD and the rest of the text is kept.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "TestJvm.h"
#include "engine/jni/JavaStrings.h"
#include "engine/jni/JniBridge.h"

namespace {

struct TextCase {
    // Becomes part of the test's name, so it must be unique in its table and hold only letters,
    // digits or underscores.
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

// The edge cases sit where the encoded length changes: U+07FF is the last code point in two bytes,
// U+0800 the first in three. Above U+FFFF a pair is needed: U+1F600 less 0x10000 is 0xF600, whose
// upper ten bits give D83D and lower ten DE00. The text with a zero inside is built with its
// length, or it would end after "a".
const TextCase kTexts[] = {
    {"Empty", "", u""},
    {"Ascii", "Quindle 1", u"Quindle 1"},
    {"Korean", "스마트폰을 찾아보세요!", u"스마트폰을 찾아보세요!"},
    {"TwoByteEdges", "\xC2\x80\xDF\xBF", u"\u0080\u07FF"},
    {"ThreeByteEdges", "\xE0\xA0\x80\xEF\xBF\xBF", u"\u0800\uFFFF"},
    {"FourByte", "😀 𝄞", u"\xD83D\xDE00 \xD834\xDD1E"},
    {"LastCodePoint", "\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},
    {"EmbeddedNul", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
};

class ValidText : public ::testing::TestWithParam<TextCase> {};

TEST_P(ValidText, ConvertsBothWays) {
    EXPECT_EQ(pine::utf8ToUtf16(GetParam().utf8), GetParam().utf16);
    EXPECT_EQ(pine::utf16ToUtf8(GetParam().utf16), GetParam().utf8);
}

// The code units Java holds, in BridgeProbe.units' spelling.
std::string hexUnits(const std::u16string& units) {
    std::string hex;
    for (char16_t unit : units) {
        // A space, four digits and the closing zero take six bytes, so a unit fits. "a", zero, "b"
        // comes out as "0061 0000 0062".
        char buf[8];
        std::snprintf(buf, sizeof buf, "%s%04x", hex.empty() ? "" : " ", static_cast<unsigned>(unit));
        hex += buf;
    }
    return hex;
}

TEST_P(ValidText, ReachesJavaAsTheSameCodeUnitsAndComesBack) {
    ASSERT_NE(testJvm(), nullptr);
    pine::JniJavaBridge bridge(testJvm());
    const char* probe = "org/quindle/test/BridgeProbe";
    // Java spells out the units it received, because an echo alone would also pass if the two
    // directions made opposite mistakes.
    auto units = bridge.callStatic(probe, "units", "(Ljava/lang/String;)Ljava/lang/String;", {GetParam().utf8});
    ASSERT_TRUE(units);
    EXPECT_EQ(std::get<std::string>(*units), hexUnits(GetParam().utf16));
    auto echoed = bridge.callStatic(probe, "echo", "(Ljava/lang/String;)Ljava/lang/String;", {GetParam().utf8});
    ASSERT_TRUE(echoed);
    EXPECT_EQ(std::get<std::string>(*echoed), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(Texts, ValidText, ::testing::ValuesIn(kTexts),
                         [](const auto& info) { return std::string(info.param.name); });

struct BadUtf8Case {
    const char* name;
    std::string bytes;
};

// Overlong forms spell a code point in more bytes than it needs: E0 80 AF would be U+002F, which
// fits in one. ED A0 80 would be the surrogate U+D800, and F4 90 80 80 would be U+110000, one past
// the last code point.
const BadUtf8Case kBadUtf8[] = {
    {"ModifiedUtf8Nul", "a\xC0\x80"},
    {"OverlongThreeByte", "\xE0\x80\xAF"},
    {"OverlongFourByte", "\xF0\x8F\xBF\xBF"},
    {"EncodedSurrogate", "\xED\xA0\x80"},
    {"PastLastCodePoint", "\xF4\x90\x80\x80"},
    {"FiveByteLead", "\xF8\x88\x80\x80\x80"},
    {"LoneContinuation", "ok\x80"},
    {"CutThreeByte", "\xED\x95"},
    {"CutFourByte", "\xF0\x9F\x98"},
    {"MissingContinuation", "\xE1\x41\x41"},
};

class BadUtf8 : public ::testing::TestWithParam<BadUtf8Case> {};

TEST_P(BadUtf8, IsRefused) { EXPECT_EQ(pine::utf8ToUtf16(GetParam().bytes), std::nullopt); }

TEST_P(BadUtf8, FailsTheCallBeforeJava) {
    ASSERT_NE(testJvm(), nullptr);
    pine::JniJavaBridge bridge(testJvm());
    const char* probe = "org/quindle/test/BridgeProbe";
    // The VM serves the whole run, so the count is compared with its earlier value and not with
    // zero. An unchanged count shows that takeText was never entered.
    auto before = bridge.callStatic(probe, "textsTaken", "()I", {});
    ASSERT_TRUE(before);
    EXPECT_EQ(bridge.callStatic(probe, "takeText", "(Ljava/lang/String;)V", {GetParam().bytes}), std::nullopt);
    EXPECT_EQ(bridge.callStatic(probe, "textsTaken", "()I", {}), before);
}

INSTANTIATE_TEST_SUITE_P(Bytes, BadUtf8, ::testing::ValuesIn(kBadUtf8),
                         [](const auto& info) { return std::string(info.param.name); });

struct LoneSurrogateCase {
    const char* name;
    // The same units as text. The bridge takes its string arguments as UTF-8, which cannot carry a
    // lone surrogate, so Java builds the string from this.
    const char* hexUnits;
    std::u16string units;
    std::string utf8;
};

// EF BF BD is U+FFFD in UTF-8. Each unpaired unit gives one: a low surrogate before a high one is
// no pair and gives two, and the "x" after a lone high one is kept.
const LoneSurrogateCase kLoneSurrogates[] = {
    {"HighThenLetter", "d800 0078", u"\xD800x", "\xEF\xBF\xBDx"},
    {"HighAtEnd", "0078 dbff", u"x\xDBFF", "x\xEF\xBF\xBD"},
    {"LowAlone", "dc00", u"\xDC00", "\xEF\xBF\xBD"},
    {"PairReversed", "de00 d83d", u"\xDE00\xD83D", "\xEF\xBF\xBD\xEF\xBF\xBD"},
};

class LoneSurrogate : public ::testing::TestWithParam<LoneSurrogateCase> {};

TEST_P(LoneSurrogate, BecomesReplacementCharacter) {
    EXPECT_EQ(pine::utf16ToUtf8(GetParam().units), GetParam().utf8);
}

TEST_P(LoneSurrogate, FromJavaBecomesReplacementCharacter) {
    ASSERT_NE(testJvm(), nullptr);
    pine::JniJavaBridge bridge(testJvm());
    auto text = bridge.callStatic("org/quindle/test/BridgeProbe", "fromUnits", "(Ljava/lang/String;)Ljava/lang/String;",
                                  {std::string(GetParam().hexUnits)});
    ASSERT_TRUE(text);
    EXPECT_EQ(std::get<std::string>(*text), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(Units, LoneSurrogate, ::testing::ValuesIn(kLoneSurrogates),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
