/*
 * Fills the run state, the environment and the static holders with values, resets, and compares
 * them with those of a fresh start. A second test writes through the environment and reads through
 * KZRunState, then the other way round, to show that both work on one state. The environment is
 * fetched again after a reset, because the reset replaces it.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "env/KZEnvironment.h"
#include "env/KZRunState.h"
#include "net/holders/AppsADSInfo.h"
#include "net/holders/AppsInfo.h"
#include "net/holders/MemberInfo.h"
#include "net/holders/StartInfo.h"

namespace {

using RunStateTest = GameFixture;

TEST_F(RunStateTest, ResetGivesTheStateOfAFreshStart) {
    KZRunState& run = KZRunState::get();
    KZEnvironment* env = KZEnvironment::getInstance();
    // Each value set here differs from the one expected after the reset, so a field the reset
    // forgot would fail its check.
    env->setCurSceneScreen(KZScreen::Busy);
    env->setCurBMG(2);
    env->setIsShowFail(true);
    env->setIsBGM(false);
    run.playingStage = 7;
    run.startPopupsShown = true;
    MemberInfo::Coin = 40;
    MemberInfo::CurStage = 5;
    MemberInfo::IsShowTnk = 1;
    StartInfo::IsShow = true;
    StartInfo::NoticeText = "공지";
    AppsInfo::AppsList.emplace_back(AppsInfoItem::create());
    AppsInfo::AppsNum = 3;
    AppsADSInfo::ADSList.emplace_back(AppsADSInfoItem::create());
    AppsADSInfo::ADSDialogList.emplace_back(AppsADSInfoItem::create());
    // This fills the identifier cache, so the later check can tell a new environment from the old
    // one.
    ASSERT_EQ(env->getMemberID(), "member-1");

    run.reset();
    env = KZEnvironment::getInstance();
    EXPECT_EQ(env->getCurSceneScreen(), KZScreen::Main);
    EXPECT_EQ(env->getCurBMG(), 1);
    EXPECT_FALSE(env->getIsShowFail());
    EXPECT_TRUE(env->getIsBGM());
    EXPECT_EQ(run.playingStage, 1);
    EXPECT_FALSE(run.startPopupsShown);
    EXPECT_EQ(MemberInfo::Coin, 0);
    EXPECT_EQ(MemberInfo::CurStage, 1);
    EXPECT_EQ(MemberInfo::IsShowTnk, 0);
    EXPECT_FALSE(StartInfo::IsShow);
    EXPECT_EQ(StartInfo::NoticeText, "");
    EXPECT_TRUE(AppsInfo::AppsList.empty());
    EXPECT_EQ(AppsInfo::AppsNum, 0);
    EXPECT_TRUE(AppsADSInfo::ADSList.empty());
    EXPECT_TRUE(AppsADSInfo::ADSDialogList.empty());
    // The environment is made afresh: its caches ask the host again.
    int asked = countHostCalls("JniGetMemberID");
    EXPECT_EQ(env->getMemberID(), "member-1");
    // Exactly one more call shows that the cache was empty after the reset.
    EXPECT_EQ(countHostCalls("JniGetMemberID"), asked + 1);
}

TEST_F(RunStateTest, TheEnvironmentsAccessorsReadAndWriteTheRunState) {
    KZEnvironment* env = KZEnvironment::getInstance();
    env->setCurSceneScreen(KZScreen::TwoButtonPopup);
    EXPECT_EQ(KZRunState::get().curSceneScreen, KZScreen::TwoButtonPopup);
    KZRunState::get().enterScreen(KZScreen::ofStage(3));
    EXPECT_EQ(env->getCurSceneScreen(), 3003);
    // Any value may be stored from outside; only the game's own screens are checked.
    env->setCurSceneScreen(-1);
    EXPECT_EQ(KZRunState::get().curSceneScreen, -1);
    KZRunState::get().curBMG = 2;
    EXPECT_EQ(env->getCurBMG(), 2);
}

}  // namespace
