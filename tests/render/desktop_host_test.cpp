/*
 * Drives the desktop host through KZEnvironment's Jni wrappers and checks what comes out: panels
 * on screen, callbacks to the natives, and addresses to open. The fixture installs the host as the
 * director's Java bridge with natives that append a line to `calls`, so one comparison checks
 * which callbacks came, in what order and with what arguments. Dialogs are answered through
 * HostPanels, standing in for the player. One test swaps in the game's own natives to follow an
 * answer all the way to its listener, and another calls the bridge directly with ill-fitting
 * arguments.
 */
#include <gtest/gtest.h>

#include "DesktopHost.h"
#include "EngineFixture.h"
#include "env/KZEnvironment.h"
#include "env/KZEnvironmentAlertDelegate.h"
#include "MemberId.h"

namespace {

// Keeps the answers as text in order of arrival, so that one comparison covers both their kind and
// their tag.
class RecordingListener : public KZEnvironmentAlertDelegate {
public:
    void onKZEnvironmentAlertDone(int tag) override { answers.push_back("done " + std::to_string(tag)); }
    void onKZEnvironmentAlertCancel(int tag) override { answers.push_back("cancel " + std::to_string(tag)); }
    std::vector<std::string> answers;
};

// The host as the desktop program installs it, reached through the game's own
// wrappers, so every method name and signature is the one the game calls.
class DesktopHostTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        KZRunState::get().reset();
        panels = std::make_unique<HostPanels>();
        // The callbacks are given by position: engine start, alert done, alert cancel, offer,
        // shared. They capture the fixture, which outlives the calls made during a test.
        HostNatives natives{[this] { calls.push_back("engineStart"); },
                            [this](int tag) { calls.push_back("alertDone " + std::to_string(tag)); },
                            [this](int tag) { calls.push_back("alertCancel " + std::to_string(tag)); },
                            [this](int amount, const std::string& message) {
                                calls.push_back("offer " + std::to_string(amount) + " " + message);
                            },
                            [this] { calls.push_back("shared"); }};
        // The host gets a plain pointer to the panels, which the fixture goes on owning, and the
        // writable folder, where the member id is kept.
        director()->setJavaBridge(makeDesktopHost({panels.get(), natives,
                                                   [this](const std::string& url) { opened.push_back(url); },
                                                   [this] { calls.push_back("window closed"); }, writable}));
    }
    void TearDown() override {
        // The fixture owns the panels and destroys them before the engine shuts down, so nothing
        // may call the host's panel methods after this line.
        panels.reset();
        EngineFixture::TearDown();
        KZRunState::get().reset();
    }
    KZEnvironment* env() { return KZEnvironment::getInstance(); }

    std::unique_ptr<HostPanels> panels;
    std::vector<std::string> calls;
    std::vector<std::string> opened;
};

TEST_F(DesktopHostTest, AnswersTheIdentityQuestionsAsAPhone) {
    EXPECT_TRUE(env()->JniAndroidInit());
    EXPECT_EQ(env()->JniGetVersion(), "1");
    EXPECT_EQ(env()->JniGetPackageName(), kDesktopPackageName);
    std::string id = env()->JniGetMemberID();
    EXPECT_TRUE(isMemberId(id)) << id;
    // The second request must give the id made by the first, and the file read below must hold it
    // as well.
    EXPECT_EQ(env()->JniGetMemberID(), id);
    EXPECT_EQ(loadOrCreateMemberId(writable), id) << "kept in the writable folder for the next run";
}

TEST_F(DesktopHostTest, PermissionsAreGrantedAndTheEngineStartsOnTheNextFrame) {
    env()->JniAndroid_M_Authority();
    // The answer is not given inside the request: `calls` stays empty until a frame is stepped.
    // The second step shows that it comes once and is not repeated every frame.
    EXPECT_TRUE(calls.empty());
    director()->stepFrame();
    EXPECT_EQ(calls, std::vector<std::string>{"engineStart"});
    director()->stepFrame();
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(DesktopHostTest, DialogAnswersReachTheNativesWithTheirTag) {
    env()->JniShowAlertDialog("제목", "본문", "예", "아니오", 7);
    // The arguments go title, message, confirm, cancel, but the panel lists the cancel button
    // before the confirm button.
    EXPECT_EQ(panels->newestPanelTexts(), (std::vector<std::string>{"제목", "본문", "아니오", "예"}));
    // False presses the cancel button and true the confirm button.
    ASSERT_TRUE(panels->answerNewestDialog(false));
    env()->JniShowAlertDialog("", "알림", "확인", "", -1);
    // An empty title and an empty cancel label add no text to the panel, so only the message and
    // one button remain.
    EXPECT_EQ(panels->newestPanelTexts(), (std::vector<std::string>{"알림", "확인"}));
    ASSERT_TRUE(panels->answerNewestDialog(true));
    EXPECT_EQ(calls, (std::vector<std::string>{"alertCancel 7", "alertDone -1"}));
}

TEST_F(DesktopHostTest, TheGamesOwnNativesRouteADialogToItsListener) {
    // Replaces the recording host from SetUp. The functions that open addresses and close the
    // window are left empty, as this test asks for neither.
    director()->setJavaBridge(makeDesktopHost({panels.get(), HostNatives::game(), {}, {}, writable}));
    RecordingListener listener;
    env()->showAlertView("", "코인이 부족합니다", "확인", "취소", 3, &listener);
    ASSERT_TRUE(panels->answerNewestDialog(true));
    // The second dialog carries another tag, so an answer that reached the listener with the first
    // dialog's tag would show.
    env()->showAlertView("", "다시", "확인", "취소", 4, &listener);
    ASSERT_TRUE(panels->answerNewestDialog(false));
    EXPECT_EQ(listener.answers, (std::vector<std::string>{"done 3", "cancel 4"}));
    // The listener is a local, while KZEnvironment is reached through a global instance, so it is
    // withdrawn before it goes out of scope.
    KZEnvironment::forgetAlertListener(&listener);
}

TEST_F(DesktopHostTest, AdsShowAsPanels) {
    env()->JniShowAdBanner(true);
    EXPECT_TRUE(panels->isBannerShown());
    env()->JniShowAdBanner(false);
    EXPECT_FALSE(panels->isBannerShown());
    env()->JniAdmobInterstitialLoad();
    EXPECT_EQ(panels->openPanelCount(), 0u) << "loading shows nothing";
    env()->JniShowFullBanner();
    EXPECT_EQ(panels->newestPanelTexts().front(), "전면 광고");
}

TEST_F(DesktopHostTest, TheOfferWallAndTheShareSheetCredit) {
    env()->JniShowOffer(0);
    EXPECT_EQ(panels->newestPanelTexts().front(), "무료 충전소");
    env()->JniOfferWallPointCheck();
    EXPECT_TRUE(calls.empty()) << "a check with nothing waiting credits nothing";
    // The wall's first offer.
    pine::Node* root = panels->root();
    // A depth-first search for the label. It is a std::function because a plain lambda cannot call
    // itself by name.
    std::function<pine::Node*(pine::Node*)> find = [&](pine::Node* n) -> pine::Node* {
        if (n->currentText() == "10 코인 받기") return n;
        for (pine::Node* c : n->getChildren())
            if (pine::Node* f = find(c)) return f;
        return nullptr;
    };
    pine::Node* offer = find(root);
    ASSERT_NE(offer, nullptr);
    // The press goes to the middle of the label's parent, in world coordinates. Pointer down and
    // up at the same point make one tap.
    pine::Rect box = offer->getParent()->getWorldBoundingBox();
    panels->pointerDown({box.midX(), box.midY()});
    panels->pointerUp({box.midX(), box.midY()});
    env()->JniShowFaceBookShare();
    EXPECT_EQ(panels->newestPanelTexts().front(), "페이스북 공유");
    // Only the offer has reported by now: opening the share panel does not by itself call the
    // shared callback.
    ASSERT_EQ(calls.size(), 1u);
    // rfind with position 0 tests for a prefix. The amount is fixed at 10, while the message after
    // it is left open.
    EXPECT_EQ(calls[0].rfind("offer 10 ", 0), 0u) << calls[0];
}

TEST_F(DesktopHostTest, StorePagesAndLinksAreOpenedAndExitClosesTheWindow) {
    env()->JniShowAndroidMarket("org.example.other");
    env()->JniShowAndroidMarketLinkUrl("http://example.org/notice?a=1&b=2");
    ASSERT_EQ(opened.size(), 2u);
    // For a store page only the package id inside the address matters; the link below must arrive
    // unchanged, with its query string whole.
    EXPECT_NE(opened[0].find("id=org.example.other"), std::string::npos) << opened[0];
    EXPECT_EQ(opened[1], "http://example.org/notice?a=1&b=2");
    env()->JniAppExit();
    EXPECT_EQ(calls, std::vector<std::string>{"window closed"});
}

TEST_F(DesktopHostTest, ArgumentsOfTheWrongKindAreReadAsEmpty) {
    auto& bridge = director()->javaBridge();
    // A number and a boolean stand where the first two strings belong, and the last three
    // arguments are not given at all. The call must still be answered.
    auto answer = bridge.callStatic("any", "JniShowAlertDialog",
                                    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
                                    {1, true});
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(panels->newestPanelTexts(), std::vector<std::string>{"확인"}) << "no title, no message, the default button";
}

}  // namespace
