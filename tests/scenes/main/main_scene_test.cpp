/*
 * Checks the title screen from its layout to its touches, popups, music and way to the stage
 * screen. A test fills the app list, starts the screen, then touches it at points worked out from
 * the nodes' own boxes and reads the effects from the host log, the sound log and the scene tree.
 * The list's nodes are found by tag: the index alone for a button, and the index added to a base
 * tag for its icon and highlight. Icons download in the background, so a test that needs the
 * picture calls settle() first.
 */
#include <string>
#include <vector>

#include "MainFixture.h"
#include "common/KZAssets.h"
#include "common/KZUtils.h"
#include "downloads/KZSpriteImageDown.h"
#include "env/KZEnvironment.h"
#include "env/KZRunState.h"
#include "net/holders/AppsInfo.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/Menu.h"

namespace {

namespace Art = KZAssets::Main;
const char* const kClick = "sounds/sound_btn_click.mp3";

class MainSceneTest : public MainFixture {
protected:
    // Null when there is no such entry or the node is not a button, which the width test uses to
    // count entries.
    pine::Button* entry(int i) const { return dynamic_cast<pine::Button*>(listChild(i)); }
    pine::Node* highlight(int i) const { return listChild(MainScene::kHighlightTag + i); }
    // Where entry i's button is on screen.
    pine::Vec2 onScreen(int i) const {
        // World coordinates, because the button's own position is relative to the list's inner
        // container. Entry i must exist.
        pine::Rect box = entry(i)->getWorldBoundingBox();
        return {box.midX(), box.midY()};
    }
};

TEST_F(MainSceneTest, TheTitleScreenIsLaidOutOnTheDesignArea) {
    MainScene* layer = startMain();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getTag(), 1001);
    EXPECT_EQ(KZRunState::get().curSceneScreen, KZScreen::Main);
    auto* title = dynamic_cast<pine::Label*>(findByText("퀸들"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->fontFile().empty(), false);
    EXPECT_EQ(title->getFontSize(), 76);
    EXPECT_EQ(title->getPosition(), pine::Vec2(360, 1040));
    EXPECT_EQ(title->getLocalZOrder(), 1);
    EXPECT_EQ(title->getTextColor(), (pine::Color4B{0, 0, 0, 255}));
    pine::Node* son = findByImage(Art::Son);
    pine::Node* mother = findByImage(Art::Mother);
    ASSERT_TRUE(son && mother);
    // Each figure keeps 60 points from its side of the 720-wide area: its centre is half its own
    // width plus 60 away from the edge, so the check holds for any picture size.
    EXPECT_EQ(son->getPosition(), pine::Vec2(son->getContentSize().width / 2 + 60, 700));
    EXPECT_EQ(mother->getPosition(), pine::Vec2(720 - mother->getContentSize().width / 2 - 60, 760));
    ASSERT_NE(findByImage(Art::StartNormal), nullptr);
    EXPECT_EQ(findByImage(Art::StartNormal)->getPosition(), pine::Vec2(360, 470));
    pine::Node* background = findByImage(Art::ListBackground);
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getAnchorPoint(), pine::Vec2(0.5f, 0));
    EXPECT_EQ(background->getPosition(), pine::Vec2(360, 126));
    EXPECT_FLOAT_EQ(background->getScaleX(), 720 / background->getContentSize().width);
    pine::Node* listTitle = findByImage(Art::ListTitle);
    ASSERT_NE(listTitle, nullptr);
    EXPECT_EQ(listTitle->getAnchorPoint(), pine::Vec2(0, 0));
    EXPECT_EQ(listTitle->getPosition(), pine::Vec2(14, 316));

    pine::ScrollView* list = layer->getAppList();
    EXPECT_EQ(list->getContentSize(), pine::Size(720, 230));
    EXPECT_EQ(list->getPosition(), pine::Vec2(0, 126));
    EXPECT_TRUE(list->isBounceEnabled());
    EXPECT_EQ(list->getScrollBar()->getContentSize().height, 4);
    EXPECT_EQ(list->getScrollBar()->getColor(), (pine::Color3B{255, 255, 255}));
}

TEST_F(MainSceneTest, ThreeAppsSitAtTheirPlacesInAListOf494) {
    listApps(3);
    startMain();
    // The first centre is at 88 and each next one 159 further: 88, 247, 406. Another 88 after the
    // last gives the 494 of the test's name.
    const float xs[] = {88, 247, 406};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(entry(i), nullptr);
        EXPECT_EQ(entry(i)->getPosition(), pine::Vec2(xs[i], 97));
        EXPECT_EQ(entry(i)->currentImage(), Art::EntryBackground);
        EXPECT_EQ(AppsInfo::AppsList[size_t(i)]->PosX, xs[i]);
        EXPECT_EQ(AppsInfo::AppsList[size_t(i)]->PosY, 97);
        auto* icon = dynamic_cast<KZSpriteImageDown*>(listChild(MainScene::kIconTag + i));
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->getPosition(), pine::Vec2(xs[i], 128));
        ASSERT_NE(highlight(i), nullptr);
        EXPECT_EQ(highlight(i)->currentImage(), Art::EntryHighlight);
        EXPECT_EQ(highlight(i)->getPosition(), pine::Vec2(xs[i], 97));
        EXPECT_FALSE(highlight(i)->isVisible());
        // The label is the button's first child and the download mark the second; the test relies
        // on that order.
        auto* name = dynamic_cast<pine::Label*>(entry(i)->getChildren().at(0));
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->getString(), "앱 " + std::to_string(i));
        EXPECT_EQ(name->getAnchorPoint(), pine::Vec2(0.5f, 1));
        // 72 is half the button's width of 144; anchored at its top, the name hangs down from 65.
        EXPECT_EQ(name->getPosition(), pine::Vec2(72, 65));
        EXPECT_EQ(name->getFontSize(), 17);
        pine::Node* down = entry(i)->getChildren().at(1);
        EXPECT_EQ(down->currentImage(), Art::EntryDownload);
        EXPECT_EQ(down->getAnchorPoint(), pine::Vec2(1, 0));
        // With its lower right corner as anchor, the mark ends 6 points short of the button's
        // right edge.
        EXPECT_EQ(down->getPosition(), pine::Vec2(144 - 6, 6));
    }
    EXPECT_EQ(mainLayer()->getAppList()->getInnerContainerSize(), pine::Size(720, 230))
        << "494 wide, never narrower than the view";
    // The icon's picture and scale are known only after its download.
    ASSERT_TRUE(settle());
    auto* icon = dynamic_cast<KZSpriteImageDown*>(listChild(MainScene::kIconTag));
    EXPECT_EQ(icon->currentImage(), "downloads/app0.png");
    EXPECT_FLOAT_EQ(icon->getScaleX(), 1.5f) << "64 x 64 shown at 96 x 96";
}

TEST_F(MainSceneTest, TheListIsAsWideAsItsEntries) {
    struct Case {
        int listed, appsNum;
        int entries;
        float innerWidth;
    };
    // There are as many entries as the smaller of list length and AppsNum: 3 listed against 7
    // gives 3, 6 against 2 gives 2. The width is 88 at both ends plus 159 between centres, 971 for
    // six, or the view's 720 where that is more.
    for (Case c : {Case{6, 6, 6, 88 + 159 * 5 + 88}, Case{3, 7, 3, 720}, Case{6, 2, 2, 720}, Case{0, 4, 0, 720}}) {
        SCOPED_TRACE(std::to_string(c.listed) + " listed, AppsNum " + std::to_string(c.appsNum));
        // Each case starts with an engine that no longer holds the last case's scene.
        nextRun();
        listApps(c.listed);
        // Overrides the count that listApps() just set, so the order of these two lines matters.
        AppsInfo::AppsNum = c.appsNum;
        startMain();
        EXPECT_EQ(mainLayer()->getAppList()->getInnerContainerSize().width, c.innerWidth);
        // Looks one past the largest case, at index 6, so a surplus entry shows too.
        for (int i = 0; i < 7; ++i) EXPECT_EQ(entry(i) != nullptr, i < c.entries) << i;
    }
}

TEST_F(MainSceneTest, AnEntryLightsUpWhileTouchedAndOpensItsStorePage) {
    listApps(3);
    startMain();
    hostLog.clear();
    touchDown(onScreen(1));
    EXPECT_TRUE(highlight(1)->isVisible());
    EXPECT_FALSE(highlight(0)->isVisible());
    touchUp(onScreen(1));
    EXPECT_FALSE(highlight(1)->isVisible());
    EXPECT_EQ(countEffect(kClick), 1);
    EXPECT_EQ(textsPassedTo("JniShowAndroidMarket"), std::vector<std::string>{"app1"});
}

TEST_F(MainSceneTest, ADragOf31PointsAlongTheListCancelsTheStoreLink) {
    listApps(3);
    startMain();
    hostLog.clear();
    pine::Vec2 from = onScreen(2);
    touchDown(from);
    // Moves a point at a time, as a finger would, and ends 31 away, one more than the 30 that
    // still leave an entry lit.
    for (float dx = 1; dx <= 31; ++dx) touchMove({from.x - dx, from.y});
    EXPECT_FALSE(highlight(2)->isVisible());
    touchUp({from.x - 31, from.y});
    EXPECT_TRUE(textsPassedTo("JniShowAndroidMarket").empty());
    EXPECT_EQ(countEffect(kClick), 0);
}

TEST_F(MainSceneTest, AFingerThatWandersOffUpwardsTakesTheHighlightButNotTheTap) {
    listApps(3);
    startMain();
    hostLog.clear();
    pine::Vec2 from = onScreen(0);
    touchDown(from);
    // Upwards is across the list, which scrolls sideways, so this move does not turn into a scroll
    // that would cancel the tap.
    touchMove({from.x, from.y + 30});
    EXPECT_TRUE(highlight(0)->isVisible()) << "30 points is not more than 30";
    touchMove({from.x, from.y + 31});
    EXPECT_FALSE(highlight(0)->isVisible());
    touchUp({from.x, from.y + 31});
    EXPECT_EQ(textsPassedTo("JniShowAndroidMarket"), std::vector<std::string>{"app0"}) << "lifted over the entry";
}

TEST_F(MainSceneTest, ThePopupsOpenOnTheFirstTitleScreenOfARunOnly) {
    listApps(2);
    listNotices({"a"});
    startMain();
    ASSERT_NE(mainLayer()->getStartPopups(), nullptr);
    // The screen's own buttons wait for the popups.
    auto* startMenu = dynamic_cast<pine::Menu*>(findByImage(Art::StartNormal)->getParent());
    ASSERT_NE(startMenu, nullptr);
    EXPECT_FALSE(startMenu->isEnabled());
    EXPECT_FALSE(mainLayer()->getAppList()->isTouchEnabled());
    EXPECT_FALSE(entry(0)->isTouchEnabled());

    // The sender is null, as no button was really pressed.
    mainLayer()->getStartPopups()->closeBtnCallBack(nullptr);
    EXPECT_TRUE(startMenu->isEnabled());
    EXPECT_TRUE(mainLayer()->getAppList()->isTouchEnabled());
    EXPECT_TRUE(entry(0)->isTouchEnabled());
    tapImage(Art::StartNormal);
    // The scene change waits for the next frame, here and after the back key.
    frames(1);
    EXPECT_EQ(scene()->className(), "StageScene");
    pressBack();
    frames(1);
    ASSERT_EQ(scene()->className(), "MainScene");
    EXPECT_EQ(mainLayer()->getStartPopups(), nullptr) << "not again in the same run";
    EXPECT_EQ(KZRunState::get().curSceneScreen, KZScreen::Main);
}

TEST_F(MainSceneTest, TheStartButtonStopsTheIconsDownloadsAndLeadsToStageSelect) {
    listApps(3);
    startMain();
    auto* icon = dynamic_cast<KZSpriteImageDown*>(listChild(MainScene::kIconTag + 2));
    // The download must still be running here, otherwise the check after the touch would prove
    // nothing.
    ASSERT_TRUE(icon->state().isPending());
    hostLog.clear();
    pine::Rect start = findByImage(Art::StartNormal)->getWorldBoundingBox();
    touchDown({start.midX(), start.midY()});
    frames(1);
    touchUp({start.midX(), start.midY()});
    EXPECT_EQ(countEffect(kClick), 1);
    EXPECT_FALSE(icon->state().isPending()) << "its answer goes nowhere";
    frames(1);  // the title screen and its icons go here
    EXPECT_EQ(scene()->className(), "StageScene");
    // Lets answers still on their way arrive after the icons are gone; none may reach them.
    ASSERT_TRUE(settle());
}

TEST_F(MainSceneTest, EnteringChecksTheOfferWallAndStartsTheFirstTrackOnlyInSilence) {
    startMain();
    EXPECT_EQ(countHostCalls("JniOfferWallPointCheck"), 1);
    EXPECT_EQ(director()->audio().currentMusic(), "sounds/sound_bgm1.mp3");
    EXPECT_TRUE(KZUtils::isBackgroundMusicPlaying());
    EXPECT_EQ(KZRunState::get().curBMG, 1);

    // Music already playing, even the other track, plays on.
    KZUtils::playBackgroundMusic("sounds/sound_bgm2.mp3", true);
    // Kept in step with the track just started, so that a change by the second screen would show.
    KZRunState::get().curBMG = 2;
    startMain();
    EXPECT_EQ(director()->audio().currentMusic(), "sounds/sound_bgm2.mp3");
    EXPECT_EQ(KZRunState::get().curBMG, 2);
}

TEST_F(MainSceneTest, TheSpinnerDisablesTheTitleScreensButtons) {
    listApps(1);
    startMain();
    KZEnvironment::getInstance()->showProgress();
    // List and entries have separate touch switches, so both are checked, and both must come back.
    EXPECT_FALSE(mainLayer()->getAppList()->isTouchEnabled());
    EXPECT_FALSE(entry(0)->isTouchEnabled());
    KZEnvironment::getInstance()->hideProgress();
    EXPECT_TRUE(mainLayer()->getAppList()->isTouchEnabled());
    EXPECT_TRUE(entry(0)->isTouchEnabled());
}

}  // namespace
