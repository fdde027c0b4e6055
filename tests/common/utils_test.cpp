/*
 * Tests the small helpers of KZUtils: digit grouping, number and text conversion, random draws,
 * the toast strip and the sharpening of system-font labels. Random tests swap the process-wide
 * source and put the system one back with nullptr. Toast tests need a running scene, find the
 * strip in it and move time on by hand to follow its fades.
 */
#include <climits>
#include <set>

#include "GameFixture.h"
#include "common/KZUtils.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Scene.h"

namespace {

struct CommaCase {
    const char* text;
    const char* grouped;
};

class ToCommaTest : public ::testing::TestWithParam<CommaCase> {};

TEST_P(ToCommaTest, GroupsDigitsInThreesFromTheRight) {
    EXPECT_EQ(KZUtils::toComma(GetParam().text), GetParam().grouped);
}

// The telling lengths are those on either side of a comma: 999 stays whole, 1000 gains its first
// comma and 1234567 its second.
INSTANTIATE_TEST_SUITE_P(Texts, ToCommaTest,
                         ::testing::Values(CommaCase{"", ""}, CommaCase{"7", "7"}, CommaCase{"99", "99"},
                                           CommaCase{"999", "999"}, CommaCase{"1000", "1,000"},
                                           CommaCase{"1234", "1,234"}, CommaCase{"12345", "12,345"},
                                           CommaCase{"123456", "123,456"}, CommaCase{"1234567", "1,234,567"},
                                           CommaCase{"1000000000", "1,000,000,000"}));

TEST(ToStringTest, WritesTheDecimalText) {
    EXPECT_EQ(KZUtils::to_string(0), "0");
    EXPECT_EQ(KZUtils::to_string(-5), "-5");
    EXPECT_EQ(KZUtils::to_string(1234567), "1234567");
    // The smallest int has no positive counterpart, so a conversion that simply flips the sign
    // would overflow here.
    EXPECT_EQ(KZUtils::to_string(INT_MIN), "-2147483648");
}

// Reading stops at the first character that is not part of the number, and a text without a
// leading number gives 0.
TEST(ToIntTest, ReadsTheLeadingDecimalNumber) {
    EXPECT_EQ(KZUtils::toInt("6"), 6);
    EXPECT_EQ(KZUtils::toInt("-3"), -3);
    EXPECT_EQ(KZUtils::toInt("12beta"), 12);
    EXPECT_EQ(KZUtils::toInt(""), 0);
    EXPECT_EQ(KZUtils::toInt("v2"), 0);
    EXPECT_EQ(KZUtils::toInt("99999999999"), 0) << "too large for an int: none";
}

struct DrawCase {
    uint32_t drawn;
    int n;
    int expected;
};

class SeededRandomTest : public ::testing::TestWithParam<DrawCase> {
protected:
    // The source is shared by the whole process, so a fixed draw left behind would reach later
    // tests.
    void TearDown() override { KZUtils::setRandomSource(nullptr); }
};

// The draw is reduced as an unsigned number: the top half of the range must not turn negative.
TEST_P(SeededRandomTest, ReducesTheDrawModuloN) {
    uint32_t drawn = GetParam().drawn;
    KZUtils::setRandomSource([drawn] { return drawn; });
    EXPECT_EQ(KZUtils::getArc4random(GetParam().n), GetParam().expected);
}

// 0x80000001 read as a signed int would give -3 modulo 4, but as an unsigned number it gives 1.
// Likewise 0xFFFFFFFF is 4294967295, which 3 divides without a rest, where a signed -1 would leave
// -1.
INSTANTIATE_TEST_SUITE_P(Draws, SeededRandomTest,
                         ::testing::Values(DrawCase{0, 4, 0}, DrawCase{1, 4, 1}, DrawCase{2, 4, 2},
                                           DrawCase{3, 4, 3}, DrawCase{4, 4, 0}, DrawCase{0x7FFFFFFF, 4, 3},
                                           DrawCase{0x80000000u, 4, 0}, DrawCase{0x80000001u, 4, 1},
                                           DrawCase{0xFFFFFFFEu, 4, 2}, DrawCase{0xFFFFFFFFu, 4, 3},
                                           DrawCase{0xFFFFFFFFu, 2, 1}, DrawCase{0x80000000u, 2, 0},
                                           DrawCase{0xFFFFFFFFu, 3, 0}));

TEST(RandomTest, SeededSourceGivesEveryValueBelowFour) {
    uint32_t next = 0;
    // The multiplier leaves 1 modulo 4, so the results run through 0, 1, 2, 3 again and again, and
    // 64 draws give each value 16 times.
    KZUtils::setRandomSource([&next] { return next++ * 0x9E3779B9u; });
    std::set<int> seen;
    for (int i = 0; i < 64; ++i) {
        int v = KZUtils::getArc4random(4);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 3);
        seen.insert(v);
    }
    // The source holds a reference to the local counter, so it must be replaced before the counter
    // goes out of scope.
    KZUtils::setRandomSource(nullptr);
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
}

TEST(RandomTest, SystemSourceGivesEveryValueBelowFour) {
    KZUtils::setRandomSource(nullptr);
    std::set<int> seen;
    // Missing a value in 400 fair draws has a chance of about 1e-50.
    for (int i = 0; i < 400; ++i) {
        int v = KZUtils::getArc4random(4);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
}

// --- the toast strip

class ToastTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        director()->runWithScene(pine::Scene::create());
    }

    // The strip is recognised by its z-order, the highest an int can hold, which also puts it
    // above the rest of the scene. With several toasts this returns the first; with none it
    // returns null.
    pine::LayerColor* strip() {
        for (pine::Node* n : scene()->getChildren()) {
            if (n->getLocalZOrder() == INT_MAX) return dynamic_cast<pine::LayerColor*>(n);
        }
        return nullptr;
    }
};

TEST_F(ToastTest, StripHoldsTheLineAndTheCentredWhiteLabel) {
    KZUtils::showToast("코인이 부족합니다", ToastPosLower);
    pine::LayerColor* s = strip();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getColor(), (pine::Color3B{35, 35, 35}));
    EXPECT_EQ(s->getContentSize(), (pine::Size{720, 69}));
    // The strip starts invisible because the fade-in has had no time to run yet.
    EXPECT_EQ(s->getOpacity(), 0);
    ASSERT_EQ(s->getChildrenCount(), 2u);

    auto* line = dynamic_cast<pine::LayerColor*>(s->getChildren()[0]);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->getColor(), (pine::Color3B{150, 150, 150}));
    EXPECT_EQ(line->getContentSize(), (pine::Size{720, 1}));
    // The line starts at the strip's own height of 69, so it lies along the top edge, while the
    // label sits at half of 720 and half of 69.
    EXPECT_EQ(line->getPosition(), (pine::Vec2{0, 69}));

    auto* label = dynamic_cast<pine::Label*>(s->getChildren()[1]);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "코인이 부족합니다");
    EXPECT_TRUE(label->isSystemFont());
    EXPECT_EQ(label->getFontSize(), 28);
    EXPECT_EQ(label->getTextColor(), (pine::Color4B{255, 255, 255, 255}));
    EXPECT_EQ(label->getPosition(), (pine::Vec2{360, 34.5f}));
    EXPECT_EQ(label->getAnchorPoint(), (pine::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(label->getHorizontalAlignment(), pine::TextHAlign::Center);
    EXPECT_EQ(label->getVerticalAlignment(), pine::TextVAlign::Center);
}

struct ToastPlace {
    int pos;
    float y;
};

class ToastPlaceTest : public ToastTest, public ::testing::WithParamInterface<ToastPlace> {};

TEST_P(ToastPlaceTest, StripSitsAtTheHeightOfItsPosition) {
    KZUtils::showToast("toast", GetParam().pos);
    ASSERT_NE(strip(), nullptr);
    EXPECT_EQ(strip()->getPosition(), (pine::Vec2{0, GetParam().y}));
}

// Values that name no position, here 7 and -1, fall back to the lower height of 256.
INSTANTIATE_TEST_SUITE_P(Positions, ToastPlaceTest,
                         ::testing::Values(ToastPlace{ToastPosLower, 256}, ToastPlace{ToastPosMiddle, 640},
                                           ToastPlace{ToastPosUpper, 1024}, ToastPlace{7, 256},
                                           ToastPlace{-1, 256}));

TEST_F(ToastTest, FadesInStaysTwoSecondsFadesOutAndGoesAway) {
    size_t before = scene()->getChildrenCount();
    KZUtils::showToast("toast", ToastPosLower);
    // This reference keeps the strip, and with it the line and label, alive after the scene has
    // dropped it, so its parent and opacity can still be read at the end.
    pine::RefPtr<pine::LayerColor> s = strip();
    ASSERT_TRUE(s);
    pine::Node* line = s->getChildren()[0];
    pine::Node* label = s->getChildren()[1];

    // The steps add up, so each check sits inside a phase and not on its border. Strip and line
    // stop at 230, which leaves them slightly see-through, while the label reaches the full 255.
    advance(0.05);
    EXPECT_GT(s->getOpacity(), 0);
    EXPECT_LT(s->getOpacity(), 230);

    advance(0.1);  // 0.15 s: fully shown
    EXPECT_EQ(s->getOpacity(), 230);
    EXPECT_EQ(line->getOpacity(), 230);
    EXPECT_EQ(label->getOpacity(), 255);

    advance(1.9);  // 2.05 s: still fully shown
    EXPECT_EQ(s->getOpacity(), 230);
    EXPECT_EQ(line->getOpacity(), 230);
    EXPECT_EQ(label->getOpacity(), 255);
    EXPECT_EQ(s->getParent(), scene());

    advance(0.2);  // 2.25 s: half way out
    EXPECT_GT(s->getOpacity(), 0);
    EXPECT_LT(s->getOpacity(), 230);
    EXPECT_GT(label->getOpacity(), 0);
    EXPECT_LT(label->getOpacity(), 255);
    EXPECT_EQ(s->getParent(), scene());

    advance(0.2);  // 2.45 s: gone, with everything in it
    EXPECT_EQ(s->getParent(), nullptr);
    EXPECT_EQ(scene()->getChildrenCount(), before);
    EXPECT_EQ(findByText("toast"), nullptr);
    EXPECT_EQ(s->getOpacity(), 0);
}

// Both strips have the same z-order, so the order of the children decides which is drawn on top.
TEST_F(ToastTest, SecondToastIsDrawnOverTheFirst) {
    KZUtils::showToast("first", ToastPosLower);
    advance(1.0);
    KZUtils::showToast("second", ToastPosLower);
    const auto& kids = scene()->getChildren();
    ASSERT_EQ(kids.size(), 2u);
    EXPECT_EQ(kids[0]->getChildren()[1]->currentText(), "first");
    EXPECT_EQ(kids[1]->getChildren()[1]->currentText(), "second");
    // At this point the first toast is 2.45 s old and removed, while the second is 1.45 s old and
    // still in its full phase.
    advance(1.45);  // the first has gone, the second stays
    ASSERT_EQ(scene()->getChildrenCount(), 1u);
    EXPECT_EQ(scene()->getChildren()[0]->getChildren()[1]->currentText(), "second");
}

TEST_F(ToastTest, WithoutARunningSceneNothingHappens) {
    // Destroying the director takes the running scene with it. The new one needs the host again
    // but is given no scene, and the call must then return without creating one.
    pine::Director::destroyInstance();
    director()->setJavaBridge(host);
    KZUtils::showToast("toast", ToastPosLower);
    EXPECT_EQ(scene(), nullptr);
}

// --- sharpening system-font labels on wide windows

struct SharpenCase {
    float windowWidth;
    bool widenWidth;
    bool widenHeight;
    float fontSize;
    float scale;
    pine::Size dimensions;
};

class LabelSharpenTest : public GameFixture, public ::testing::WithParamInterface<SharpenCase> {};

// Twice the font at half the scale keeps the drawn size, 56 * 0.5 = 28, with finer glyphs. A side
// is doubled only when its flag is set: 200 * 0.5 keeps the drawn width at 100, while an unwidened
// 100 shrinks to 50.
TEST_P(LabelSharpenTest, DoublesTheFontAndHalvesTheScaleOnlyOnWideWindows) {
    const SharpenCase& c = GetParam();
    director()->setOpenGLView(pine::GLView::create("Quindle"));
    director()->getOpenGLView()->setDesignResolutionSize(c.windowWidth, 1280, pine::ResolutionPolicy::ShowAll);
    pine::Label* label = pine::Label::createWithSystemFont("text", "", 28, {100, 40});
    ASSERT_NE(label, nullptr);
    KZUtils::labelSystemDefinition(label, c.widenWidth, c.widenHeight);
    EXPECT_EQ(label->getSystemFontSize(), c.fontSize);
    EXPECT_EQ(label->getScale(), c.scale);
    EXPECT_EQ(label->getDimensions(), c.dimensions);
    // A null label must simply be ignored, on narrow and wide windows alike; getting past the call
    // is the check.
    KZUtils::labelSystemDefinition(nullptr, c.widenWidth, c.widenHeight);
}

// 720 and 721 mark the border: at 720 nothing changes even with both flags set, and one unit more
// turns the sharpening on.
INSTANTIATE_TEST_SUITE_P(Windows, LabelSharpenTest,
                         ::testing::Values(SharpenCase{720, true, true, 28, 1, {100, 40}},
                                           SharpenCase{640, true, false, 28, 1, {100, 40}},
                                           SharpenCase{1440, false, false, 56, 0.5f, {100, 40}},
                                           SharpenCase{1440, true, false, 56, 0.5f, {200, 40}},
                                           SharpenCase{1440, false, true, 56, 0.5f, {100, 80}},
                                           SharpenCase{721, true, true, 56, 0.5f, {200, 80}}));

}  // namespace
