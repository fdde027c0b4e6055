/*
 * Checks the dialogs that can interrupt the intro: the failure dialog, tag 0, when a call or the
 * host's start fails, and the update dialog, tag 1, when the installed version is too old. A test
 * scripts the server or host first, runs the chain with engineStart() and settle(), then plays the
 * player's answer through KZNatives with the dialog's tag. Retry starts the chain over, while
 * quitting and either answer to the update dialog end the app.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "IntroFixture.h"
#include "app/KZNatives.h"
#include "httplib.h"

namespace {

using IntroDialogTest = IntroFixture;

const char* const kFailureMessage = "내 정보를 가져오는데 실패 하였습니다.\n인터넷 연결을 확인해 주세요.\n재시도 하시겠습니까?";

TEST_F(IntroDialogTest, TheFourthCallWithoutAnswerOffersARetryFromTheFirstStep) {
    server.answer(kInfo, 500, "down");
    ASSERT_NE(startIntro(), nullptr);
    engineStart();
    ASSERT_TRUE(settle());
    ASSERT_EQ(dialogs().size(), 1u);
    Dialog failure = dialogs()[0];
    EXPECT_EQ(failure.title, "오류");
    EXPECT_EQ(failure.message, kFailureMessage);
    EXPECT_EQ(failure.positive, "재시도");
    EXPECT_EQ(failure.negative, "종료");
    EXPECT_EQ(failure.tag, 0);
    EXPECT_FLOAT_EQ(percent(), 30);
    EXPECT_FALSE(intro()->getSpinner()->isVisible());

    // The good answer has to be in place before the retry, or the second chain would fail at the
    // same call.
    answerInfo(0, 1);
    // Leaves only the retry's host calls to count; without it JniAndroidInit would stand at two.
    hostLog.clear();
    KZNatives::alertDialogDone(0);
    EXPECT_FLOAT_EQ(percent(), 0) << "from 0 % again";
    EXPECT_EQ(intro()->completedCalls(), 0);
    EXPECT_TRUE(intro()->getSpinner()->isVisible());
    EXPECT_EQ(countHostCalls("JniAndroidInit"), 1) << "the whole chain again, from step 1";
    ASSERT_TRUE(deliverOne());
    EXPECT_FLOAT_EQ(percent(), 10);
    ASSERT_TRUE(settle());
    EXPECT_EQ(scene()->className(), "MainScene");
    std::vector<std::string> paths = requestedPaths();
    // The first chain got as far as Info.jsp, so the first and fourth paths were asked for once by
    // it and once more by the retry. Start.jsp comes after the failure point and was reached only
    // by the retry.
    EXPECT_EQ(std::count(paths.begin(), paths.end(), kAppsNum), 2);
    EXPECT_EQ(std::count(paths.begin(), paths.end(), kInfo), 2);
    EXPECT_EQ(std::count(paths.begin(), paths.end(), kStart), 1);
}

TEST_F(IntroDialogTest, QuittingTheFailureDialogEndsTheApp) {
    server.answer(kAppsNum, 404, "");
    ASSERT_NE(startIntro(), nullptr);
    engineStart();
    ASSERT_TRUE(settle());
    ASSERT_EQ(dialogs().size(), 1u);
    EXPECT_FLOAT_EQ(percent(), 0);
    KZNatives::alertDialogCancel(0);
    EXPECT_TRUE(director()->hasEnded());
}

TEST_F(IntroDialogTest, AHostThatIsNotReadyFailsTheChainBeforeAnyCall) {
    // Takes the place of the fixture's method of the same name and reports false, which the intro
    // treats like a failed call.
    host->registerMethod("JniAndroidInit", "()Z", [this](const std::vector<pine::JavaValue>& args) {
        hostLog.push_back({"JniAndroidInit", args});
        return pine::JavaValue(false);
    });
    ASSERT_NE(startIntro(), nullptr);
    engineStart();
    ASSERT_TRUE(settle());
    ASSERT_EQ(dialogs().size(), 1u);
    EXPECT_EQ(dialogs()[0].title, "오류");
    EXPECT_TRUE(server.received().empty());
}

TEST_F(IntroDialogTest, ARetryAnsweredWhileTheFailingCallStillReportsIsSafe) {
    // A host that answers the dialog at once, from inside the failing call's report: the
    // retry replaces that very call object, which must outlive its own report.
    int failures = 0;
    server.handle(kAppsNum, [&failures](const httplib::Request&, httplib::Response& response) {
        // Only the first request fails. The second, sent by the retry, gets 200 and lets the chain
        // go through.
        response.status = failures++ == 0 ? 500 : 200;
        response.set_content(R"({"result":1,"AppsNum":0})", "application/json");
    });
    host->registerMethod(
        "JniShowAlertDialog", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
        [this](const std::vector<pine::JavaValue>& args) {
            hostLog.push_back({"JniShowAlertDialog", args});
            KZNatives::alertDialogDone(std::get<int>(args[4]));
            return pine::JavaValue(std::monostate{});
        });
    ASSERT_NE(startIntro(), nullptr);
    engineStart();
    ASSERT_TRUE(settle());
    EXPECT_EQ(dialogs().size(), 1u);
    EXPECT_EQ(scene()->className(), "MainScene");
}

// The server's switch and newest version, the installed version as text, and whether the update
// dialog must stop the intro.
struct UpdateCase {
    const char* name;
    int isUpdateDirect;
    int appVersion;
    const char* installed;
    bool forced;
};
// GoogleTest finds this by name and prints a parameter with it; otherwise a failure would show raw
// bytes.
void PrintTo(const UpdateCase& c, std::ostream* os) { *os << c.name; }

class ForcedUpdateTest : public IntroFixture, public ::testing::WithParamInterface<UpdateCase> {};

TEST_P(ForcedUpdateTest, AnOutdatedInstallationCannotGoOn) {
    const UpdateCase& c = GetParam();
    answerInfo(c.isUpdateDirect, c.appVersion);
    setInstalledVersion(c.installed);
    ASSERT_NE(startIntro(), nullptr);
    engineStart();
    ASSERT_TRUE(settle());
    if (!c.forced) {
        EXPECT_EQ(scene()->className(), "MainScene");
        EXPECT_TRUE(dialogs().empty());
        return;
    }
    ASSERT_NE(intro(), nullptr);
    ASSERT_EQ(dialogs().size(), 1u);
    Dialog update = dialogs()[0];
    EXPECT_EQ(update.title, "업데이트");
    EXPECT_EQ(update.message, "최신버전으로 업데이트 해주세요.\n업데이트 후 이용이 가능합니다.");
    EXPECT_EQ(update.positive, "업데이트");
    EXPECT_EQ(update.negative, "취소");
    EXPECT_EQ(update.tag, 1);
    EXPECT_FALSE(intro()->getSpinner()->isVisible());
    // The version is judged only after all seven calls, so the bar has already reached 70.
    EXPECT_FLOAT_EQ(percent(), 70);
}

// A forced update needs the switch on and an installed version below the newest: 5 against 6
// stops, 6 and 7 pass, and 1 against 9 passes with the switch off. Text that is no number counts
// as older even than 1.
INSTANTIATE_TEST_SUITE_P(
    Versions, ForcedUpdateTest,
    ::testing::Values(UpdateCase{"OlderInstalled", 1, 6, "5", true}, UpdateCase{"SameInstalled", 1, 6, "6", false},
                      UpdateCase{"NewerInstalled", 1, 6, "7", false}, UpdateCase{"SwitchOff", 0, 9, "1", false},
                      UpdateCase{"UnreadableVersion", 1, 1, "beta", true}),
    [](const auto& info) { return std::string(info.param.name); });

class ForcedUpdateAnswerTest : public IntroFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(ForcedUpdateAnswerTest, LeadsToTheStoreAndQuitsOrJustQuits) {
    bool update = GetParam();
    answerInfo(1, 6);
    setInstalledVersion("5");
    ASSERT_NE(startIntro(), nullptr);
    engineStart();
    ASSERT_TRUE(settle());
    hostLog.clear();
    if (update) KZNatives::alertDialogDone(1);
    else KZNatives::alertDialogCancel(1);
    EXPECT_EQ(textsPassedTo("JniShowAndroidMarket"),
              update ? std::vector<std::string>{"org.quindle.game"} : std::vector<std::string>{});
    EXPECT_TRUE(director()->hasEnded());
}

INSTANTIATE_TEST_SUITE_P(Answers, ForcedUpdateAnswerTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Update" : "Cancel"); });

}  // namespace
