/*
 * Pins down how the stage-select screen looks for a given player state: which stage buttons are
 * open, where they sit, how the coin balance is written and which look the share button has.
 * MemberInfo holds that state as shared static values that are read while the scene is built, so
 * each test sets them before startSelect(). Later changes reach the screen only through
 * updateCoin() and faceBookShareDone(), which have tests of their own.
 */
#include <string>

#include "net/holders/MemberInfo.h"
#include "SelectFixture.h"

namespace {

class SelectLayoutTest : public SelectFixture {};

class SelectLockRuleTest : public SelectFixture, public ::testing::WithParamInterface<int> {};

// Progress is the highest open stage and is itself included: with 10, buttons 1 to 10 are enabled
// with black numbers and 11 to 20 are disabled with grey ones.
TEST_P(SelectLockRuleTest, ButtonsUpToTheProgressArePlayableTheRestGrey) {
    const int progress = GetParam();
    MemberInfo::CurStage = progress;
    ASSERT_NE(startSelect(), nullptr);
    for (int n = 1; n <= 20; ++n) {
        SCOPED_TRACE("button " + std::to_string(n));
        pine::MenuItemImage* button = stageButton(n);
        pine::Label* number = numberOf(n);
        ASSERT_NE(button, nullptr);
        ASSERT_NE(number, nullptr);
        bool open = n <= progress;
        EXPECT_EQ(button->isEnabled(), open);
        EXPECT_EQ(number->getTextColor(), open ? (pine::Color4B{0, 0, 0, 255}) : (pine::Color4B{174, 174, 174, 255}));
    }
}

// 10 and 11 lie on either side of a row's end, so a rule that worked by whole rows would fail on
// one of them.
INSTANTIATE_TEST_SUITE_P(Progress, SelectLockRuleTest, ::testing::Values(1, 10, 11));

TEST_F(SelectLayoutTest, TwentyNumberedButtonsInFiveColumnsAndFourRows) {
    ASSERT_NE(startSelect(), nullptr);
    pine::Node* menu = stageButton(1)->getParent();
    ASSERT_NE(dynamic_cast<pine::Menu*>(menu), nullptr);
    EXPECT_EQ(menu->getParent(), layer());
    // With the menu at the origin, the button positions below can be read as positions in the
    // layer.
    EXPECT_EQ(menu->getPosition(), (pine::Vec2{0, 0}));
    EXPECT_EQ(menu->getChildrenCount(), 20u);
    for (int n = 1; n <= 20; ++n) {
        SCOPED_TRACE("button " + std::to_string(n));
        pine::MenuItemImage* button = stageButton(n);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getParent(), menu);
        EXPECT_EQ(button->getSelectedImage()->currentImage(), "images/stage/stage_num_bg_s.png");
        pine::Size size = button->getContentSize();
        // Counting from zero, button 8 is in column 2 and row 1: x = 98 + 260 = 358, and y = 1280
        // - 330 - 160 = 790 less half the button's height.
        int column = (n - 1) % 5, row = (n - 1) / 5;
        EXPECT_EQ(button->getPosition(), (pine::Vec2{98.0f + 130 * column, 1280 - 330 - size.height / 2 - 160 * row}));

        pine::Label* number = numberOf(n);
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->getString(), std::to_string(n));
        // Only the end of the path is compared, since the engine may put a folder in front of it.
        EXPECT_TRUE(number->fontFile().ends_with(kFont)) << number->fontFile();
        EXPECT_FLOAT_EQ(number->getFontSize(), 70);
        EXPECT_EQ(number->getPosition(), (pine::Vec2{size.width / 2, size.height / 2 - 6}));
    }
}

// A balance and the exact text expected for it, unit included.
struct CoinCase {
    int coin;
    const char* text;
};

void PrintTo(const CoinCase& c, std::ostream* out) { *out << c.coin; }

class SelectCoinLabelTest : public SelectFixture, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(SelectCoinLabelTest, ShowsTheBalanceInGroupsOfThreeDigits) {
    MemberInfo::Coin = GetParam().coin;
    ASSERT_NE(startSelect(), nullptr);
    ASSERT_NE(coinLabel(), nullptr);
    EXPECT_EQ(coinLabel()->getString(), GetParam().text);
}

// 999 and 1000 stand on either side of the first comma, 1234567 needs two, and 0 must still print
// a digit.
INSTANTIATE_TEST_SUITE_P(Balances, SelectCoinLabelTest,
                         ::testing::Values(CoinCase{12345, "12,345 코인"}, CoinCase{0, "0 코인"},
                                           CoinCase{999, "999 코인"}, CoinCase{1000, "1,000 코인"},
                                           CoinCase{1234567, "1,234,567 코인"}));

TEST_F(SelectLayoutTest, TheCoinLabelSitsRightAlignedInTheBlackTopBar) {
    MemberInfo::Coin = 100;
    ASSERT_NE(startSelect(), nullptr);
    pine::Label* label = coinLabel();
    ASSERT_NE(label, nullptr);
    pine::Node* bar = label->getParent();
    pine::Size barSize = bar->getContentSize();
    EXPECT_TRUE(label->fontFile().ends_with(kFont)) << label->fontFile();
    EXPECT_FLOAT_EQ(label->getFontSize(), 32);
    EXPECT_EQ(label->getTextColor(), (pine::Color4B{255, 255, 255, 255}));
    EXPECT_EQ(label->getHorizontalAlignment(), pine::TextHAlign::Right);
    EXPECT_EQ(label->getVerticalAlignment(), pine::TextVAlign::Center);
    // Anchored at the middle of its right edge, the label grows to the left: however long the
    // balance, its end stays 20 from the bar's right side.
    EXPECT_EQ(label->getAnchorPoint(), (pine::Vec2{1, 0.5f}));
    EXPECT_EQ(label->getPosition(), (pine::Vec2{barSize.width - 20, barSize.height / 2 - 2}));
    EXPECT_EQ(label->getLocalZOrder(), 1);
    EXPECT_EQ(bar->getPosition(), (pine::Vec2{barSize.width / 2 + 13, 50}));

    auto* topBar = dynamic_cast<pine::LayerColor*>(bar->getParent());
    ASSERT_NE(topBar, nullptr);
    EXPECT_EQ(topBar->getParent(), layer());
    EXPECT_EQ(topBar->getColor(), (pine::Color3B{0, 0, 0}));
    EXPECT_EQ(topBar->getContentSize(), (pine::Size{720, 100}));
    // 1180 plus the height of 100 reaches 1280, the same top that the rows of stage buttons are
    // measured down from.
    EXPECT_EQ(topBar->getPosition(), (pine::Vec2{0, 1180}));
}

// The label is a copy of the balance made when the scene is built. Code that changes the coins
// while this screen is up has to call updateCoin(), or the old text stays.
TEST_F(SelectLayoutTest, UpdateCoinShowsTheBalanceHeldNow) {
    MemberInfo::Coin = 100;
    StageScene* select = startSelect();
    ASSERT_NE(select, nullptr);
    MemberInfo::Coin = 12345;
    EXPECT_EQ(coinLabel()->getString(), "100 코인") << "the label follows the balance only when told";
    select->updateCoin();
    EXPECT_EQ(coinLabel()->getString(), "12,345 코인");
    // Going from five digits back to one shows that the text is replaced as a whole, with no comma
    // or digit left over.
    MemberInfo::Coin = 0;
    select->updateCoin();
    EXPECT_EQ(coinLabel()->getString(), "0 코인");
}

// The reward flag and the look it leads to. The images are those of the normal and pressed states.
struct ShareLook {
    int shared;
    const char* normal;
    const char* selected;
    bool enabled;
};

void PrintTo(const ShareLook& c, std::ostream* out) { *out << "FaceBookShare " << c.shared; }

class SelectShareLookTest : public SelectFixture, public ::testing::WithParamInterface<ShareLook> {};

TEST_P(SelectShareLookTest, TheShareButtonShowsWhetherTheRewardWasTaken) {
    MemberInfo::FaceBookShare = GetParam().shared;
    ASSERT_NE(startSelect(), nullptr);
    pine::MenuItemImage* share = shareButton();
    ASSERT_NE(share, nullptr);
    EXPECT_EQ(share->getNormalImage()->currentImage(), GetParam().normal);
    EXPECT_EQ(share->getSelectedImage()->currentImage(), GetParam().selected);
    EXPECT_EQ(share->isEnabled(), GetParam().enabled);
    EXPECT_EQ(share->getPosition(), (pine::Vec2{360, share->getContentSize().height / 2 + 180}));
    EXPECT_EQ(bottomMenu()->getParent(), layer());
    EXPECT_EQ(freeChargeButton()->getParent(), bottomMenu());
}

// Once the reward is taken, both states use the same picture, so the button could not seem to
// react even while touched.
INSTANTIATE_TEST_SUITE_P(
    Rewards, SelectShareLookTest,
    ::testing::Values(ShareLook{0, "images/stage/offer_btn_facebook_n.png", "images/stage/offer_btn_facebook_s.png", true},
                      ShareLook{1, SelectFixture::kShareUsed, SelectFixture::kShareUsed, false}));

TEST_F(SelectLayoutTest, FaceBookShareDoneGivesTheButtonItsUsedLook) {
    StageScene* select = startSelect();
    ASSERT_NE(select, nullptr);
    select->faceBookShareDone();
    // Looked up again after the change; the lookup accepts the used image as well as the fresh
    // one.
    pine::MenuItemImage* share = shareButton();
    ASSERT_NE(share, nullptr);
    // All three states are checked because the item picks its picture by state, and a disabled one
    // shows the third.
    for (pine::Sprite* image : {share->getNormalImage(), share->getSelectedImage(), share->getDisabledImage()}) {
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->currentImage(), kShareUsed);
    }
    EXPECT_FALSE(share->isEnabled());
    EXPECT_EQ(share->currentImage(), kShareUsed);

    tapNode(share);
    // 70 frames outlast both the 0.1 s before a share opens and the 1 s lock of the bottom menu,
    // so nothing delayed can slip past.
    frames(70);
    EXPECT_EQ(countHostCalls("JniShowFaceBookShare"), 0);
    EXPECT_EQ(countEffect(kClick), 0);
}

}  // namespace
