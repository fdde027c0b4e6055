/*
 * Follows a hint purchase from the tap to its outcome, on a stage whose server answers are
 * scripted. A tap either shows a toast, when the balance is below the price of 10, or opens an
 * alert; only confirming it sends a spend, and only an accepted spend lowers the balance and shows
 * the hint view. The tests take each way out of that path, including answers that come too late,
 * and check that the stage becomes usable again. Where timing matters, the spend is held at the
 * gate while the test acts.
 */
#include <string>
#include <vector>

#include "HintFixture.h"
#include "env/KZEnvironment.h"
#include "net/holders/MemberInfo.h"
#include "scenes/select/StageScene.h"

namespace {

// The way from the hint button to the spend: the balance check, the alert and the
// server's answer, with the stage given back whenever no hint view comes.
class HintPurchaseTest : public HintFixture {};

// The two texts are what the alert must show for the coins, with commas between thousands.
struct BalanceCase {
    int coin;
    const char* now;
    const char* after;
};

// googletest finds this by the argument's type and uses it to name the case in failures; otherwise
// it would print the struct's raw bytes.
void PrintTo(const BalanceCase& c, std::ostream* out) { *out << c.coin << " coins"; }

class HintAlertTest : public HintFixture, public ::testing::WithParamInterface<BalanceCase> {};

TEST_P(HintAlertTest, ShowsTheBalanceBeforeAndAfterAndHoldsTheStage) {
    MemberInfo::Coin = GetParam().coin;
    ASSERT_NE(startStage(1), nullptr);
    tapHint();
    // Comparing the whole list also proves that exactly one alert was opened.
    EXPECT_EQ(dialogs, std::vector<Dialog>{hintAlert(GetParam().now, GetParam().after)});
    EXPECT_EQ(KZEnvironment::getInstance()->currentAlertListener(), static_cast<KZEnvironmentAlertDelegate*>(stage()));
    EXPECT_EQ(screen(), KZScreen::Busy);
    EXPECT_FALSE(hintButton()->isEnabled());
    // Settling first gives a spend sent too early the chance to reach the server and be counted.
    ASSERT_TRUE(settle());
    EXPECT_EQ(spendsReceived(), 0) << "nothing is spent before the player confirms";
    EXPECT_EQ(MemberInfo::Coin, GetParam().coin);
}

// 10 is the lowest balance that suffices, leaving 0. 1,000,005 - 10 = 999,995 also loses a comma
// group.
INSTANTIATE_TEST_SUITE_P(Balances, HintAlertTest,
                         ::testing::Values(BalanceCase{10, "10", "0"}, BalanceCase{100, "100", "90"},
                                           BalanceCase{1234, "1,234", "1,224"},
                                           BalanceCase{1000005, "1,000,005", "999,995"}));

class HintLowBalanceTest : public HintFixture, public ::testing::WithParamInterface<int> {};

TEST_P(HintLowBalanceTest, OnlyTheToastAppears) {
    MemberInfo::Coin = GetParam();
    ASSERT_NE(startStage(1), nullptr);
    tapHint();
    EXPECT_TRUE(toastShown(kNotEnoughCoins));
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(screen(), 3001);
    EXPECT_TRUE(hintButton()->isEnabled());
    ASSERT_TRUE(settle());
    EXPECT_EQ(spendsReceived(), 0);
    EXPECT_EQ(hintView(), nullptr);
}

// 9 is one coin short of the price, the other side of the limit that 10 marks in the alert cases.
INSTANTIATE_TEST_SUITE_P(Balances, HintLowBalanceTest, ::testing::Values(9, 0));

TEST_F(HintPurchaseTest, CancellingGivesTheStageBackAndSpendsNothing) {
    // An acceptance stands ready, so a spend sent despite the cancel would show as a balance of 90
    // and a hint view.
    answerSpends(200, kAccepted);
    ASSERT_NE(startStage(1), nullptr);
    tapHint();
    cancel();
    EXPECT_EQ(screen(), 3001);
    EXPECT_TRUE(hintButton()->isEnabled());
    ASSERT_TRUE(settle());
    EXPECT_EQ(spendsReceived(), 0);
    EXPECT_EQ(MemberInfo::Coin, 100);
    EXPECT_EQ(hintView(), nullptr);
    EXPECT_FALSE(toastShown(kNotEnoughCoins));
    EXPECT_FALSE(toastShown(kSpendFailed));

    tapHint();
    EXPECT_EQ(dialogs.size(), 2u) << "the hint can be asked for again";
}

// Each case names the toast it expects and the one that must stay away, so mixing up the two
// messages fails.
struct FailureCase {
    const char* name;
    int status;
    const char* body;
    const char* toast;
    const char* otherToast;
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class HintFailureTest : public HintFixture, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(HintFailureTest, ShowsItsToastAndGivesTheStageBack) {
    answerSpends(GetParam().status, GetParam().body);
    ASSERT_NE(startStage(1), nullptr);
    tapHint();
    confirm();
    ASSERT_TRUE(settle());
    EXPECT_EQ(spendsReceived(), 1);
    EXPECT_TRUE(toastShown(GetParam().toast));
    EXPECT_FALSE(toastShown(GetParam().otherToast));
    EXPECT_EQ(MemberInfo::Coin, 100) << "only an accepted spend changes the balance";
    EXPECT_EQ(hintView(), nullptr);
    EXPECT_EQ(screen(), 3001);
    EXPECT_TRUE(hintButton()->isEnabled());

    // The same 100 and 90 as the first time: the failed spend has left no trace in the balance.
    tapHint();
    EXPECT_EQ(dialogs, (std::vector<Dialog>{hintAlert("100", "90"), hintAlert("100", "90")}))
        << "back to no hint: the next tap asks again";
}

// Of these answers only -100 means too few coins. RefusedWithABalance carries a Coin of 90 that
// must be ignored because its result is 0, and NotJson comes with status 200, so the status alone
// does not make a success. The lambda turns each name into part of the test's name, so names must
// be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Answers, HintFailureTest,
    ::testing::Values(
        FailureCase{"NotEnoughCoins", 200, R"({"result":-100})", HintFixture::kNotEnoughCoins, HintFixture::kSpendFailed},
        FailureCase{"RefusedWithABalance", 200, R"({"result":0,"Coin":90})", HintFixture::kSpendFailed,
                    HintFixture::kNotEnoughCoins},
        FailureCase{"UnknownMember", 200, R"({"result":-102})", HintFixture::kSpendFailed, HintFixture::kNotEnoughCoins},
        FailureCase{"ServerError", 500, "", HintFixture::kSpendFailed, HintFixture::kNotEnoughCoins},
        FailureCase{"NotJson", 200, "<html>", HintFixture::kSpendFailed, HintFixture::kNotEnoughCoins}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// When the first spend's answer comes: after the frame that dropped it, or in that very frame.
enum class LateAnswer { AfterAFrame, InTheSameFrame };

void PrintTo(LateAnswer when, std::ostream* out) {
    *out << (when == LateAnswer::AfterAFrame ? "after a frame" : "in the same frame");
}

class HintSecondConfirmationTest : public HintFixture, public ::testing::WithParamInterface<LateAnswer> {};

TEST_P(HintSecondConfirmationTest, DropsTheRunningSpendWhoseAnswerThenReachesNothing) {
    holdSpends(kAccepted);
    ASSERT_NE(startStage(1), nullptr);
    tapHint();
    confirm();
    // Makes sure the first spend is already at the server, so the second confirmation meets a
    // running request and not one still to be sent.
    ASSERT_TRUE(gate->waitArrived());
    confirm();
    EXPECT_TRUE(toastShown(kSpendFailed));
    EXPECT_EQ(screen(), 3001);
    EXPECT_TRUE(hintButton()->isEnabled());

    // Without this frame the answer is let go before the engine has run once since the spend was
    // dropped.
    if (GetParam() == LateAnswer::AfterAFrame) frames(1);
    gate->open();
    // The late answer must be over and done with before the checks, or they would pass merely
    // because it had not come yet.
    ASSERT_TRUE(waitForTransfers());
    ASSERT_TRUE(settle());
    EXPECT_EQ(spendsReceived(), 1) << "the second confirmation starts no spend";
    EXPECT_EQ(hintView(), nullptr);
    EXPECT_EQ(MemberInfo::Coin, 100);
    EXPECT_FALSE(toastShown(kNotEnoughCoins));
    EXPECT_EQ(screen(), 3001);

    // The stage is back to no hint, and a new spend is heard.
    tapHint();
    // The gate has stayed open, so this spend is answered without waiting, and its answer brings
    // the balance to 90.
    confirm();
    ASSERT_TRUE(settle());
    ASSERT_NE(hintView(), nullptr);
    EXPECT_TRUE(hintView()->isVisible());
    EXPECT_EQ(MemberInfo::Coin, 90);
}

// Test names may hold no spaces, hence spellings other than those PrintTo gives.
INSTANTIATE_TEST_SUITE_P(Timings, HintSecondConfirmationTest,
                         ::testing::Values(LateAnswer::AfterAFrame, LateAnswer::InTheSameFrame),
                         [](const ::testing::TestParamInfo<LateAnswer>& info) {
                             return info.param == LateAnswer::AfterAFrame ? "AfterAFrame" : "InTheSameFrame";
                         });

TEST_F(HintPurchaseTest, AStageReplacedDuringTheSpendHearsNothingOfIt) {
    holdSpends(kAccepted);
    ASSERT_NE(startStage(1), nullptr);
    tapHint();
    confirm();
    ASSERT_TRUE(gate->waitArrived());

    director()->replaceScene(StageScene::createScene(false));
    // The new scene takes over in this frame, while the spend is still held at the gate.
    frames(1);
    ASSERT_EQ(scene()->className(), "StageScene");
    gate->open();
    ASSERT_TRUE(waitForTransfers());
    ASSERT_TRUE(settle());
    EXPECT_EQ(MemberInfo::Coin, 100) << "the request was stopped before its answer came";
    EXPECT_EQ(findByText(kStage1Hint), nullptr);
    EXPECT_FALSE(toastShown(kSpendFailed));
    EXPECT_FALSE(toastShown(kNotEnoughCoins));
    EXPECT_EQ(screen(), KZScreen::StageSelect);
    // The stage list shows the balance too, and it must be the untouched one.
    EXPECT_NE(findByText("100 코인"), nullptr);
}

// Walks through the purchase one step at a time, with the gate keeping the spend open long enough
// to press the key during it.
TEST_F(HintPurchaseTest, TheBackKeyWaitsForTheAlertTheSpendAndTheFirstShowing) {
    holdSpends(kAccepted);
    ASSERT_NE(startStage(1), nullptr);
    tapHint();
    expectBackIgnored("alert open");
    confirm();
    ASSERT_TRUE(gate->waitArrived());
    expectBackIgnored("spend running");
    gate->open();
    ASSERT_TRUE(settle());
    ASSERT_NE(hintView(), nullptr);
    expectBackIgnored("hint view shown");

    // Closing the view turns the screen from Busy back to 3001, which is 3000 plus the stage's
    // number; from then on the key leads to the stage list.
    tapNode(doneButton());
    EXPECT_EQ(screen(), 3001);
    pressBack();
    frames(1);
    EXPECT_EQ(scene()->className(), "StageScene") << "once the hint view is closed the key works again";
}

}  // namespace
