/*
 * Drives the intro's start-up chain and checks what it sends, shows and leaves behind. A test
 * starts the scene, then engineStart() lets the chain go; deliverOne() moves it on by one answer,
 * while settle() runs it until nothing is left to do. Besides the full run to the title screen,
 * the tests cover repeated or misplaced engine starts, a refusal halfway, and an intro or engine
 * that goes while the sounds are loading.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "IntroFixture.h"
#include "app/KZNatives.h"
#include "common/KZAssets.h"
#include "net/holders/AppsInfo.h"
#include "net/holders/MemberInfo.h"

namespace {

using IntroChainTest = IntroFixture;

// In the order the chain sends them. Tests compare prefixes of this list with what was sent, so
// the order matters as much as the content.
const std::vector<std::string> kSevenCalls = {
    IntroFixture::kAppsNum, IntroFixture::kApps,    IntroFixture::kMemberInfo,    IntroFixture::kInfo,
    IntroFixture::kStart,   IntroFixture::kAppsADS, IntroFixture::kAppsADSDialog,
};

TEST_F(IntroChainTest, TheLoadingScreenWaitsForTheHostAfterAskingForPermissions) {
    IntroScene* layer = startIntro();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getTag(), 1000);
    EXPECT_EQ(scene()->className(), "IntroScene");
    pine::Node* picture = findByImage(KZAssets::Intro::Picture);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getPosition(), pine::Vec2(360, 640));

    pine::Sprite* spinner = layer->getSpinner();
    EXPECT_EQ(spinner->currentImage(), KZAssets::Progress);
    EXPECT_EQ(spinner->getPosition(), pine::Vec2(360, 640));
    EXPECT_FALSE(spinner->isVisible());
    // Half a second at 260 degrees a second gives 130; the tolerance of 0.5 leaves room for
    // rounding in the frame steps.
    advance(0.5);
    EXPECT_NEAR(spinner->getRotation(), 130, 0.5) << "260 degrees a second, hidden or not";

    pine::ProgressTimer* bar = layer->getLoadingBar();
    EXPECT_EQ(bar->currentImage(), KZAssets::Intro::LoadingBar);
    EXPECT_EQ(bar->getMidpoint(), pine::Vec2(0, 0));
    EXPECT_EQ(bar->getBarChangeRate(), pine::Vec2(1, 0));
    EXPECT_EQ(bar->getAnchorPoint(), pine::Vec2(0, 0));
    EXPECT_EQ(bar->getPosition(), pine::Vec2(0, 0));
    EXPECT_FLOAT_EQ(bar->getScaleX(), 720);
    EXPECT_EQ(bar->getLocalZOrder(), 10);
    EXPECT_EQ(bar->getPercentage(), 0);

    EXPECT_EQ(countHostCalls("JniAndroid_M_Authority"), 1);
    EXPECT_EQ(countHostCalls("JniAndroidInit"), 0) << "nothing before the engine runs";
    // Gives a request sent too early the time to arrive, so the empty list below means something.
    ASSERT_TRUE(settle());
    EXPECT_TRUE(server.received().empty());
}

TEST_F(IntroChainTest, SevenCallsOneAfterAnotherFillTheBarTo70ThenTheTitleScreenFollows) {
    ASSERT_NE(startIntro(), nullptr);
    engineStart();
    EXPECT_TRUE(intro()->getSpinner()->isVisible());
    EXPECT_EQ(countHostCalls("JniAndroidInit"), 1);
    // Delivering answer n sends call n + 1, so after the first answer two paths are out and the
    // bar stands at 10. After the seventh there is no eighth to send: min(8, 7) keeps the prefix
    // at seven, and the bar stands at 70.
    for (size_t call = 1; call <= kSevenCalls.size(); ++call) {
        SCOPED_TRACE(kSevenCalls[call - 1]);
        ASSERT_TRUE(deliverOne());
        // Strictly one after another: each sent by the success of the one before.
        size_t sent = std::min(call + 1, kSevenCalls.size());
        EXPECT_EQ(sentPaths, std::vector<std::string>(kSevenCalls.begin(), kSevenCalls.begin() + long(sent)));
        ASSERT_NE(intro(), nullptr);
        EXPECT_FLOAT_EQ(percent(), float(call * 10));
    }
    EXPECT_EQ(intro()->completedCalls(), 7);
    ASSERT_TRUE(settle());  // the sounds on their worker, then the hand-back
    EXPECT_EQ(scene()->className(), "MainScene");
    for (const char* sound : KZAssets::Sound::Effects) EXPECT_TRUE(director()->audio().isPreloaded(sound)) << sound;
    EXPECT_EQ(MemberInfo::Coin, 100);
    EXPECT_EQ(MemberInfo::Ad_Full_Show_Num, 3);
}

TEST_F(IntroChainTest, ASecondEngineStartWhileTheChainRunsIsIgnored) {
    ASSERT_NE(startIntro(), nullptr);
    engineStart();
    engineStart();  // at once: the first call is still on its way
    ASSERT_TRUE(deliverOne());
    ASSERT_TRUE(deliverOne());
    engineStart();  // later in the chain
    ASSERT_TRUE(settle());
    EXPECT_EQ(requestedPaths(), kSevenCalls) << "one chain, each call once";
    EXPECT_EQ(countHostCalls("JniAndroidInit"), 1);
    EXPECT_EQ(scene()->className(), "MainScene");
}

TEST_F(IntroChainTest, EngineStartWithoutAnIntroDoesNothing) {
    startStage1();
    // Starting the stage may have made host calls of its own; only those after this point count.
    hostLog.clear();
    engineStart();
    ASSERT_TRUE(settle());
    EXPECT_EQ(countHostCalls("JniAndroidInit"), 0);
    EXPECT_TRUE(server.received().empty());
}

TEST_F(IntroChainTest, AServerRefusalStopsTheChainWhereItIsWithoutADialog) {
    // The fourth call refused with code 0: the intro stays at 30 %, spinner turning.
    server.answer(kInfo, 200, R"({"result":0})");
    ASSERT_NE(startIntro(), nullptr);
    engineStart();
    ASSERT_TRUE(settle());
    // Calls one to three succeeded, which makes three times 10 %; the refused fourth was sent but
    // adds nothing.
    EXPECT_EQ(requestedPaths(), std::vector<std::string>(kSevenCalls.begin(), kSevenCalls.begin() + 4));
    ASSERT_NE(intro(), nullptr);
    EXPECT_FLOAT_EQ(percent(), 30);
    EXPECT_TRUE(dialogs().empty());
    EXPECT_TRUE(intro()->getSpinner()->isVisible());
    // One action means the turn is still running; a stopped spinner would have none and a doubled
    // one two.
    EXPECT_EQ(intro()->getSpinner()->getNumberOfRunningActions(), 1u);
    advance(2);
    EXPECT_NE(intro(), nullptr) << "still loading";
    engineStart();
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.received().size(), 4u) << "no second chain";
    // The player can leave with the back key: the title screen's identifier is in force.
    KZNatives::onBackPressed();
    EXPECT_EQ(countHostCalls("JniAppExit"), 1);
}

TEST_F(IntroChainTest, TheSoundWorkersHandBackReachesNoIntroThatIsGone) {
    ASSERT_NE(startIntro(), nullptr);
    engineStart();
    // With all seven answers in, the chain goes on to the sound worker.
    for (int call = 0; call < 7; ++call) ASSERT_TRUE(deliverOne());
    // The worker runs now; the intro goes before it hands back.
    scene()->removeChildByTag(1000);
    ASSERT_EQ(intro(), nullptr);
    ASSERT_TRUE(settle());
    frames(2);
    // Two frames give a wrongly requested scene change the chance to show itself.
    EXPECT_FALSE(director()->hasPendingScene());
    EXPECT_EQ(scene()->className(), "Scene") << "no title screen from an intro that is gone";
}

TEST_F(IntroChainTest, TheEngineEndsOnlyAfterTheSoundWorker) {
    ASSERT_NE(startIntro(), nullptr);
    engineStart();
    for (int call = 0; call < 7; ++call) ASSERT_TRUE(deliverOne());
    // Torn down while the worker may still preload: it waits for the worker's hand-back.
    pine::Director::destroyInstance();
    // getInstance() makes a fresh director after the destruction, so no running scene is left over
    // from the old one.
    EXPECT_EQ(pine::Director::getInstance()->getRunningScene(), nullptr);
}

}  // namespace
