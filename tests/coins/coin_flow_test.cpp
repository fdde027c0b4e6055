/*
 * Plays the game's coin movements (hint spend, offer credit, share reward) against a server
 * running inside the test process and checks the balance in MemberInfo, the dialogs and the retry
 * toast. SetUp leaves a test with an empty scene and a member who has 15 coins. Calls are
 * asynchronous, so a test starts one and must let settle() return true before it reads any result.
 * Calling enter() afterwards reloads MemberInfo from the server, which tells apart what the client
 * believes from what the server holds.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "AnswerDroppingProxy.h"
#include "CallTable.h"
#include "EmbeddedServer.h"
#include "coins/HintViewCoinUpdate.h"
#include "env/KZEnvironment.h"
#include "net/holders/MemberInfo.h"
#include "NetFixture.h"
#include "net/NetManager.h"
#include "ScriptedServer.h"
#include "net/calls/Sp_MemberInfo.h"
#include "net/calls/Sp_UpdateOfferCoin.h"
#include "scenes/select/StageScene.h"
#include "engine/MenuItem.h"

namespace {

// Looked up by exact text, so it has to stay identical to the toast the game shows when a share
// fails.
constexpr const char* kShareRetryToast = "오류가 발생하였습니다. 다시 시도해주세요.";

// Success is stored as 1 and a failure as its code, so one vector shows both the result and how
// often the delegate was called.
struct HintOutcome : HintViewCoinUpdateDelegate {
    void onHintViewCoinUpdateSuccess() override { codes.push_back(1); }
    void onHintViewCoinUpdateFail(int code) override { codes.push_back(code); }
    std::vector<int> codes;
};

// The coin flows of the game against the reference server, over loopback HTTP.
class CoinFlowTest : public NetFixture {
protected:
    // The order matters: the base URL comes from the started server, and the member call goes to
    // that URL. A fatal assertion here makes gtest skip the test body, so no test runs with
    // another starting balance.
    void SetUp() override {
        NetFixture::SetUp();
        std::string error;
        quindle::server::EmbeddedServer::Options options;
        options.configJson = R"({"startingCoins": 15, "shareReward": 15})";
        server = quindle::server::EmbeddedServer::start(options, &error);
        ASSERT_TRUE(server) << error;
        NetManager::setBaseUrl(server->baseUrl());
        runEmptyScene();
        ASSERT_EQ(enter(), 1) << "the intro's member call creates the member";
        ASSERT_EQ(MemberInfo::Coin, 15);
    }

    // The server goes last, so it is still there while the base fixture shuts down.
    void TearDown() override {
        NetFixture::TearDown();
        server.reset();
    }

    // Asks for the member's state as the intro does.
    std::optional<int> enter() {
        // The call gets the address of this local as its delegate, so settle() has to finish
        // before the function returns.
        CallOutcome outcome;
        Sp_MemberInfo call;
        call.setDelegate(&outcome);
        call.execute(kMember);
        EXPECT_TRUE(settle());
        return outcome.code();
    }

    // Runs one spend to its end and returns the codes it reported. Both the spend and its delegate
    // live in this function, and settle() keeps them alive until the answer is in.
    std::vector<int> spendForHint() {
        HintOutcome outcome;
        auto spend = std::make_unique<HintViewCoinUpdate>();
        spend->setDelegate(&outcome);
        spend->use();
        EXPECT_TRUE(settle());
        return outcome.codes;
    }

    // Dialogs are compared whole, so an expected one fixes the button text and the remaining
    // fields as well as the message.
    static Dialog dialog(const std::string& message) { return {"", message, "확인", "", 0}; }

    std::unique_ptr<quindle::server::EmbeddedServer> server;
};

// The first spend takes 15 to 5. The second needs ten, finds five and ends in -100.
TEST_F(CoinFlowTest, AHintSpendsTenCoinsUntilTheyRunOut) {
    EXPECT_EQ(spendForHint(), std::vector<int>{1});
    EXPECT_EQ(MemberInfo::Coin, 5);
    EXPECT_EQ(spendForHint(), std::vector<int>{-100});
    EXPECT_EQ(MemberInfo::Coin, 5) << "a refused spend leaves the balance";
    ASSERT_EQ(enter(), 1);
    EXPECT_EQ(MemberInfo::Coin, 5) << "the server agrees";
}

// The dialog joins the caller's text and the amount with a line break, and 15 + 30 gives 45.
TEST_F(CoinFlowTest, AnOfferCreditShowsItsDialogAndTheNewBalance) {
    KZEnvironment::getInstance()->offerCoinUpdate(30, "오퍼월 적립");
    ASSERT_TRUE(settle());
    EXPECT_EQ(MemberInfo::Coin, 45);
    EXPECT_EQ(dialogs, std::vector<Dialog>{dialog("오퍼월 적립\n30코인 획득.")});
}

// The second call is made before either answer is handled, and both dialogs then show its text and
// amount. The total is read through enter(), since the two answers may arrive in either order: 15
// + 5 + 7 = 27.
TEST_F(CoinFlowTest, TwoCreditsBackToBackAreBothSentAndBothShowTheLaterOne) {
    KZEnvironment::getInstance()->offerCoinUpdate(5, "첫째");
    KZEnvironment::getInstance()->offerCoinUpdate(7, "둘째");
    ASSERT_TRUE(settle());
    EXPECT_EQ(dialogs, (std::vector<Dialog>{dialog("둘째\n7코인 획득."), dialog("둘째\n7코인 획득.")}));
    ASSERT_EQ(enter(), 1);
    EXPECT_EQ(MemberInfo::Coin, 27);
}

TEST_F(CoinFlowTest, ARefusedOfferCreditIsSilent) {
    // Nothing is expected to listen on port 1 of the loopback address, so the connection fails
    // without any server taking part.
    NetManager::setBaseUrl("http://127.0.0.1:1/");
    KZEnvironment::getInstance()->offerCoinUpdate(30, "오퍼월");
    ASSERT_TRUE(settle());
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(MemberInfo::Coin, 15);
    EXPECT_EQ(findByText(kShareRetryToast), nullptr);
}

// The first share adds 15 and sets the flag to 1. The second changes neither balance nor dialog
// count and brings up the toast instead.
TEST_F(CoinFlowTest, TheShareRewardIsCreditedOnce) {
    KZEnvironment::getInstance()->faceBookShareCoinUpdate();
    ASSERT_TRUE(settle());
    EXPECT_EQ(MemberInfo::Coin, 30);
    EXPECT_EQ(MemberInfo::FaceBookShare, 1);
    EXPECT_EQ(dialogs, std::vector<Dialog>{dialog("[페이스북 공유]\n15코인 획득.")});
    // Without this check the toast found after the second share could have come from the first.
    EXPECT_EQ(findByText(kShareRetryToast), nullptr);

    KZEnvironment::getInstance()->faceBookShareCoinUpdate();
    ASSERT_TRUE(settle());
    EXPECT_EQ(MemberInfo::Coin, 30);
    EXPECT_EQ(dialogs.size(), 1u);
    EXPECT_NE(findByText(kShareRetryToast), nullptr);
}

TEST_F(CoinFlowTest, CreditsRefreshTheStageSelectScreen) {
    // The frame lets the new scene take over before the current screen is read.
    director()->replaceScene(StageScene::createScene(false));
    frames(1);
    ASSERT_EQ(KZEnvironment::getInstance()->getCurSceneScreen(), KZScreen::StageSelect);
    ASSERT_NE(findByText("15 코인"), nullptr);

    // The amount takes the balance from 15 to 1,015, so the label must also show the thousands
    // comma.
    KZEnvironment::getInstance()->offerCoinUpdate(1000, "적립");
    ASSERT_TRUE(settle());
    EXPECT_NE(findByText("1,015 코인"), nullptr);

    KZEnvironment::getInstance()->faceBookShareCoinUpdate();
    ASSERT_TRUE(settle());
    EXPECT_NE(findByText("1,030 코인"), nullptr);
    auto used = findByImage("images/stage/offer_btn_facebook_d.png", false);
    ASSERT_NE(used, nullptr) << "the share button has its used look";
    // The image may belong to the menu item itself or to a child of it, so the parent is tried
    // when the first cast fails.
    auto* item = dynamic_cast<pine::MenuItem*>(used);
    if (!item && used->getParent()) item = dynamic_cast<pine::MenuItem*>(used->getParent());
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->isEnabled());
}

// Here 3001 serves as a screen number other than StageSelect. The dialog still appears; only the
// coin bar depends on the screen.
TEST_F(CoinFlowTest, ACreditOnAnotherScreenUpdatesOnlyTheBalance) {
    KZEnvironment::getInstance()->setCurSceneScreen(3001);
    KZEnvironment::getInstance()->offerCoinUpdate(10, "적립");
    ASSERT_TRUE(settle());
    EXPECT_EQ(MemberInfo::Coin, 25);
    EXPECT_EQ(dialogs.size(), 1u);
}

// The scene still exists and its label can be found, yet it keeps the old 15 while the balance is
// 25: the current screen number decides whether the bar is refreshed.
TEST_F(CoinFlowTest, TheCoinBarFollowsOnlyWhileStageSelectOwnsTheScreen) {
    director()->replaceScene(StageScene::createScene(false));
    frames(1);
    // A stage tapped, its scene about to take over.
    KZEnvironment::getInstance()->setCurSceneScreen(3001);
    KZEnvironment::getInstance()->offerCoinUpdate(10, "적립");
    ASSERT_TRUE(settle());
    EXPECT_EQ(MemberInfo::Coin, 25);
    EXPECT_NE(findByText("15 코인"), nullptr);
}

TEST_F(CoinFlowTest, AStageSelectScreenThatHasGoneHearsNoCredit) {
    director()->replaceScene(StageScene::createScene(false));
    frames(1);
    // Replacing the scene removes the layer, and the screen number is then set back to StageSelect
    // by hand. A credit that still tried to reach the old layer would touch a destroyed object.
    director()->replaceScene(pine::Scene::create());
    frames(1);  // the stage-select layer dies here
    KZEnvironment::getInstance()->setCurSceneScreen(KZScreen::StageSelect);
    // One after the other: two answers in flight at once may come back in either order,
    // and the later one's balance is what the game keeps.
    KZEnvironment::getInstance()->offerCoinUpdate(10, "적립");
    ASSERT_TRUE(settle());
    KZEnvironment::getInstance()->faceBookShareCoinUpdate();
    ASSERT_TRUE(settle());
    EXPECT_EQ(MemberInfo::Coin, 40);
    EXPECT_EQ(dialogs.size(), 2u);
}

TEST_F(CoinFlowTest, AShareWithNoServerShowsTheRetryToast) {
    NetManager::setBaseUrl("http://127.0.0.1:1/");
    KZEnvironment::getInstance()->faceBookShareCoinUpdate();
    ASSERT_TRUE(settle());
    EXPECT_NE(findByText(kShareRetryToast), nullptr);
    // A share that got no answer leaves the flag at 0, so the client does not count the reward as
    // taken.
    EXPECT_EQ(MemberInfo::FaceBookShare, 0);
}

TEST_F(CoinFlowTest, ASilentServerEndsInNoAnswerWithinTheTimeOut) {
    SilentServer silent;
    NetManager::setBaseUrl(silent.baseUrl());
    // Shortened so that the wait for an answer that never comes stays brief.
    setTimeouts(300);
    CallOutcome outcome;
    Sp_UpdateOfferCoin call;
    call.setDelegate(&outcome);
    call.execute(kMember, "-10");
    ASSERT_TRUE(settle());
    // No answer is reported as -999, apart from the -100 of a spend the balance can't cover.
    EXPECT_EQ(outcome.codes, std::vector<int>{-999});
    EXPECT_EQ(MemberInfo::Coin, 15);
}

// Each coin movement, its answer lost on a connection the start-up calls had used:
// the request arrives once, the game reports the failure, the server moved the balance once.
TEST_F(CoinFlowTest, ACoinAnswerLostOnTheWireIsNeverSentTwice) {
    const std::string coinPage = "/Game/Quindle/UpdateCoin.jsp";
    const std::string sharePage = "/Game/Quindle/UpdateCoinFaceBookShare.jsp";
    struct Movement {
        const char* name;
        std::string page;
        std::function<void()> start;
        int serverBalanceAfter;  // from 15
    };
    HintOutcome hint;
    // Declared outside the loop because the starting lambda returns before the answer arrives, and
    // the spend must live until settle() is done.
    std::unique_ptr<HintViewCoinUpdate> spend;
    const Movement movements[] = {
        {"hint spend", coinPage,
         [&] {
             spend = std::make_unique<HintViewCoinUpdate>();
             spend->setDelegate(&hint);
             spend->use();
         },
         5},
        {"offer credit", coinPage, [] { KZEnvironment::getInstance()->offerCoinUpdate(50, "적립"); }, 65},
        {"share reward", sharePage, [] { KZEnvironment::getInstance()->faceBookShareCoinUpdate(); }, 30},
    };
    for (const Movement& m : movements) {
        SCOPED_TRACE(m.name);
        // A fresh member on the server for each movement.
        server.reset();
        std::string error;
        quindle::server::EmbeddedServer::Options options;
        options.configJson = R"({"startingCoins": 15, "shareReward": 15})";
        // Every movement starts from 15 again, so the expected balances don't build on each other:
        // 15 - 10 = 5, 15 + 50 = 65 and 15 + 15 = 30.
        server = quindle::server::EmbeddedServer::start(options, &error);
        ASSERT_TRUE(server) << error;
        // Answers are dropped for the two coin pages, while the member call still gets its answer
        // through the proxy.
        AnswerDroppingProxy proxy(server->port(), {coinPage, sharePage});
        NetManager::setBaseUrl(proxy.baseUrl());
        ASSERT_EQ(enter(), 1);
        ASSERT_EQ(enter(), 1) << "two reads over one kept connection";
        // One connection for two reads proves that it is reused. That is the case worth testing,
        // as HTTP clients may resend a request on their own when a kept connection closes without
        // an answer.
        ASSERT_EQ(proxy.connections(), 1);
        dialogs.clear();

        m.start();
        ASSERT_TRUE(settle());
        EXPECT_EQ(proxy.arrivals(m.page), 1) << "sent once, never again by the HTTP client";
        EXPECT_EQ(MemberInfo::Coin, 15) << "a failed movement leaves the client's copy";
        EXPECT_TRUE(dialogs.empty());
        // Goes around the proxy to read the balance the server really holds; until this enter()
        // the client still shows 15.
        NetManager::setBaseUrl(server->baseUrl());
        ASSERT_EQ(enter(), 1);
        EXPECT_EQ(MemberInfo::Coin, m.serverBalanceAfter) << "the server applied it exactly once";
    }
    // The hint delegate was used by one of the three movements, so a single code also shows that
    // the failure was reported once.
    EXPECT_EQ(hint.codes, std::vector<int>{-999});
    EXPECT_NE(findByText(kShareRetryToast), nullptr) << "the lost share answer shows the retry toast";
}

}  // namespace
