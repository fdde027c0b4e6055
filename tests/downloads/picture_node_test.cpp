/*
 * Follows picture nodes from creation to the shown picture, against a loopback server. A node
 * starts with a turning spinner, and settle() lets its download finish; then it shows the saved
 * file scaled to the requested size, or a refresh button if the fetch failed. The tests also cover
 * touches during a download, a second fetch through the refresh button, two URLs that share one
 * file name, and nodes that go away early. What the node shows, the log, the written files and the
 * server's request list are checked against each other.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "DownloadFixture.h"
#include "downloads/KZButtonImageDown.h"
#include "downloads/KZSpriteImageDown.h"
#include "engine/Files.h"

using pine::TouchEventType;
using namespace std::chrono_literals;

namespace {

// Keeps what a picture button reports.
struct Listener : KZButtonImageDownDelegate {
    // Ignores the sender and keeps the order of events, so a test can compare a whole tap at once.
    void onKZButtonImageDownTouchEvent(pine::Ref*, TouchEventType type) override { events.push_back(type); }
    std::vector<TouchEventType> events;
};

// Exactly one action is asked for: a restart that added a second turn without stopping the first
// would spin faster and fail here.
bool spinnerTurning(const KZImageDownload& d) {
    return d.getSpinner()->isVisible() && d.getSpinner()->getNumberOfRunningActions() == 1;
}

}  // namespace

using PictureNodeTest = DownloadFixture;

TEST_F(PictureNodeTest, ASmallPictureIsShownScaledToItsSize) {
    servePicture("pictures/icon48.png", 48, 48);
    KZSpriteImageDown* icon = KZSpriteImageDown::create(url("pictures/icon48.png"), 96, 96);
    ASSERT_NE(icon, nullptr);
    scene()->addChild(icon);
    EXPECT_TRUE(spinnerTurning(icon->state()));
    EXPECT_FALSE(icon->state().getRefreshMenu()->isVisible());
    // Until the picture arrives the node takes up the requested size. Afterwards its content size
    // is the picture's own 48 x 48, and a scale of 2 brings it back to 96 x 96.
    EXPECT_EQ(icon->getContentSize(), pine::Size(96, 96));
    ASSERT_TRUE(settle());

    EXPECT_EQ(icon->currentImage(), "downloads/icon48.png");
    EXPECT_EQ(icon->getContentSize(), pine::Size(48, 48));
    EXPECT_FLOAT_EQ(icon->getScaleX(), 2);
    EXPECT_FLOAT_EQ(icon->getScaleY(), 2);
    EXPECT_FALSE(icon->state().getSpinner()->isVisible());
    // The turn is reset as well as hidden, so that the next download starts from an upright
    // spinner.
    EXPECT_EQ(icon->state().getSpinner()->getRotation(), 0);
    EXPECT_FALSE(icon->state().getRefreshMenu()->isVisible());
    EXPECT_EQ(writtenFiles(), std::vector<std::string>{"downloads/icon48.png"});
    auto saved = pine::readFile(writable / "downloads/icon48.png");
    ASSERT_TRUE(saved);
    EXPECT_EQ(pine::pngSize(*saved), pine::Size(48, 48));
    EXPECT_TRUE(logLines.empty());
}

TEST_F(PictureNodeTest, AButtonShowsThePictureAlsoWhilePressedOnlyWithItsFlag) {
    servePicture("notice.png", 360, 600);
    // Both rounds fetch the same URL and save under the same name, so the flag is the one thing
    // that differs.
    for (bool flag : {true, false}) {
        SCOPED_TRACE(flag ? "flag on" : "flag off");
        KZButtonImageDown* notice = KZButtonImageDown::create(url("notice.png"), 720, 1200, 720, 1200, flag);
        ASSERT_NE(notice, nullptr);
        notice->setPosition(360, 640);
        scene()->addChild(notice);
        ASSERT_TRUE(settle());
        EXPECT_EQ(notice->getNormalImage()->currentImage(), "downloads/notice.png");
        EXPECT_EQ(notice->getDisabledImage()->currentImage(), "downloads/notice.png");
        EXPECT_EQ(notice->getPressedImage() != nullptr, flag);
        // 360 x 600 shown at 720 x 1200 needs a factor of 2 on both axes.
        EXPECT_FLOAT_EQ(notice->getScaleX(), 2);
        EXPECT_FLOAT_EQ(notice->getScaleY(), 2);
        EXPECT_EQ(notice->getWorldBoundingBox().size, pine::Size(720, 1200));
        notice->removeFromParent();
    }
}

TEST_F(PictureNodeTest, TouchesReachTheListenerOnlyOnceThePictureShows) {
    // The picture is held at the server until the first tap is over, so that tap
    // always lands while the download runs. Shared with the handler, which may outlive the test.
    struct Gate {
        std::mutex mutex;
        std::condition_variable opened;
        bool open = false;
    };
    auto gate = std::make_shared<Gate>();
    std::string picture = pngBytes(72, 120, {200, 10, 20, 255});
    server.handle("/notice.png", [gate, picture](const httplib::Request&, httplib::Response& response) {
        std::unique_lock lock(gate->mutex);
        // The predicate covers a gate opened before the handler gets here. The time limit lets the
        // server's thread finish even when the test stops early and leaves the gate shut.
        gate->opened.wait_for(lock, 5s, [&] { return gate->open; });
        response.set_content(picture, "image/png");
    });
    KZButtonImageDown* notice = KZButtonImageDown::create(url("notice.png"), 720, 1200, 720, 1200, true);
    Listener listener;
    notice->setDelegate(&listener);
    notice->setPosition(360, 640);
    scene()->addChild(notice);
    tap({360, 300});
    EXPECT_TRUE(listener.events.empty()) << "still downloading";
    {
        // Set under the mutex, so the change cannot slip in between the handler's look at open and
        // its going to sleep, which would lose the wake-up.
        std::lock_guard lock(gate->mutex);
        gate->open = true;
    }
    gate->opened.notify_all();
    ASSERT_TRUE(settle());
    tap({360, 300});
    // One pair for two taps: the first tap was dropped, not kept for later.
    EXPECT_EQ(listener.events, (std::vector<TouchEventType>{TouchEventType::Began, TouchEventType::Ended}));
}

TEST_F(PictureNodeTest, AFailedDownloadShowsTheRefreshButtonWhichFetchesAgain) {
    server.answer("/icon.png", 404, "no");
    KZSpriteImageDown* icon = KZSpriteImageDown::create(url("icon.png"), 96, 96);
    icon->setPosition(300, 300);
    scene()->addChild(icon);
    ASSERT_TRUE(settle());
    EXPECT_FALSE(icon->state().getSpinner()->isVisible());
    EXPECT_EQ(icon->state().getSpinner()->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(icon->state().getRefreshMenu()->isVisible());
    EXPECT_EQ(icon->currentImage(), "");
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("HTTP status 404"), std::string::npos) << logLines[0];

    // The new answer must be in place before the tap, or the second request would get the 404
    // again.
    servePicture("icon.png", 96, 96);
    tapImage("images/refresh_img.png");
    // Checked before settle(): the tap itself swaps the button for the spinner, without waiting
    // for the server.
    EXPECT_FALSE(icon->state().getRefreshMenu()->isVisible());
    EXPECT_TRUE(spinnerTurning(icon->state()));
    ASSERT_TRUE(settle());
    EXPECT_EQ(icon->currentImage(), "downloads/icon.png");
    // The 404 and the download after the tap; a silent retry would make it three.
    EXPECT_EQ(server.received().size(), 2u) << "one new download a tap";
}

TEST_F(PictureNodeTest, TheRefreshButtonLooksGreyWhilePressed) {
    server.answer("/icon.png", 500, "");
    KZSpriteImageDown* icon = KZSpriteImageDown::create(url("icon.png"), 96, 96);
    scene()->addChild(icon);
    ASSERT_TRUE(settle());
    auto* item = dynamic_cast<pine::MenuItemImage*>(icon->state().getRefreshMenu()->getChildren().at(0));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getNormalImage()->getColor(), pine::Color3B{});
    EXPECT_EQ(item->getSelectedImage()->getColor(), pine::kGrey);
    // The pressed look uses the refresh picture itself, tinted grey, not a second picture file.
    EXPECT_EQ(item->getSelectedImage()->currentImage(), "images/refresh_img.png");
}

TEST_F(PictureNodeTest, TwoNodesWithTheSameFileNameShareItAndTheLaterDownloadShows) {
    servePicture("a/icon.png", 10, 10, 50);
    KZSpriteImageDown* first = KZSpriteImageDown::create(url("a/icon.png"), 96, 96);
    scene()->addChild(first);
    ASSERT_TRUE(settle());
    // Another size and another red value under the same file name, so that both the file and the
    // texture show which download they came from.
    servePicture("b/icon.png", 20, 20, 250);
    KZSpriteImageDown* second = KZSpriteImageDown::create(url("b/icon.png"), 96, 96);
    scene()->addChild(second);
    ASSERT_TRUE(settle());
    EXPECT_EQ(writtenFiles(), std::vector<std::string>{"downloads/icon.png"});
    EXPECT_EQ(pine::pngSize(*pine::readFile(writable / "downloads/icon.png")), pine::Size(20, 20));
    ASSERT_NE(second->getTexture()->pixels(), nullptr);
    // A texture cached under the file name would still hold 50 here, the red of the first picture.
    EXPECT_EQ(second->getTexture()->pixels()->rgba[0], 250) << "no texture of the old file";
    // The scale follows the new width too: 96 / 20 is 4.8, where the old picture would have given
    // 9.6.
    EXPECT_FLOAT_EQ(second->getScaleX(), 96.0f / 20);
    EXPECT_EQ(first->getTexture()->pixels()->rgba[0], 50) << "the first keeps what it showed";
}

TEST_F(PictureNodeTest, ANodeGoneBeforeItsDownloadEndsHearsNothing) {
    servePicture("icon.png", 10, 10);
    for (bool stopFirst : {true, false}) {
        SCOPED_TRACE(stopFirst ? "stopped first" : "just removed");
        KZSpriteImageDown* icon = KZSpriteImageDown::create(url("icon.png"), 96, 96);
        scene()->addChild(icon);
        if (stopFirst) {
            // The download is given up while the node is still in the scene; in the other round
            // removal alone has to do it.
            icon->stopResponseCallBack();
            EXPECT_FALSE(icon->state().isPending());
        }
        icon->removeFromParent();
        frames(1);  // the node dies here
        ASSERT_TRUE(settle());
    }
    // Saving happens on delivery to the node, so an empty folder shows that neither round reached
    // that step.
    EXPECT_TRUE(writtenFiles().empty()) << "nothing was delivered to save";
}

TEST_F(PictureNodeTest, AnEmptyUrlFailsAtOnceWithoutARequest) {
    KZSpriteImageDown* icon = KZSpriteImageDown::create("", 96, 96);
    scene()->addChild(icon);
    // There is no settle() before this check: the failure must already show when the node has been
    // created and added.
    EXPECT_TRUE(icon->state().getRefreshMenu()->isVisible());
    EXPECT_EQ(director()->http().pendingCount(), 0u);
    EXPECT_EQ(logLines.size(), 1u);
}
