/*
 * Checks what the back key does for a given screen number: on 1001 it leads to one JniAppExit
 * call, on the other numbers tried to no host call. The number is kept in the KZEnvironment
 * singleton. Tests set it there, send the key through the director's event dispatcher or straight
 * to BackPressed, and read the outcome from hostLog. Building a stage writes the number too, so a
 * test that wants another screen sets it after startStage1.
 */
#include "GameFixture.h"
#include "KZEnvironment.h"
#include "Stage1.h"

namespace {

struct BackCase {
    int screen;
    int exits;  // JniAppExit calls expected
};

class BackKeyTest : public GameFixture, public ::testing::WithParamInterface<BackCase> {};

// Stage select and the main scene do not exist yet: the keys that lead there keep the
// player where they are.
TEST_P(BackKeyTest, ActsOnTheCurrentScreenAndNeverLeavesTheStageForNothing) {
    Stage1* stage = startStage1();
    ASSERT_NE(stage, nullptr);
    skipBanner();
    KZEnvironment* env = KZEnvironment::getInstance();
    env->setCurSceneScreen(GetParam().screen);
    pine::Scene* before = scene();
    // Drop what start-up logged, so that the counts below cover the key press alone.
    hostLog.clear();

    pressBack();
    frames(2);
    EXPECT_EQ(countHostCalls("JniAppExit"), GetParam().exits);
    // The whole log is as long as the number of exits, so no other host call slipped in: one entry
    // for 1001, none for the rest.
    EXPECT_EQ(static_cast<int>(hostLog.size()), GetParam().exits);
    EXPECT_EQ(scene(), before);
    EXPECT_FALSE(director()->hasPendingScene());
    EXPECT_EQ(env->getCurSceneScreen(), GetParam().screen);
    EXPECT_FALSE(director()->hasEnded());

    // The stage still plays.
    Stage1Room room(runningStage1());
    ASSERT_TRUE(room.complete());
    // The case left its own number behind; 3001 is what the stage sets when built, so the cushion
    // is tapped under the number the stage plays with.
    env->setCurSceneScreen(3001);
    tapNode(room.cushion1);
    EXPECT_FALSE(room.cushion1->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Screens, BackKeyTest,
                         ::testing::Values(BackCase{1001, 1}, BackCase{123123, 0}, BackCase{5002, 0},
                                           BackCase{3001, 0}, BackCase{3010, 0}, BackCase{2001, 0},
                                           BackCase{0, 0}, BackCase{3000, 0}, BackCase{3011, 0},
                                           BackCase{-1, 0}));

using BackKeyRoutingTest = GameFixture;

TEST_F(BackKeyRoutingTest, OnlyTheBackKeyCounts) {
    startStage1();
    KZEnvironment::getInstance()->setCurSceneScreen(1001);
    // Neither the release of another key nor the press of the back key acts; the exit comes with
    // the back key's release.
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
    for (int screen : {2001, 3001, 123123, 5002}) {
        KZEnvironment::getInstance()->setCurSceneScreen(screen);
        KZEnvironment::getInstance()->BackPressed();
        EXPECT_EQ(scene(), nullptr);
    }
    EXPECT_TRUE(hostLog.empty());
}

TEST_F(BackKeyRoutingTest, TheStageClaimsTheKeyWhenItIsBuilt) {
    // Under 1001 the key would ask for an exit, so the zero at the end shows that the stage's own
    // number replaced it.
    KZEnvironment::getInstance()->setCurSceneScreen(1001);
    startStage1();
    EXPECT_EQ(KZEnvironment::getInstance()->getCurSceneScreen(), 3001);
    pressBack();
    EXPECT_EQ(countHostCalls("JniAppExit"), 0);
}

}  // namespace
