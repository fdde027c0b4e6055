#include <algorithm>

#include "HintFixture.h"
#include "env/KZScreen.h"
#include "stages/Stage2.h"
#include "stages/framework/KZItemStage.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Menu.h"

namespace {

constexpr const char* kItemDone = "images/stage/game_getItem_done_btn_n.png";

// An attempt ends once: whatever ending begins first, nothing gives the room back
// afterwards, no second ending starts and progress is written at most once.
class AttemptEndTest : public HintFixture {
protected:
    void SetUp() override {
        HintFixture::SetUp();
        answerSpends(200, kAccepted);
        pine::Director::getInstance()->settings().setInteger("UDKey_CurStage", 2);
        settingsWrites = 0;
        pine::Director::getInstance()->settings().onWrite = [this](const std::string&, const std::string&) {
            ++settingsWrites;
        };
        director()->audio().onEvent = [this](const pine::AudioEvent& e) {
            if (e.kind == pine::AudioEventKind::EffectPlay && e.name == "sounds/sound_jump.wav") ++jumps;
        };
    }

    size_t overlays(const char* className) const {
        const auto& children = stage()->getChildren();
        return static_cast<size_t>(std::count_if(children.begin(), children.end(),
                                                 [&](pine::Node* n) { return n->className() == className; }));
    }
    bool roomEnabled() const { return stage()->getObjectMenu()->isEnabled(); }

    int settingsWrites = 0;
    int jumps = 0;
};

TEST_F(AttemptEndTest, ItemPanelDoneDuringAFailureGivesNothingBack) {
    Stage2* stage2 = dynamic_cast<Stage2*>(startStage(2));
    ASSERT_NE(stage2, nullptr);
    tapNode(findByImage("images/stage/stage2/stage2_ladder.png"));
    ASSERT_NE(stage2->getItemLayer(), nullptr);
    stage2->actionSonJumpFail();  // a failure that starts while the panel is open
    stage2->actionSonJumpFail();  // and a second one, which must not start

    tapNode(findByImage(kItemDone));
    EXPECT_FALSE(roomEnabled());
    EXPECT_FALSE(stage2->isInputEnabled());
    expectBackIgnored("after done, while the son jumps");
    advance(2.4);
    EXPECT_EQ(jumps, 3) << "one son jumping, three times";
    EXPECT_EQ(overlays("StageFailLayer"), 1u);

    stage2->showStageClear();  // and no clear after the failure
    advance(1.0);
    EXPECT_EQ(overlays("StageClearLayer"), 0u);
    EXPECT_EQ(overlays("StageFailLayer"), 1u);
    EXPECT_EQ(settingsWrites, 0);
}

}  // namespace
