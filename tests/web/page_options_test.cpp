// The page's address, read natively: the browser build's parser is plain C++.
#include <gtest/gtest.h>

#include <string>

#include "PageOptions.h"

namespace {

// ASSERT_TRUE leaves the test before a refused result is dereferenced, and prints the parser's own
// reason.
TEST(PageOptionsTest, ReadsWhatADrivenPageAsksFor) {
    std::string error;
    auto options = parsePageOptions("?driven&start=stage:3&seed=42&member=sim-member", &error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->driven);
    EXPECT_EQ(options->startStage, 3);
    EXPECT_EQ(options->seed, 42u);
    EXPECT_EQ(options->memberId, "sim-member");

    // Each row pairs one start with the three flags expected, so choosing one start is shown to
    // leave the other two unset. These queries have no leading '?', which the parser must accept
    // as well.
    struct Start {
        const char* query;
        bool select, main, intro;
    };
    for (const Start& s : {Start{"driven&start=select", true, false, false}, Start{"driven&start=main", false, true, false},
                           Start{"driven&start=intro", false, false, true}}) {
        auto start = parsePageOptions(s.query, &error);
        ASSERT_TRUE(start) << s.query << ": " << error;
        EXPECT_EQ(start->startSelect, s.select) << s.query;
        EXPECT_EQ(start->startMain, s.main) << s.query;
        EXPECT_EQ(start->startIntro, s.intro) << s.query;
    }
}

// Tried in both orders: stage:2 after intro must clear startIntro, and select after stage:2 must
// put startStage back to 0.
TEST(PageOptionsTest, TheLastStartNamedIsTheOne) {
    std::string error;
    auto options = parsePageOptions("?driven&start=intro&start=stage:2", &error);
    ASSERT_TRUE(options) << error;
    EXPECT_FALSE(options->startIntro) << "an earlier start would skip the stage's start-up calls";
    EXPECT_EQ(options->startStage, 2);
    options = parsePageOptions("?driven&start=stage:2&start=select", &error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->startSelect);
    EXPECT_EQ(options->startStage, 0);
}

TEST(PageOptionsTest, APlayersAddressStartsAtTheIntroAndIgnoresWhatItDoesNotKnow) {
    std::string error;
    for (const char* query : {"", "?", "?utm_source=x&&", "?seed=%37"}) {
        auto options = parsePageOptions(query, &error);
        ASSERT_TRUE(options) << query << ": " << error;
        EXPECT_FALSE(options->driven) << query;
        EXPECT_TRUE(options->start.empty()) << query;
    }
    // %37 is the byte 0x37, the character '7', so the seed is 7.
    EXPECT_EQ(parsePageOptions("?seed=%37", &error)->seed, 7u) << "escapes are read as a browser writes them";
}

TEST(PageOptionsTest, AValueThatCannotBeUsedIsRefusedWithWhy) {
    // Among these, 4294967296 is 2^32, one more than 32 unsigned bits hold; "?start=select" and
    // "?member=someone" lack driven; and %zz is no hex escape.
    for (const char* query : {"?driven&start=stage:0", "?driven&start=stage:11", "?driven&start=stage:x",
                              "?driven&start=", "?driven&start=title", "?seed=-1", "?seed=4294967296", "?seed=",
                              "?seed=1e3", "?driven&member=", "?driven&member=a%20b", "?driven&member=%3Cscript%3E",
                              "?start=select", "?member=someone", "?driven&seed=%zz"}) {
        // Declared inside the loop, so a message left by the previous query cannot satisfy the
        // check below.
        std::string error;
        EXPECT_FALSE(parsePageOptions(query, &error)) << query;
        EXPECT_FALSE(error.empty()) << query;
    }
    // The longest member accepted is 64 characters; 65 is refused.
    std::string error;
    EXPECT_FALSE(parsePageOptions("?driven&member=" + std::string(65, 'a'), &error));
    EXPECT_TRUE(parsePageOptions("?driven&member=" + std::string(64, 'a'), &error)) << error;
}

}  // namespace
