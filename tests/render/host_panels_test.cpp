/*
 * Drives HostPanels with simulated pointer presses and checks which callbacks run, which panels
 * stay open and which touches are taken. Each test gets fresh panels on a running engine, finds a
 * button by the text it shows, and presses down and up at the middle of that button's box. Answers
 * passed through recordAnswer collect in one vector as "ok" or "cancel", so a test can check their
 * order and number as well as their value.
 */
#include <gtest/gtest.h>

#include <functional>

#include "EngineFixture.h"
#include "HostPanels.h"

namespace {

// Searches depth first, a node before its children, and returns the first visible match. A hidden
// node with the right text is passed over, yet its children are still searched. When two open
// panels show the same text, the one met earlier in the tree wins, so tests with stacked dialogs
// give their buttons different labels.
pine::Node* findText(pine::Node* node, const std::string& text) {
    if (node->currentText() == text && node->isVisibleInTree()) return node;
    for (pine::Node* child : node->getChildren())
        if (pine::Node* found = findText(child, text)) return found;
    return nullptr;
}

class HostPanelsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        panels = std::make_unique<HostPanels>();
    }
    void TearDown() override {
        // Releases the panels while the engine is still up, the reverse of the order in SetUp.
        panels.reset();
        EngineFixture::TearDown();
    }

    // The middle of the button (or text) that says `text`; fails the test when none does.
    pine::Vec2 centreOf(const std::string& text) {
        pine::Node* label = findText(panels->root(), text);
        // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
        // returns a value. The early return below keeps the null label from being used.
        EXPECT_NE(label, nullptr) << "nothing says " << text;
        if (!label) return {-1, -1};
        // A button's label is a child of the button, so the parent's box is the area to press. A
        // label with no parent stands for itself.
        pine::Rect box = (label->getParent() ? label->getParent() : label)->getWorldBoundingBox();
        return {box.midX(), box.midY()};
    }
    void press(pine::Vec2 at) {
        // Expects the touch to be taken, so this helper suits only points that an open panel
        // covers. Touches meant to fall through call pointerDown directly.
        EXPECT_TRUE(panels->pointerDown(at));
        panels->pointerUp(at);
    }
    void press(const std::string& text) { press(centreOf(text)); }

    std::unique_ptr<HostPanels> panels;
    std::vector<std::string> answers;
    std::function<void(bool)> recordAnswer = [this](bool positive) { answers.push_back(positive ? "ok" : "cancel"); };
};

TEST_F(HostPanelsTest, ATwoButtonDialogAnswersThroughTheButtonPressed) {
    // Showing the same dialog a second time also proves that the first answer left nothing behind.
    for (bool positive : {true, false}) {
        panels->showDialog("제목", "본문입니다", "예", "아니오", recordAnswer);
        // The positive label is passed before the negative one but listed after it, matching the
        // left-to-right order checked below.
        EXPECT_EQ(panels->newestPanelTexts(), (std::vector<std::string>{"제목", "본문입니다", "아니오", "예"}));
        pine::Vec2 yes = centreOf("예"), no = centreOf("아니오");
        EXPECT_LT(no.x, yes.x) << "the negative button sits on the left";
        press(positive ? "예" : "아니오");
        EXPECT_EQ(panels->openPanelCount(), 0u);
    }
    EXPECT_EQ(answers, (std::vector<std::string>{"ok", "cancel"}));
}

TEST_F(HostPanelsTest, AnEmptyNegativeLabelMeansOneWideButton) {
    panels->showDialog("", "알림", "확인", "", recordAnswer);
    // The empty title and the empty negative label leave no entry at all, not even an empty
    // string.
    EXPECT_EQ(panels->newestPanelTexts(), (std::vector<std::string>{"알림", "확인"}));
    pine::Node* button = findText(panels->root(), "확인")->getParent();
    EXPECT_FLOAT_EQ(button->getContentSize().width, 600);
    press("확인");
    // The single button gives the positive answer.
    EXPECT_EQ(answers, std::vector<std::string>{"ok"});
}

TEST_F(HostPanelsTest, OnlyAPressThatStartsAndEndsOnAButtonCounts) {
    panels->showDialog("제목", "본문", "예", "아니오", recordAnswer);
    pine::Vec2 yes = centreOf("예");
    press(pine::Vec2{360, 1200});  // the dimmed game around the card: taken, and nothing happens
    EXPECT_TRUE(panels->pointerDown(yes));
    panels->pointerMove({360, 1200});
    panels->pointerUp(yes);  // slid off and back: no longer a press
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(panels->openPanelCount(), 1u);
    // Down on one button and up on the other answers neither of them.
    EXPECT_TRUE(panels->pointerDown(centreOf("아니오")));
    panels->pointerUp(yes);
    EXPECT_TRUE(answers.empty());
    // A complete press still works after the broken ones, so they leave no stale pressed state.
    press(yes);
    EXPECT_EQ(answers, std::vector<std::string>{"ok"});
}

TEST_F(HostPanelsTest, TheNewestDialogIsOnTopAndAnsweredFirst) {
    std::vector<std::string> order;
    panels->showDialog("", "first", "A", "", [&](bool) { order.push_back("first"); });
    panels->showDialog("", "second", "B", "", [&](bool) { order.push_back("second"); });
    EXPECT_EQ(findText(panels->root(), "first") != nullptr, true) << "the older one stays drawn underneath";
    // Answers "second" without a pointer, which uncovers "first" for the press that follows.
    EXPECT_TRUE(panels->answerNewestDialog(true));
    press("A");
    // With both dialogs answered there is nothing to answer: the call returns false and adds
    // nothing to the order.
    EXPECT_FALSE(panels->answerNewestDialog(false));
    EXPECT_EQ(order, (std::vector<std::string>{"second", "first"}));
}

TEST_F(HostPanelsTest, AnAnswerMayOpenTheNextDialog) {
    // The callback opens a panel while the first dialog is still handling its own answer, so
    // closing "one" must not take "two" with it.
    panels->showDialog("", "one", "다음", "", [&](bool) { panels->showDialog("", "two", "끝", "", recordAnswer); });
    press("다음");
    EXPECT_EQ(panels->newestPanelTexts(), (std::vector<std::string>{"two", "끝"}));
    press("끝");
    EXPECT_EQ(answers, std::vector<std::string>{"ok"});
}

TEST_F(HostPanelsTest, TheBackKeyClosesAdsAndSheetsButNotDialogs) {
    EXPECT_FALSE(panels->back()) << "nothing open: the game gets the key";
    panels->showDialog("", "질문", "예", "아니오", recordAnswer);
    // The key is taken, so the game doesn't see it, but the question stays open and unanswered.
    EXPECT_TRUE(panels->back());
    EXPECT_EQ(panels->openPanelCount(), 1u);
    EXPECT_TRUE(answers.empty());
    press("예");
    bool shared = false;
    panels->showShareSheet([&] { shared = true; });
    // Closing the sheet with the key counts as not sharing, so its callback never runs.
    EXPECT_TRUE(panels->back());
    EXPECT_EQ(panels->openPanelCount(), 0u);
    EXPECT_FALSE(shared);
}

TEST_F(HostPanelsTest, TheFullScreenAdClosesOnAnyTap) {
    panels->showFullScreenAd();
    EXPECT_EQ(panels->newestPanelTexts().front(), "전면 광고");
    // A corner of the screen, to show that the tap need not land on a button or a text.
    press(pine::Vec2{10, 10});
    EXPECT_EQ(panels->openPanelCount(), 0u);
}

TEST_F(HostPanelsTest, TheOfferWallCreditsTheAmountPicked) {
    std::vector<int> credited;
    panels->showOfferWall([&](int amount) { credited.push_back(amount); });
    press("30 코인 받기");
    panels->showOfferWall([&](int amount) { credited.push_back(amount); });
    // Closing the wall credits nothing, so the list keeps only the 30 from the first visit.
    press("닫기");
    EXPECT_EQ(credited, std::vector<int>{30});
    EXPECT_EQ(panels->openPanelCount(), 0u);
}

TEST_F(HostPanelsTest, TheShareSheetReportsOnlyAConfirmedShare) {
    int shares = 0;
    panels->showShareSheet([&] { ++shares; });
    press("취소");
    panels->showShareSheet([&] { ++shares; });
    press("공유");
    EXPECT_EQ(shares, 1);
}

TEST_F(HostPanelsTest, TheBannerTakesOnlyTheTouchesOnIt) {
    EXPECT_FALSE(panels->pointerDown({360, 50})) << "hidden";
    panels->setBannerShown(true);
    EXPECT_TRUE(panels->isBannerShown());
    EXPECT_TRUE(panels->pointerDown({360, 50}));
    // Ends the first touch before the next one starts.
    panels->pointerUp({360, 50});
    // The middle of the screen lies outside the banner, so the touch is left for the game even
    // while the banner shows.
    EXPECT_FALSE(panels->pointerDown({360, 640}));
    panels->setBannerShown(false);
    EXPECT_FALSE(panels->pointerDown({360, 50}));
}

}  // namespace
