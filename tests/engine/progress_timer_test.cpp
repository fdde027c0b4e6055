/*
 * Checks which part of its picture a progress bar shows and how it limits its settings. A table of
 * cases sets midpoint, change rate and percentage on a new bar and compares the part it reports,
 * given as fractions of the whole picture. A separate test covers creation and the values read
 * back after out-of-range input.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"

using pine::ProgressTimer;
using pine::Rect;
using pine::Vec2;

namespace {

const char* const kBar = "images/progress_loading_img.png";  // 1 x 20

struct PartCase {
    const char* name;
    // The midpoint is the point the part grows from; the rate says for each axis whether it
    // follows the percentage. An axis with rate 0 is always shown in full.
    Vec2 midpoint, rate;
    float percentage;
    Rect expected;
};
// GoogleTest finds this by argument type and prints the case's name instead of its raw bytes.
void PrintTo(const PartCase& c, std::ostream* os) { *os << c.name; }

class ProgressPartTest : public EngineFixture, public ::testing::WithParamInterface<PartCase> {};

}  // namespace

TEST_P(ProgressPartTest, ShowsThePartItsPercentageGives) {
    const PartCase& c = GetParam();
    ProgressTimer* bar = ProgressTimer::create(pine::Sprite::create(kBar));
    ASSERT_NE(bar, nullptr);
    bar->setMidpoint(c.midpoint);
    bar->setBarChangeRate(c.rate);
    bar->setPercentage(c.percentage);
    Rect part = bar->shownPart();
    // The space left over is split by the midpoint: at 30 percent from the right, 1 * (1 - 0.3)
    // gives 0.7, and at 50 percent from the centre, 0.5 * (1 - 0.5) gives 0.25.
    EXPECT_NEAR(part.minX(), c.expected.minX(), 1e-5);
    EXPECT_NEAR(part.minY(), c.expected.minY(), 1e-5);
    EXPECT_NEAR(part.size.width, c.expected.size.width, 1e-5);
    EXPECT_NEAR(part.size.height, c.expected.size.height, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(
    Bars, ProgressPartTest,
    ::testing::Values(PartCase{"LeftToRightAt70", {0, 0}, {1, 0}, 70, {0, 0, 0.7f, 1}},
                      PartCase{"LeftToRightEmpty", {0, 0}, {1, 0}, 0, {0, 0, 0, 1}},
                      PartCase{"RightToLeftAt30", {1, 0}, {1, 0}, 30, {0.7f, 0, 0.3f, 1}},
                      PartCase{"FromTheCentreBothWays", {0.5f, 0.5f}, {1, 1}, 50, {0.25f, 0.25f, 0.5f, 0.5f}},
                      PartCase{"BottomToTop", {0, 0}, {0, 1}, 25, {0, 0, 1, 0.25f}},
                      PartCase{"NoAxisMoves", {0, 0}, {0, 0}, 10, {0, 0, 1, 1}},
                      PartCase{"PastFullIsFull", {0, 0}, {1, 0}, 150, {0, 0, 1, 1}},
                      PartCase{"BelowEmptyIsEmpty", {0, 0}, {1, 0}, -5, {0, 0, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineFixture, ProgressTimerTakesItsSpritesSizeAndClampsItsSettings) {
    EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
    ProgressTimer* bar = ProgressTimer::create(pine::Sprite::create(kBar));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getContentSize(), pine::Size(1, 20));
    EXPECT_EQ(bar->currentImage(), kBar);
    EXPECT_EQ(bar->getPercentage(), 0);
    bar->setPercentage(250);
    // The limit applies to the stored value, so reading it back gives 100 and not 250.
    EXPECT_EQ(bar->getPercentage(), 100);
    bar->setMidpoint({-1, 2});
    EXPECT_EQ(bar->getMidpoint(), Vec2(0, 1));
    bar->setBarChangeRate({3, -3});
    EXPECT_EQ(bar->getBarChangeRate(), Vec2(1, 0));
}
