/*
 * Exercises what the title screen shows at start: first an image notice, then a two-button popup,
 * and separately the text notice and update prompt that the host draws as dialogs. A test fills
 * the notice and popup lists, starts the main scene, then closes or taps what is shown. Results
 * are read from three places: the popups object, which is gone once the last popup closes, the
 * stored rotation settings, and the log of host calls. Logs are cleared just before the action
 * under test, so the counts cover that action alone.
 */
#include <string>
#include <vector>

#include "MainFixture.h"
#include "app/KZNatives.h"
#include "common/KZAssets.h"
#include "common/KZSettingsKeys.h"
#include "env/KZRunState.h"
#include "net/holders/StartInfo.h"
#include "engine/Files.h"

namespace {

namespace Keys = KZSettingsKeys;
namespace Art = KZAssets::Popup;
const char* const kClick = "sounds/sound_btn_click.mp3";

class StartPopupsTest : public MainFixture {
protected:
    // Null has two meanings here: no main layer is running, or the layer is there and its popups
    // have closed. Tests that expect null also check the current screen, which tells the two
    // apart.
    Start* popups() const { return mainLayer() ? mainLayer()->getStartPopups() : nullptr; }
    int screen() const { return KZRunState::get().curSceneScreen; }
    // The package the image notice shows in a new run.
    std::string noticeOfANewRun() {
        // The new run has to begin before the main scene starts, because the notice is chosen
        // during that start. Stored settings survive nextRun(), which is what lets the rotation
        // move on from call to call.
        nextRun();
        startMain();
        // An empty name stands for no popups or no notice, so a missing notice fails the caller's
        // comparison instead of dereferencing null.
        std::string shown = popups() && popups()->getNoticeItem() ? popups()->getNoticeItem()->PackageName : "";
        return shown;
    }
};

// The stored count is the one-based place of the notice last shown. Runs one to three show a, b, c
// and store 1, 2, 3; the fourth finds 3 at the end of the list, returns to a and stores 1.
TEST_F(StartPopupsTest, TheImageNoticeTurnsFromRunToRunOverOneSettingsFolder) {
    listNotices({"a", "b", "c"});
    std::vector<std::string> shown;
    std::vector<int> counts;
    for (int run = 0; run < 4; ++run) {
        shown.push_back(noticeOfANewRun());
        counts.push_back(storedCount(Keys::MainPopupCount));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"a", "b", "c", "a"}));
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 1}));
    EXPECT_EQ(stored(Keys::MainPopupFirstPKName), "a");
    // Reads the file itself, since a value held only in memory would satisfy the checks above and
    // still be lost with the process.
    auto file = pine::readFile(writable / "settings.json");
    ASSERT_TRUE(file);
    EXPECT_NE(std::string(file->begin(), file->end()).find("\"UDKey_MainPopup_CNT\""), std::string::npos)
        << "flushed with the popup";
}

TEST_F(StartPopupsTest, ANewFirstAppStartsTheRotationAgain) {
    listNotices({"a", "b", "c"});
    noticeOfANewRun();
    noticeOfANewRun();
    // Two runs have left the count at 2, so carrying on in the new list would show its third
    // entry, b. The changed first name must win over the count: z is shown and the count is 1
    // again.
    listNotices({"z", "a", "b", "c"});
    EXPECT_EQ(noticeOfANewRun(), "z");
    EXPECT_EQ(stored(Keys::MainPopupFirstPKName), "z");
    EXPECT_EQ(storedCount(Keys::MainPopupCount), 1);
}

TEST_F(StartPopupsTest, AStoredCountPastTheListOrBelowZeroStartsFromTheFirst) {
    listNotices({"a", "b"});
    // With two apps, 7 lies past the end and -3 before the start; neither may be used as an index.
    for (int count : {7, -3}) {
        SCOPED_TRACE(count);
        nextRun();
        // The stored first name has to match the list. Otherwise the rotation would restart
        // because of the changed name, and the bad count would go untested.
        director()->settings().setText(Keys::MainPopupFirstPKName, "a");
        director()->settings().setInteger(Keys::MainPopupCount, count);
        startMain();
        ASSERT_NE(popups(), nullptr);
        EXPECT_EQ(popups()->getNoticeItem()->PackageName, "a");
    }
}

TEST_F(StartPopupsTest, TheNoticeIsBuiltAndTakesTheBackKey) {
    listNotices({"a"});
    startMain();
    ASSERT_NE(popups(), nullptr);
    EXPECT_EQ(screen(), KZScreen::ImageNotice);
    EXPECT_EQ(stored(Keys::MainPopupCurPKName), "a");
    ASSERT_TRUE(settle());
    pine::Node* picture = findByImage("downloads/a.png");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->className(), "KZButtonImageDown");
    EXPECT_EQ(picture->getPosition(), pine::Vec2(360, 640));
    EXPECT_FLOAT_EQ(picture->getScaleX(), 20);  // 36 x 60 shown at 720 x 1200
    EXPECT_FLOAT_EQ(picture->getScaleY(), 20);
    pine::Node* closeBtn = findByImage(Art::NoticeCloseNormal);
    ASSERT_NE(closeBtn, nullptr);
    // The picture is centred on (360, 640) with half sizes 360 and 600, so its top right corner is
    // (720, 1240). The button's centre lies 36 + 14 = 50 in from both edges, at (670, 1190).
    EXPECT_EQ(closeBtn->getPosition(), pine::Vec2(360 + 360 - 36 - 14, 640 + 600 - 36 - 14));

    hostLog.clear();
    pressBack();
    EXPECT_EQ(countEffect(kClick), 1);
    EXPECT_EQ(countHostCalls("JniShowAdBanner"), 1);
    EXPECT_EQ(popups(), nullptr) << "no popup after it: the popups closed";
    EXPECT_EQ(screen(), KZScreen::Main);
}

TEST_F(StartPopupsTest, TappingTheNoticePictureOpensItsLinkAndGoesOnToThePopup) {
    listNotices({"a"});
    listPopups({"b"});
    startMain();
    ASSERT_TRUE(settle());
    hostLog.clear();
    // This point is inside the picture and far from the close button at (670, 1190), so the tap
    // can only mean the link.
    tap({360, 300});
    EXPECT_EQ(textsPassedTo("JniShowAndroidMarketLinkUrl"), std::vector<std::string>{"market://details?id=a"});
    EXPECT_EQ(screen(), KZScreen::TwoButtonPopup);
    ASSERT_NE(popups(), nullptr);
    EXPECT_EQ(popups()->getPopupItem()->PackageName, "b");
    // The screen and the popup item change with the tap itself; the old picture is looked for one
    // frame later.
    frames(1);
    EXPECT_EQ(findByImage("downloads/a.png"), nullptr) << "the notice went with its backdrop";
}

TEST_F(StartPopupsTest, ThePopupSkipsTheAppTheNoticeHasJustShown) {
    listNotices({"a"});
    listPopups({"a", "b"});
    startMain();
    // Calls the close handler directly with no sender, so this test depends neither on the
    // button's position nor on loaded images.
    popups()->closeBtnCallBack(nullptr);
    ASSERT_NE(popups(), nullptr);
    EXPECT_EQ(popups()->getPopupItem()->PackageName, "b");
    // The count is b's place in the whole list, with the skipped app included: a is 1, b is 2.
    EXPECT_EQ(storedCount(Keys::MainPopupCount2), 2);
    // The notice's name is needed only for this one comparison and is cleared afterwards.
    EXPECT_EQ(stored(Keys::MainPopupCurPKName), "");
    EXPECT_EQ(screen(), KZScreen::TwoButtonPopup);
}

TEST_F(StartPopupsTest, APopupListOfOnlyTheNoticesAppClosesRightAfterTheNotice) {
    listNotices({"a"});
    listPopups({"a"});
    startMain();
    popups()->closeBtnCallBack(nullptr);
    EXPECT_EQ(popups(), nullptr);
    EXPECT_EQ(screen(), KZScreen::Main);
    // storedCount() gives -1 for a key that was not written, which differs from every count a
    // shown popup stores.
    EXPECT_EQ(storedCount(Keys::MainPopupCount2), -1) << "nothing stored for a popup never shown";
}

TEST_F(StartPopupsTest, ThePopupIsBuiltAndItsBackKeyDoesNothing) {
    listNotices({"a"});
    listPopups({"b"});
    startMain();
    popups()->closeBtnCallBack(nullptr);
    ASSERT_TRUE(settle());
    pine::Node* panel = findByImage(Art::Panel);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getPosition(), pine::Vec2(360, 640));
    pine::Node* icon = findByImage("downloads/b.png");
    ASSERT_NE(icon, nullptr);
    pine::Size size = panel->getContentSize();
    // The icon is 108 wide as shown, so its centre is 54 + 13 = 67 from the panel's left and top
    // edges.
    EXPECT_EQ(icon->getPosition(), pine::Vec2(54 + 13, size.height - 54 - 13));
    EXPECT_FLOAT_EQ(icon->getScaleX(), 2) << "54 x 54 shown at 108 x 108";
    pine::Node* title = findByText("b title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getAnchorPoint(), pine::Vec2(0, 1));
    // Counted from the icon's centre: 67, plus its half width 54, plus a gap of 13, gives x = 134.
    // The anchor is the top left corner, so 40 is the distance from the panel's top edge down to
    // the text.
    EXPECT_EQ(title->getPosition(), pine::Vec2(67 + 54 + 13, size.height - 40));
    ASSERT_NE(findByText("b content"), nullptr);
    EXPECT_EQ(findByText("b content")->getPosition(), pine::Vec2(size.width / 2, 180));
    EXPECT_NE(findByText("닫기"), nullptr);
    EXPECT_NE(findByText("확인"), nullptr);

    // The back key can arrive through the engine's key listener or from the host; both routes must
    // leave the popup open.
    pressBack();
    KZNatives::onBackPressed();
    EXPECT_NE(popups(), nullptr);
    EXPECT_EQ(screen(), KZScreen::TwoButtonPopup);
}

TEST_F(StartPopupsTest, ThePopupsButtonsCloseItTheRightOneThroughItsLink) {
    // Both lists hold a single app, so the second pass shows the same notice and popup although
    // the rotation settings carry over.
    for (bool right : {false, true}) {
        SCOPED_TRACE(right ? "right" : "left");
        nextRun();
        listNotices({"a"});
        listPopups({"b"});
        startMain();
        popups()->closeBtnCallBack(nullptr);
        hostLog.clear();
        audioEvents.clear();
        tapImage(right ? Art::RightNormal : Art::LeftNormal);
        EXPECT_EQ(popups(), nullptr);
        EXPECT_EQ(screen(), KZScreen::Main);
        EXPECT_EQ(countEffect(kClick), 1);
        EXPECT_EQ(textsPassedTo("JniShowAndroidMarketLinkUrl"),
                  right ? std::vector<std::string>{"market://details?id=b"} : std::vector<std::string>{});
        frames(1);
        EXPECT_EQ(findByImage(Art::Panel), nullptr);
    }
}

// A popup is listed, so its absence comes from the notice being switched off and not from an empty
// list. The popup is reached only by way of the notice.
TEST_F(StartPopupsTest, WithoutTheImageNoticeNeitherPopupShows) {
    listPopups({"b"});
    StartInfo::IsShow = false;
    listApps(1);
    startMain();
    EXPECT_EQ(popups(), nullptr);
    EXPECT_EQ(screen(), KZScreen::Main);
    EXPECT_EQ(countHostCalls("JniShowAdBanner"), 1) << "the full-window notice is over at once";
    EXPECT_TRUE(mainLayer()->getAppList()->isTouchEnabled()) << "the title screen's buttons work";
}

TEST_F(StartPopupsTest, TheTextNoticeAndTheUpdatePromptAreHostDialogs) {
    StartInfo::NoticeText = "공지 내용";
    StartInfo::IsUpdate = true;
    StartInfo::AppVersion = 3;
    setInstalledVersion("2");
    startMain();
    auto shown = dialogs();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].title, "공지사항");
    EXPECT_EQ(shown[0].message, "공지 내용");
    EXPECT_EQ(shown[0].positive, "확인");
    EXPECT_EQ(shown[0].negative, "");
    // The tag comes back with the user's answer and is the only thing that tells the dialogs
    // apart: -1 for the notice, 0 for the update prompt.
    EXPECT_EQ(shown[0].tag, -1);
    EXPECT_EQ(shown[1].title, "업데이트");
    EXPECT_EQ(shown[1].message, "최신버전이 나왔습니다.\n최신버전으로 업데이트 해주세요.");
    EXPECT_EQ(shown[1].positive, "업데이트");
    EXPECT_EQ(shown[1].negative, "취소");
    EXPECT_EQ(shown[1].tag, 0);

    // One answer from the host and its expected effects: how many click sounds play and how many
    // store pages open.
    struct Answer {
        bool ok;
        int tag;
        int clicks;
        int storePages;
    };
    // Cancelling the notice is silent, while both answers to the update prompt click. Only
    // accepting the update opens the store page.
    for (Answer a : {Answer{true, -1, 1, 0}, Answer{false, -1, 0, 0}, Answer{true, 0, 1, 1}, Answer{false, 0, 1, 0}}) {
        SCOPED_TRACE(std::to_string(a.ok) + " " + std::to_string(a.tag));
        hostLog.clear();
        audioEvents.clear();
        if (a.ok) KZNatives::alertDialogDone(a.tag);
        else KZNatives::alertDialogCancel(a.tag);
        EXPECT_EQ(countEffect(kClick), a.clicks);
        EXPECT_EQ(countHostCalls("JniShowAndroidMarket"), a.storePages);
    }
}

// The update flag alone is not enough: the installed version must also be lower. Here 3 meets 3,
// the boundary, and no dialog appears.
TEST_F(StartPopupsTest, AnInstalledVersionNotOlderAsksForNoUpdate) {
    StartInfo::IsUpdate = true;
    StartInfo::AppVersion = 3;
    setInstalledVersion("3");
    startMain();
    EXPECT_TRUE(dialogs().empty());
}

}  // namespace
