/*
 * Checks what a paid hint brings up: the coin request sent for it, the veil, card and done button
 * laid over the stage, and how the view closes and opens again. buyHint carries the purchase
 * through to an open view, and the tests then reach its parts by child index through card and
 * cardLabel, so the order in which those children were added matters. The parameterised suite at
 * the end repeats the purchase in stages 1 to 4 and compares the hint text alone.
 */
#include <string>
#include <vector>

#include "HintFixture.h"
#include "common/KZBase64.h"
#include "env/KZEnvironment.h"
#include "net/holders/MemberInfo.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

namespace {

const char* const kFont = "fonts/BMDOHYEON_ttf.ttf";

// The hint view a spend buys: how it looks, and that it stays with the stage.
class HintViewTest : public HintFixture {
protected:
    // Buys the hint in a fresh stage n; the server accepts and answers 90.
    void buyHint(int n) {
        // The reply is set up before the dialog is confirmed, so that it is ready when the spend
        // goes out.
        answerSpends(200, kAccepted);
        ASSERT_NE(startStage(n), nullptr);
        tapHint();
        confirm();
        ASSERT_TRUE(settle());
        ASSERT_NE(hintView(), nullptr);
    }
    // Null when there is no view, when the veil is still empty or when its first child is not a
    // sprite, so callers can assert on the result.
    pine::Sprite* card() const {
        pine::LayerColor* veil = hintView();
        if (!veil || veil->getChildren().empty()) return nullptr;
        return dynamic_cast<pine::Sprite*>(veil->getChildren().front());
    }
    // Index 0 is the title and index 1 the hint text; an index past the last child gives null.
    pine::Label* cardLabel(size_t index) const {
        pine::Sprite* c = card();
        if (!c || c->getChildren().size() <= index) return nullptr;
        return dynamic_cast<pine::Label*>(c->getChildren()[index]);
    }
    // A missing label reads as an empty string, so a comparison with the expected hint fails
    // instead of dereferencing null.
    std::string hintText() const {
        pine::Label* label = cardLabel(1);
        return label ? label->getString() : std::string();
    }
};

TEST_F(HintViewTest, TheSpendPostsMinusTenForTheMember) {
    buyHint(1);
    auto received = server.received();
    ASSERT_EQ(received.size(), 1u);
    KZBase64* base64 = KZBase64::getInstance();
    // The body carries the change in coins, not the new balance, and both values are Base64 text.
    EXPECT_EQ(received[0].body,
              "MemberID=" + base64->Base64Encode(kMember) + "&Coin=" + base64->Base64Encode("-10"));
    EXPECT_EQ(MemberInfo::Coin, 90);
}

TEST_F(HintViewTest, TheVeilCoversTheStageAboveEverything) {
    buyHint(1);
    pine::LayerColor* veil = hintView();
    EXPECT_EQ(veil->getParent(), stage());
    EXPECT_EQ(veil->getColor(), (pine::Color3B{0, 0, 0}));
    EXPECT_EQ(veil->getOpacity(), 190);
    EXPECT_EQ(veil->getPosition(), (pine::Vec2{0, 0}));
    EXPECT_EQ(veil->getContentSize(), (pine::Size{720, 1280}));
    EXPECT_TRUE(veil->isVisibleInTree());
    // The comparison is strict because a sibling with an equal z order could still be drawn over
    // the veil, depending on when it was added.
    for (pine::Node* sibling : stage()->getChildren()) {
        if (sibling != veil) {
            EXPECT_LT(sibling->getLocalZOrder(), veil->getLocalZOrder());
        }
    }
    ASSERT_EQ(veil->getChildren().size(), 2u) << "the card, then the done button's menu";
    EXPECT_NE(dynamic_cast<pine::Menu*>(veil->getChildren()[1]), nullptr);
}

TEST_F(HintViewTest, TheCardHoldsTheTitleAndTheStageHint) {
    buyHint(1);
    pine::Sprite* c = card();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->currentImage(), "images/stage/game_hint_view_bg.png");
    EXPECT_EQ(c->getPosition(), (pine::Vec2{360, 640}));
    EXPECT_FLOAT_EQ(c->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(c->getScaleY(), 1.5f);
    // The labels are children of the card and are placed in its unscaled coordinates, so the
    // expected values come from the content size and leave the 1.5 scale out.
    pine::Size size = c->getContentSize();
    ASSERT_EQ(c->getChildren().size(), 2u);

    struct Expected {
        const char* text;
        float fontSize;
        pine::Size box;
        pine::Vec2 at;
    };
    const Expected expected[] = {
        {"힌트", 36, {0, 0}, {size.width / 2, size.height - 80}},
        {kStage1Hint, 24, {size.width - 50, size.height - 200}, {size.width / 2, size.height / 2 + 30}},
    };
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].text);
        pine::Label* label = cardLabel(i);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), expected[i].text);
        // Compares just the end of the path, so the font may be found under any resource
        // directory.
        EXPECT_TRUE(label->fontFile().ends_with(kFont)) << label->fontFile();
        EXPECT_FLOAT_EQ(label->getFontSize(), expected[i].fontSize);
        EXPECT_EQ(label->getDimensions(), expected[i].box);
        EXPECT_EQ(label->getHorizontalAlignment(), pine::TextHAlign::Center);
        EXPECT_EQ(label->getVerticalAlignment(), pine::TextVAlign::Center);
        EXPECT_EQ(label->getAnchorPoint(), (pine::Vec2{0.5f, 0.5f}));
        EXPECT_EQ(label->getPosition(), expected[i].at);
        EXPECT_EQ(label->getTextColor(), (pine::Color4B{0, 0, 0, 255}));
    }
}

TEST_F(HintViewTest, TheDoneButtonSitsBelowTheCard) {
    buyHint(1);
    pine::MenuItemImage* done = doneButton();
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->getParent()->getPosition(), (pine::Vec2{0, 0}));
    EXPECT_EQ(done->getPosition(), (pine::Vec2{358, 393}));
    EXPECT_FLOAT_EQ(done->getScale(), 1.5f);
    EXPECT_EQ(done->getNormalImage()->currentImage(), "images/stage/game_hint_view_done_btn_n.png");
    EXPECT_EQ(done->getSelectedImage()->currentImage(), "images/stage/game_hint_view_done_btn_s.png");
    EXPECT_TRUE(done->isEnabled());
}

TEST_F(HintViewTest, TheStageStaysBusyUntilDoneAndIsGivenBackThen) {
    buyHint(1);
    EXPECT_EQ(screen(), KZScreen::Busy);
    EXPECT_FALSE(hintButton()->isEnabled());
    advance(3);
    EXPECT_EQ(screen(), KZScreen::Busy) << "nothing but the done button ends the first showing";

    // Kept from before the tap, because the checks below are about this very node: done hides it
    // and leaves it attached to the stage.
    pine::LayerColor* veil = hintView();
    tapNode(doneButton());
    EXPECT_FALSE(veil->isVisible());
    EXPECT_EQ(veil->getParent(), stage()) << "the bought hint stays in the stage";
    EXPECT_EQ(screen(), 3001);
    EXPECT_TRUE(hintButton()->isEnabled());
}

TEST_F(HintViewTest, ReopeningTheBoughtHintIsFreeAndShowsTheSameView) {
    buyHint(1);
    pine::LayerColor* veil = hintView();
    tapNode(doneButton());

    // The second pass shows that closing a reopened view leaves it fit to be opened again.
    for (int reopen = 1; reopen <= 2; ++reopen) {
        SCOPED_TRACE(reopen);
        tapHint();
        EXPECT_EQ(hintView(), veil);
        EXPECT_TRUE(veil->isVisible());
        EXPECT_EQ(hintText(), kStage1Hint);
        EXPECT_EQ(screen(), 3001) << "a reopened hint does not hold the stage";
        EXPECT_TRUE(hintButton()->isEnabled());
        tapNode(doneButton());
        EXPECT_FALSE(veil->isVisible());
        EXPECT_EQ(screen(), 3001);
    }
    // Lets pending requests finish first, so a second spend sent by a reopening would show up in
    // the counts below.
    ASSERT_TRUE(settle());
    EXPECT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(spendsReceived(), 1);
    EXPECT_EQ(MemberInfo::Coin, 90);
    int views = 0;
    // Each child at the view's z order adds 1, so a reopening that built another view instead of
    // showing the old one would give 2 or more.
    for (pine::Node* child : stage()->getChildren()) views += child->getLocalZOrder() == 99999;
    EXPECT_EQ(views, 1);
}

struct StageHint {
    int stage;
    const char* text;
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// StageHint; a failing case is then printed as, say, "Stage 3".
void PrintTo(const StageHint& c, std::ostream* out) { *out << "Stage " << c.stage; }

class StageHintTest : public HintViewTest, public ::testing::WithParamInterface<StageHint> {};

TEST_P(StageHintTest, EachStageShowsItsOwnHint) {
    buyHint(GetParam().stage);
    EXPECT_EQ(hintText(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Stages, StageHintTest,
                         ::testing::Values(StageHint{1, "사물을 터치하여 스마트폰을 찾아보세요!"},
                                           StageHint{2, "우산을 이용하세요!"}, StageHint{3, "Tv를 켜세요!"},
                                           StageHint{4, "부적으로 강시를 차단하세요!"}));

}  // namespace
