/*
 * Presses the back key on a running stage and reads the outcome from three places: the calls
 * logged for the host, whether the marked scene is still the running one, and the screen
 * identifier kept by KZEnvironment. The parameterized test writes that identifier by hand over a
 * built stage, so the identifier alone decides what the key does. The routing tests cover which
 * key event counts, a key with no scene running, and a key during the banner or the clear overlay.
 * An identifier meant for the key press has to be set after startStage1, because building the
 * stage overwrites it.
 */
#include "GameFixture.h"
#include "env/KZEnvironment.h"
#include "stages/Stage1.h"

namespace {

struct BackCase {
    int screen;
    int exits;          // JniAppExit calls expected
    const char* leadsTo;  // the class of the scene the key leaves for; null: the stage stays
};

class BackKeyTest : public GameFixture, public ::testing::WithParamInterface<BackCase> {};

// The image notice has no start popups to close here: without a title screen the key does nothing.
TEST_P(BackKeyTest, ActsOnTheCurrentScreen) {
    Stage1* stage = startStage1();
    ASSERT_NE(stage, nullptr);
    skipBanner();
    KZEnvironment* env = KZEnvironment::getInstance();
    // Building the stage has just written 3001 here, so setting the case's identifier any earlier
    // would lose it.
    env->setCurSceneScreen(GetParam().screen);
    markScene();
    // Starting the stage may log host calls of its own, and the size check below counts the whole
    // log.
    hostLog.clear();

    pressBack();
    frames(2);
    EXPECT_EQ(countHostCalls("JniAppExit"), GetParam().exits);
    EXPECT_FALSE(director()->hasEnded());
    if (GetParam().leadsTo) {
        EXPECT_FALSE(sceneIsMarked());
        EXPECT_EQ(scene()->className(), GetParam().leadsTo);
        // A case for 3010 leaves for StageScene and so expects 2001; the case for 2001 leaves for
        // MainScene and expects 1001.
        EXPECT_EQ(env->getCurSceneScreen(), std::string(GetParam().leadsTo) == "MainScene" ? 1001 : 2001);
        return;
    }
    EXPECT_EQ(static_cast<int>(hostLog.size()), GetParam().exits);
    EXPECT_TRUE(sceneIsMarked());
    EXPECT_EQ(env->getCurSceneScreen(), GetParam().screen);

    // The stage still plays.
    Stage1Room room(runningStage1());
    ASSERT_TRUE(room.complete());
    // The case's identifier, 5002 for instance, is still in force, so the stage's own one goes
    // back before the tap.
    env->setCurSceneScreen(3001);
    tapNode(room.cushion1);
    EXPECT_FALSE(room.cushion1->isEnabled());
}

// The pairs 3000/3001 and 3010/3011 pin both edges of the range in which the key leaves a stage.
INSTANTIATE_TEST_SUITE_P(Screens, BackKeyTest,
                         ::testing::Values(BackCase{1001, 1, nullptr}, BackCase{123123, 0, nullptr},
                                           BackCase{5002, 0, nullptr}, BackCase{3001, 0, "StageScene"},
                                           BackCase{3010, 0, "StageScene"}, BackCase{2001, 0, "MainScene"},
                                           BackCase{5001, 0, nullptr}, BackCase{0, 0, nullptr},
                                           BackCase{3000, 0, nullptr}, BackCase{3011, 0, nullptr},
                                           BackCase{-1, 0, nullptr}));

using BackKeyRoutingTest = GameFixture;

TEST_F(BackKeyRoutingTest, OnlyTheBackKeyCounts) {
    startStage1();
    KZEnvironment::getInstance()->setCurSceneScreen(1001);
    director()->getEventDispatcher()->keyReleased(pine::KeyCode::Unknown);
    director()->getEventDispatcher()->keyPressed(pine::KeyCode::Back);
    EXPECT_EQ(countHostCalls("JniAppExit"), 0);
    director()->getEventDispatcher()->keyReleased(pine::KeyCode::Back);
    EXPECT_EQ(countHostCalls("JniAppExit"), 1);
}

TEST_F(BackKeyRoutingTest, DuringTheIntroTheKeyAsksTheHostToExit) {
    // Nothing runs yet and no screen has claimed the key.
    KZEnvironment::getInstance()->BackPressed();
    EXPECT_EQ(countHostCalls("JniAppExit"), 1);
}

TEST_F(BackKeyRoutingTest, ABackKeyWithNoSceneRunningBreaksNothing) {
    for (int screen : {5001, 123123, 5002, 4000}) {
        KZEnvironment::getInstance()->setCurSceneScreen(screen);
        KZEnvironment::getInstance()->BackPressed();
        EXPECT_EQ(scene(), nullptr);
    }
    EXPECT_TRUE(hostLog.empty());
}

TEST_F(BackKeyRoutingTest, TheStageClaimsTheKeyWhenItIsBuilt) {
    // On 1001 the key would exit, so a stage that failed to write 3001 would show up as one
    // JniAppExit below.
    KZEnvironment::getInstance()->setCurSceneScreen(1001);
    startStage1();
    EXPECT_EQ(KZEnvironment::getInstance()->getCurSceneScreen(), 3001);
    pressBack();
    EXPECT_EQ(countHostCalls("JniAppExit"), 0);
}

TEST_F(BackKeyRoutingTest, LeavingDuringTheBannerStopsTheStageFromStarting) {
    startStage1();
    advance(0.5);
    pressBack();
    frames(1);
    ASSERT_EQ(scene()->className(), "StageScene");
    // This gives a start left over from the banner time to happen; it would put 3001 in place of
    // 2001.
    advance(2);
    EXPECT_EQ(KZEnvironment::getInstance()->getCurSceneScreen(), 2001);
    for (const HostCall& call : hostLog) {
        if (call.method == "JniShowAdBanner") {
            EXPECT_EQ(call.args, std::vector<pine::JavaValue>{true});
        }
    }
}

TEST_F(BackKeyRoutingTest, TheKeyDoesNothingWhileTheClearOverlayIsUp) {
    setDraws({0});
    Stage1* stage = startStage1();
    skipBanner();
    Stage1Room room(stage);
    ASSERT_TRUE(room.complete());
    tapNode(room.cushion1);
    tapNode(room.phone);
    markScene();
    // The waits add up: the key comes 0.5 and then about 2.5 seconds after the taps.
    for (double wait : {0.5, 2.0}) {
        advance(wait);
        pressBack();
        frames(1);
        EXPECT_TRUE(sceneIsMarked());
        EXPECT_EQ(KZEnvironment::getInstance()->getCurSceneScreen(), 123123);
    }
    EXPECT_EQ(countHostCalls("JniAppExit"), 0);
}

}  // namespace
