/*
 * Checks the chain of events that follows dropping the remote on the TV in Stage 3: flicker and
 * sound, the mother's blinking, her getting up, and her walk. Tests drop the remote and then
 * either record how chosen values change from frame to frame or jump to given frames and inspect
 * the nodes. Frame numbers count from the drop, so nothing may advance time between the drop and
 * the first sample. Input stays blocked until frame 210, after which the phone can be taken.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "stages/Stage3.h"
#include "StageFixture.h"
#include "engine/MenuItem.h"

namespace {

constexpr const char* kTv = "images/stage/stage3/stage3_tv1.png";
constexpr const char* kTv2 = "images/stage/stage3/stage3_tv2.png";
constexpr const char* kTv3 = "images/stage/stage3/stage3_tv3.png";
constexpr const char* kTv4 = "images/stage/stage3/stage3_tv4.png";
constexpr int kStage3Screen = 3003;
constexpr int kBusyScreen = 123123;

// Frame by frame, the frames at which an observed value changed and what it became.
using Changes = std::vector<std::pair<int, std::string>>;

struct Observed {
    // The name is also the key under which the recorded changes are looked up, so it has to be
    // unique within one recording.
    const char* name;
    std::function<std::string()> value;
};

std::string shown(const pine::Node* node) { return node->isVisible() ? "shown" : "hidden"; }

}  // namespace

// Times are counted in frames of 1/60 s from the drop of the remote on the TV.
class Stage3Test : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        stage = startStage<Stage3>(3);
        ASSERT_NE(stage, nullptr);
        tv = nodeShowing(kTv);
        eye = nodeShowing("images/stage/stage3/stage3_mother_eye.png");
        blanket1 = nodeShowing("images/stage/stage3/stage3_blanket1.png");
        blanket2 = nodeShowing("images/stage/stage3/stage3_blanket2.png");
        motherSuccess = nodeShowing("images/stage/stage3/stage3_mother_success.png");
        phone = dynamic_cast<pine::MenuItemImage*>(nodeShowing("images/stage/stage2/stage2_phone.png"));
        remote = nodeShowing("images/stage/stage3/stage3_remote2.png");
        // Null covers both a node that was not found and a phone of the wrong type, so later tests
        // can use these pointers unchecked.
        ASSERT_TRUE(tv && eye && blanket1 && blanket2 && motherSuccess && phone && remote);
    }

    // The two checks on the held item prove that the remote was really picked up and that the TV
    // then used it up. Running frames after the drop would shift the frame numbers expected by the
    // tests.
    void dropRemoteOnTv() {
        takeItem(remote);
        ASSERT_NE(stage->getHeldItem(), nullptr);
        dropHeldItemAt(centreOf(tv));
        ASSERT_EQ(stage->getHeldItem(), nullptr);
    }

    // Runs `count` frames and keeps every change of each observed value, frame 0 included.
    std::map<std::string, Changes> record(int count, const std::vector<Observed>& observed) {
        std::map<std::string, Changes> changes;
        // Samples count + 1 times, because frame 0 is read before any time passes. A value that
        // changes and changes back within one frame is not seen.
        for (int frame = 0; frame <= count; ++frame) {
            if (frame > 0) frames(1);
            for (const Observed& o : observed) {
                Changes& seen = changes[o.name];
                std::string now = o.value();
                // An empty list takes its first value unconditionally; after that, equal
                // neighbours are dropped.
                if (seen.empty() || seen.back().second != now) seen.emplace_back(frame, now);
            }
        }
        return changes;
    }

    Stage3* stage = nullptr;
    pine::Node* tv = nullptr;
    pine::Node* eye = nullptr;
    pine::Node* blanket1 = nullptr;
    pine::Node* blanket2 = nullptr;
    pine::Node* motherSuccess = nullptr;
    pine::MenuItemImage* phone = nullptr;
    pine::Node* remote = nullptr;
};

TEST_F(Stage3Test, TvFlickersEveryThreeTenthsThenStaysOnAndFallsSilentAtOnePointTwo) {
    dropRemoteOnTv();
    std::vector<uint32_t> tvSound = effectIds("sounds/sound_tv.mp3");
    ASSERT_EQ(tvSound.size(), 1u);
    // Following this one playback by its id tells whether that very sound has stopped, which a
    // count of started effects cannot show.
    uint32_t id = tvSound[0];

    // 120 frames go well past the last change at 72, so a further flicker or a restarted sound
    // would appear as an extra entry.
    std::map<std::string, Changes> changes = record(120, {
        {"image", [this] { return tv->currentImage(); }},
        {"sound", [this, id] { return effectPlaying(id) ? "playing" : "stopped"; }},
    });
    // 0.3 s is 18 frames, giving changes at 18, 36, 54 and 72, the last at 1.2 s. The sound has to
    // stop on the same frame as the final picture.
    EXPECT_EQ(changes["image"], (Changes{{0, kTv2}, {18, kTv3}, {36, kTv2}, {54, kTv3}, {72, kTv4}}));
    EXPECT_EQ(changes["sound"], (Changes{{0, "playing"}, {72, "stopped"}}));
    EXPECT_EQ(effectCount("sounds/sound_tv.mp3"), 1u);
}

TEST_F(Stage3Test, EyeBlinksForTwoAndAHalfSeconds) {
    dropRemoteOnTv();
    std::map<std::string, Changes> changes = record(200, {{"eye", [this] { return shown(eye); }}});
    // Open 1.0 s, shut 0.15, open 0.15, shut 0.2, open 0.7, shut 0.2, open 0.1, shut.
    EXPECT_EQ(changes["eye"], (Changes{{0, "hidden"},
                                   {1, "shown"},
                                   {60, "hidden"},
                                   {69, "shown"},
                                   {78, "hidden"},
                                   {90, "shown"},
                                   {132, "hidden"},
                                   {144, "shown"},
                                   {150, "hidden"}}));
}

TEST_F(Stage3Test, MotherGetsUpAtTwoAndAHalfAndTheStageReturnsAtThreeAndAHalf) {
    dropRemoteOnTv();
    std::map<std::string, Changes> changes = record(400, {
        {"blanket 1", [this] { return shown(blanket1); }},
        {"blanket 2", [this] { return shown(blanket2); }},
        {"mother", [this] { return shown(motherSuccess); }},
        {"screen", [this] { return std::to_string(screen()); }},
        {"phone tag", [this] { return std::to_string(phone->getTag()); }},
    });
    // The three nodes have to swap on the same frame, 2.5 s after the drop; otherwise the mother
    // would be seen twice or not at all for a moment.
    EXPECT_EQ(changes["blanket 1"], (Changes{{0, "shown"}, {150, "hidden"}}));
    EXPECT_EQ(changes["blanket 2"], (Changes{{0, "hidden"}, {150, "shown"}}));
    EXPECT_EQ(changes["mother"], (Changes{{0, "hidden"}, {150, "shown"}}));
    // The phone's tag changes on the frame when the stage becomes playable, so there is no frame
    // on which it can be tapped with its old tag.
    EXPECT_EQ(changes["screen"], (Changes{{0, std::to_string(kBusyScreen)}, {210, std::to_string(kStage3Screen)}}));
    EXPECT_EQ(changes["phone tag"], (Changes{{0, "0"}, {210, "1"}}));
    EXPECT_TRUE(stage->isInputEnabled());
}

TEST_F(Stage3Test, MotherWalksTwoHundredPointsRightInTwoSeconds) {
    dropRemoteOnTv();
    // She stands still from 150 to 210 and then covers 100 points in 60 frames: x is 400 at 270
    // and 500 at 330. The last entry shows that she stops there. The walk starts as the stage
    // becomes playable, so it runs while input is accepted.
    const std::pair<int, float> path[] = {{150, 300}, {210, 300}, {270, 400}, {330, 500}, {400, 500}};
    int frame = 0;
    for (auto [at, x] : path) {
        frames(at - frame);
        frame = at;
        EXPECT_TRUE(isAt(motherSuccess, {x, 400})) << "at frame " << at;
        EXPECT_TRUE(motherSuccess->isVisible()) << "at frame " << at;
    }
}

TEST_F(Stage3Test, TapsAndTheBackKeyAreIgnoredUntilTheMotherHasGone) {
    dropRemoteOnTv();
    // Kept as a baseline, so sounds from picking up the remote do not count against the taps
    // below.
    const size_t pickupSounds = effectCount("sounds/sound_item_get.mp3");
    // The samples fall in the flicker, the blinking and the pause after she gets up; 209 is the
    // last blocked frame.
    const int tapFrames[] = {1, 30, 90, 150, 180, 209};
    int frame = 0;
    for (int at : tapFrames) {
        frames(at - frame);
        frame = at;
        SCOPED_TRACE(::testing::Message() << "at frame " << at);
        press(phone);
        press(centreOf(remote));
        pressBack();
        EXPECT_EQ(effectCount("sounds/sound_item_get.mp3"), pickupSounds);
        EXPECT_TRUE(phone->isEnabled());
        EXPECT_TRUE(phone->isVisible());
        EXPECT_FALSE(remote->isVisible());
        EXPECT_EQ(screen(), kBusyScreen);
        EXPECT_FALSE(director()->hasPendingScene());
    }
    // Runs the single frame from 209 to 210. The press that did nothing a frame earlier now takes
    // the phone.
    frames(210 - frame);
    press(phone);
    EXPECT_EQ(effectCount("sounds/sound_item_get.mp3"), pickupSounds + 1);
    EXPECT_FALSE(phone->isVisible());
    EXPECT_EQ(overlaysNamed(stage, "StageClearLayer").size(), 1u);
    // The phone press has to end in a clear, not a failure, so both overlays are checked.
    EXPECT_TRUE(overlaysNamed(stage, "StageFailLayer").empty());
}
