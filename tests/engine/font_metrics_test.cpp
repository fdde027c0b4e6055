/*
 * Checks text measuring and line breaking against the installed system font. Since exact widths
 * depend on that font, the tests mostly compare layouts with each other: a wrapped line with the
 * same text laid out alone, one font size with its double, an outlined text with a plain one. The
 * helpers build a request and run it through the shared FontMetrics object, and the fixture skips
 * a test when no suitable font is found. Bad fonts, bad sizes and use from several threads are
 * covered at the end.
 */
#include "engine/FontMetrics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <stdlib.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using pine::FontMetrics;
using pine::TextLayout;
using pine::TextLayoutRequest;

namespace {

// A zero in dimensions leaves that side to be measured, so the default asks for the natural size
// of the text.
TextLayoutRequest request(std::string text, float fontSize = 28, pine::Size dimensions = {}) {
    TextLayoutRequest r;
    r.fontSize = fontSize;
    r.text = std::move(text);
    r.dimensions = dimensions;
    return r;
}

// A failed layout is recorded but does not stop the test; the caller goes on with an empty layout.
// That is why many callers read the first width with at(0), which throws instead of reading past
// the end.
TextLayout layoutOf(const TextLayoutRequest& r) {
    std::string error;
    auto layout = FontMetrics::shared().layout(r, &error);
    EXPECT_TRUE(layout) << error;
    return layout.value_or(TextLayout{});
}

// A wrapped line is as wide as the same text laid out alone.
void expectLinesMeasuredAlone(const TextLayout& wrapped, float fontSize) {
    // Without equal counts the loop could index past the widths. The ASSERT leaves only this
    // helper, and the calling test carries on.
    ASSERT_EQ(wrapped.lines.size(), wrapped.lineWidths.size());
    for (size_t i = 0; i < wrapped.lines.size(); ++i)
        EXPECT_FLOAT_EQ(wrapped.lineWidths[i], layoutOf(request(wrapped.lines[i], fontSize)).lineWidths.at(0))
            << wrapped.lines[i];
}

class FontMetricsTest : public ::testing::Test {
protected:
    void SetUp() override {
        font = FontMetrics::shared().systemFontFile();
        // A skip in SetUp also keeps the test body from running, so the tests may take the font
        // for granted.
        if (font.empty()) GTEST_SKIP() << "no Hangul font installed (fonts-nanum)";
    }
    fs::path font;
};

TEST_F(FontMetricsTest, SystemFontIsANanumFontWithHangul) {
    EXPECT_TRUE(fs::is_regular_file(font));
    EXPECT_NE(font.filename().string().find("Nanum"), std::string::npos) << font;
    EXPECT_EQ(FontMetrics::shared().systemFontFile(), font);  // looked up once, same answer
}

TEST_F(FontMetricsTest, WidthGrowsWithTheText) {
    float previous = 0;
    for (const char* text : {"Tv", "Tv를", "Tv를 켜", "Tv를 켜세요!"}) {
        SCOPED_TRACE(text);
        TextLayout layout = layoutOf(request(text));
        EXPECT_GT(layout.size.width, previous);
        // The box is rounded up to a whole number while lineWidths keeps the exact value.
        EXPECT_EQ(layout.size.width, std::ceil(layout.lineWidths.at(0)));
        EXPECT_EQ(layout.lines, std::vector<std::string>{text});
        previous = layout.size.width;
    }
}

TEST_F(FontMetricsTest, NamedFontFileGivesTheSameLayoutAsTheSystemFont) {
    // Naming the system font's own file must take the same path to the same numbers as leaving the
    // name empty.
    TextLayoutRequest named = request("우산을 이용하세요!");
    named.fontFile = font.string();
    EXPECT_EQ(layoutOf(named).size, layoutOf(request("우산을 이용하세요!")).size);
}

TEST_F(FontMetricsTest, MetricsScaleWithTheFontSize) {
    TextLayout small = layoutOf(request("곰인형 배!!!", 20));
    TextLayout large = layoutOf(request("곰인형 배!!!", 40));
    EXPECT_FLOAT_EQ(large.lineHeight, 2 * small.lineHeight);
    EXPECT_FLOAT_EQ(large.ascender, 2 * small.ascender);
    EXPECT_NEAR(large.lineWidths[0], 2 * small.lineWidths[0], 0.01);
    EXPECT_GT(small.ascender, 0);
    EXPECT_LT(small.ascender, small.lineHeight);
    // A line is taller than the font size: the height metric adds the descender and the gap.
    EXPECT_GT(small.lineHeight, 20);
}

TEST_F(FontMetricsTest, TwoLinesAreTwiceAsHighAsOne) {
    TextLayout one = layoutOf(request("부적으로"));
    TextLayout two = layoutOf(request("부적으로\n강시를 차단하세요!"));
    ASSERT_EQ(two.lines, (std::vector<std::string>{"부적으로", "강시를 차단하세요!"}));
    EXPECT_EQ(one.lineHeight, two.lineHeight);
    EXPECT_EQ(one.size.height, std::ceil(one.lineHeight));
    // The sum is rounded, not each line: with a line height of 32.3 two lines give ceil(64.6) =
    // 65, not 2 * 33 = 66.
    EXPECT_EQ(two.size.height, std::ceil(2 * one.lineHeight));
    EXPECT_GT(two.size.width, one.size.width);
}

TEST_F(FontMetricsTest, LineBreaksKeepEmptyLines) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    // Empty text has no lines and so no height, but a trailing break opens one more, empty line:
    // "a\n" has two. A carriage return before the line feed is not part of the line.
    for (const Case& c : std::vector<Case>{{"", {}},
                                           {"a\n", {"a", ""}},
                                           {"\n\n", {"", "", ""}},
                                           {"a\r\nb", {"a", "b"}}}) {
        SCOPED_TRACE(c.text);
        TextLayout layout = layoutOf(request(c.text));
        EXPECT_EQ(layout.lines, c.lines);
        EXPECT_EQ(layout.size.height, std::ceil(float(c.lines.size()) * layout.lineHeight));
    }
}

TEST_F(FontMetricsTest, GivenDimensionsAreTheSize) {
    // Each side is settled on its own: a given one is used as it is, even if the text needs less
    // or more, and a zero one takes the rounded measured value.
    TextLayout fixed = layoutOf(request("물과 팥을 이용하세요!", 28, {500, 120}));
    EXPECT_EQ(fixed.size, pine::Size(500, 120));
    TextLayout widthOnly = layoutOf(request("물과 팥을 이용하세요!", 28, {500, 0}));
    EXPECT_EQ(widthOnly.size, pine::Size(500, std::ceil(widthOnly.lineHeight)));
    TextLayout heightOnly = layoutOf(request("물과", 28, {0, 90}));
    EXPECT_EQ(heightOnly.size, pine::Size(std::ceil(heightOnly.lineWidths[0]), 90));
}

TEST_F(FontMetricsTest, WrapsAtSpacesWithinTheWidth) {
    std::string text = "one two three four five six seven";
    float full = layoutOf(request(text)).lineWidths[0];
    // Half the natural width cannot hold the text on one line, whatever font is installed, so at
    // least two lines are certain.
    float width = full / 2;
    TextLayout wrapped = layoutOf(request(text, 28, {width, 0}));
    ASSERT_GE(wrapped.lines.size(), 2u);
    std::string joined;
    for (size_t i = 0; i < wrapped.lines.size(); ++i) {
        const std::string& line = wrapped.lines[i];
        EXPECT_LE(wrapped.lineWidths[i], width) << line;
        EXPECT_FALSE(line.empty());
        EXPECT_NE(line.front(), ' ') << line;
        EXPECT_NE(line.back(), ' ') << line;
        // Putting one space back at each break must restore the text. A word cut in two, a lost
        // word or a space kept at a line end would all show.
        joined += (i ? " " : "") + line;
    }
    EXPECT_EQ(joined, text);  // words are never cut when they fit
    expectLinesMeasuredAlone(wrapped, 28);
    EXPECT_EQ(wrapped.size.height, std::ceil(float(wrapped.lines.size()) * wrapped.lineHeight));
}

TEST_F(FontMetricsTest, KoreanWrapsBetweenSyllables) {
    std::string text = "사물을터치하여스마트폰을찾아보세요";  // no spaces at all
    TextLayout one = layoutOf(request("사"));
    // Room for five and a half syllables: the fifth still fits and the sixth does not, so the
    // first line holds exactly five, given that Hangul syllables share one width in this font.
    float width = one.lineWidths[0] * 5.5f;
    TextLayout wrapped = layoutOf(request(text, 28, {width, 0}));
    ASSERT_GE(wrapped.lines.size(), 3u);
    std::string joined;
    for (size_t i = 0; i < wrapped.lines.size(); ++i) {
        EXPECT_LE(wrapped.lineWidths[i], width) << wrapped.lines[i];
        joined += wrapped.lines[i];
    }
    EXPECT_EQ(joined, text);
    EXPECT_EQ(wrapped.lines[0], "사물을터치");
    expectLinesMeasuredAlone(wrapped, 28);
}

TEST_F(FontMetricsTest, AWordLongerThanTheLineIsCutInside) {
    // The long word does not start behind "a" although there may be room; it gets a new line first
    // and is cut only because it is wider than a whole line.
    TextLayout wrapped = layoutOf(request("a Incomprehensibilities b", 28, {60, 0}));
    ASSERT_GE(wrapped.lines.size(), 3u);
    EXPECT_EQ(wrapped.lines.front(), "a");
    EXPECT_EQ(wrapped.lines.back().back(), 'b');
    for (size_t i = 0; i < wrapped.lines.size(); ++i) EXPECT_LE(wrapped.lineWidths[i], 60) << wrapped.lines[i];
    expectLinesMeasuredAlone(wrapped, 28);
}

TEST_F(FontMetricsTest, KerningPairsSitCloser) {
    float a = layoutOf(request("A")).lineWidths[0];
    float v = layoutOf(request("V")).lineWidths[0];
    float av = layoutOf(request("AV")).lineWidths[0];
    EXPECT_LT(av, a + v);
    // The pair cut by a wrap is not kerned any more.
    TextLayout wrapped = layoutOf(request("AVAVAVAVAVAV", 28, {av * 2.5f, 0}));
    ASSERT_GE(wrapped.lines.size(), 2u);
    // Laid out alone, a line has no neighbour before or after it. If the kerning across a break
    // were still counted, the two widths would differ.
    expectLinesMeasuredAlone(wrapped, 28);
}

TEST_F(FontMetricsTest, ANarrowerWidthThanOneGlyphStillPlacesEveryGlyph) {
    // No glyph fits into a width of 1, so each line takes one anyway; otherwise the wrapping would
    // never advance.
    TextLayout wrapped = layoutOf(request("가나다", 28, {1, 0}));
    EXPECT_EQ(wrapped.lines, (std::vector<std::string>{"가", "나", "다"}));
}

TEST_F(FontMetricsTest, OutlineGrowsTheBoxOnEverySide) {
    TextLayoutRequest plain = request("테두리");
    TextLayoutRequest outlined = plain;
    outlined.outlineWidth = 3;
    pine::Size a = layoutOf(plain).size, b = layoutOf(outlined).size;
    // An outline of 3 adds 3 on the left, right, top and bottom, so 6 to each side length. Given
    // dimensions grow in the same way: 200 x 50 becomes 206 x 56.
    EXPECT_EQ(b, pine::Size(a.width + 6, a.height + 6));
    outlined.dimensions = {200, 50};
    EXPECT_EQ(layoutOf(outlined).size, pine::Size(206, 56));
}

TEST_F(FontMetricsTest, MissingGlyphsAndBrokenUtf8TakeTheNotdefWidth) {
    // Private-use characters are in no font; a lone continuation byte is no character.
    TextLayout missing = layoutOf(request("\xEE\x80\x80"));
    TextLayout broken = layoutOf(request("\x80"));
    EXPECT_GT(missing.lineWidths[0], 0);
    // Three bytes form the first character and one byte the second, so equal widths mean that a
    // whole character counts once, not each of its bytes.
    EXPECT_EQ(missing.lineWidths[0], broken.lineWidths[0]);
    EXPECT_EQ(layoutOf(request("\xEE\x80\x80\xEE\x80\x80")).lineWidths[0], 2 * missing.lineWidths[0]);
    EXPECT_EQ(broken.lines, std::vector<std::string>{"\x80"});  // the text itself is kept
}

TEST_F(FontMetricsTest, UnusableRequestsGiveAnError) {
    // The process id keeps test runs at the same time from sharing, and deleting, one file.
    fs::path garbage = fs::temp_directory_path() / ("quindle-not-a-font-" + std::to_string(getpid()) + ".ttf");
    std::ofstream(garbage) << "this is not a font";
    struct Case {
        const char* what;
        std::string fontFile;
        float fontSize;
    };
    // Cases with an empty font name use the system font, so only the size can be at fault.
    // Not-a-number needs its own case because it compares false with everything and slips through
    // a plain "size <= 0" test.
    std::vector<Case> cases = {
        {"missing file", (fs::temp_directory_path() / "quindle-no-such-font.ttf").string(), 28},
        {"not a font", garbage.string(), 28},
        {"a folder", fs::temp_directory_path().string(), 28},
        {"zero size", "", 0},
        {"negative size", "", -3},
        {"not a number", "", std::nanf("")},
        {"infinite size", "", INFINITY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextLayoutRequest r = request("가", c.fontSize);
        r.fontFile = c.fontFile;
        std::string error;
        EXPECT_FALSE(FontMetrics::shared().layout(r, &error).has_value());
        EXPECT_FALSE(error.empty());
        if (!c.fontFile.empty()) {
            EXPECT_NE(error.find(c.fontFile), std::string::npos) << error;
        }
    }
    fs::remove(garbage);
}

TEST_F(FontMetricsTest, LayoutsFromSeveralThreadsAgree) {
    TextLayout expected = layoutOf(request("사물을 터치하여 스마트폰을 찾아보세요!", 28, {300, 0}));
    std::vector<std::thread> threads;
    // Sized before the threads start, so the vector never moves while they write, and each thread
    // touches only its own element. Results are read after all threads have joined.
    std::vector<TextLayout> results(4);
    for (size_t t = 0; t < results.size(); ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 20; ++i)
                results[t] = FontMetrics::shared()
                                 .layout(request("사물을 터치하여 스마트폰을 찾아보세요!", 28, {300, 0}))
                                 .value_or(TextLayout{});
        });
    for (auto& thread : threads) thread.join();
    for (const TextLayout& result : results) {
        EXPECT_EQ(result.lines, expected.lines);
        EXPECT_EQ(result.size, expected.size);
    }
}

}  // namespace
