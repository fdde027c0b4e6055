// The environment's door to the host: dialogs and their listeners, the cached
// identifiers, the spinner and the back key on every screen identifier.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "common/KZBaseLayer.h"
#include "env/KZEnvironment.h"
#include "app/KZNatives.h"
#include "app/KZSceneRouter.h"
#include "engine/Scene.h"

namespace {

// Each answer becomes a string such as "cancel 7", so one vector comparison checks kind, tag and
// order together.
struct RecordingListener : KZEnvironmentAlertDelegate {
    std::vector<std::string> results;
    void onKZEnvironmentAlertDone(int tag) override { results.push_back("done " + std::to_string(tag)); }
    void onKZEnvironmentAlertCancel(int tag) override { results.push_back("cancel " + std::to_string(tag)); }
};

// A screen with buttons, standing in for the main and stage-select layers.
class ButtonScreen : public KZBaseLayer {
public:
    static ButtonScreen* create() { return pine::makeNode<ButtonScreen>(); }
    void buttonEnable() override { ++enables; }
    void buttonDisable() override { ++disables; }
    int enables = 0;
    int disables = 0;
};

// The environment is reached through a static accessor and would carry its state from one test
// into the next, so the run state is reset both before and after each test.
class BridgeTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        KZRunState::get().reset();
        // The signature has to fit the arguments: none for the exit, four strings and an int for
        // the dialog. Methods that a test needs to be missing are deliberately not registered
        // here.
        for (const char* m : {"JniAppExit", "JniShowAlertDialog"}) {
            std::string sig = std::string(m) == "JniAppExit"
                                  ? "()V"
                                  : "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V";
            host->registerMethod(m, sig, [](const auto&) { return pine::JavaValue(std::monostate{}); });
        }
    }
    void TearDown() override {
        KZRunState::get().reset();
        EngineFixture::TearDown();
    }
    KZEnvironment* env() { return KZEnvironment::getInstance(); }

    // Runs a scene whose layer, with `tag`, has buttons.
    ButtonScreen* runButtonScreen(int tag) {
        // The environment finds the layer by its tag, so the tag given here decides whether a
        // spinner can appear on it.
        auto* scene = pine::Scene::create();
        auto* layer = ButtonScreen::create();
        scene->addChild(layer, 0, tag);
        director()->runWithScene(scene);
        return layer;
    }
    size_t spinners(pine::Node* layer) {
        size_t n = 0;
        // Counting is needed because getChildByTag returns a single node and could not tell one
        // spinner from two.
        for (pine::Node* child : layer->getChildren()) n += child->getTag() == 900001;
        return n;
    }
};

TEST_F(BridgeTest, DialogAnswersGoToTheListenerOfTheNewestDialog) {
    RecordingListener first, second;
    env()->showAlertView("", "one", "ok", "", 0, &first);
    env()->showAlertView("", "two", "ok", "cancel", 7, &second);
    // Tag 0 belongs to the first dialog, yet its answer reaches the second listener: the newest
    // dialog decides, not the tag.
    KZNatives::alertDialogDone(0);
    KZNatives::alertDialogCancel(7);
    EXPECT_TRUE(first.results.empty());
    EXPECT_EQ(second.results, (std::vector<std::string>{"done 0", "cancel 7"}));
    EXPECT_EQ(hostCalls, (std::vector<std::string>{"JniShowAlertDialog", "JniShowAlertDialog"}));
}

TEST_F(BridgeTest, ANullListenerTakesOverAndDropsTheAnswer) {
    RecordingListener listener;
    env()->showAlertView("", "one", "ok", "", 0, &listener);
    // Both dialogs carry tag 0, so if the earlier listener were kept it would wrongly receive the
    // answer.
    env()->showAlertView("", "coins", "ok", "", 0, nullptr);
    KZNatives::alertDialogDone(0);
    EXPECT_TRUE(listener.results.empty());
    EXPECT_EQ(env()->currentAlertListener(), nullptr);
}

TEST_F(BridgeTest, AnAnswerAfterItsListenerDiedReachesNothing) {
    auto listener = std::make_unique<RecordingListener>();
    env()->showAlertView("", "review?", "ok", "cancel", 0, listener.get());
    // The listener dies while its dialog is still open, and its death has to clear the pointer the
    // environment holds.
    listener.reset();
    EXPECT_EQ(env()->currentAlertListener(), nullptr);
    KZNatives::alertDialogDone(0);  // under ASan a dangling call would be caught here
    KZNatives::alertDialogCancel(0);
}

TEST_F(BridgeTest, ADyingListenerThatIsNotCurrentLeavesTheCurrentOne) {
    // Declared outside the block so that it outlives the older listener, whose death must clear
    // the environment's pointer only if that pointer is its own.
    RecordingListener current;
    {
        RecordingListener old;
        env()->showAlertView("", "old", "ok", "", 0, &old);
        env()->showAlertView("", "new", "ok", "", 1, &current);
    }
    KZNatives::alertDialogDone(1);
    EXPECT_EQ(current.results, (std::vector<std::string>{"done 1"}));
}

TEST_F(BridgeTest, AnEmptyMemberIdentifierIsAskedAgain) {
    // The first call gets "" and keeps nothing, the second gets and caches "member-7", and the
    // third is served from the cache. So "other" is never handed out and the host is asked twice.
    std::vector<std::string> answers{"", "member-7", "other"};
    size_t asked = 0;
    host->registerMethod("JniGetMemberID", "()Ljava/lang/String;",
                         [&](const auto&) { return pine::JavaValue(answers[asked++]); });
    EXPECT_EQ(env()->getMemberID(), "");
    EXPECT_EQ(env()->getMemberID(), "member-7");
    EXPECT_EQ(env()->getMemberID(), "member-7");
    EXPECT_EQ(asked, 2u);
}

TEST_F(BridgeTest, AMissingHostMethodGivesTheCacheAndFalse) {
    EXPECT_EQ(env()->getVersion(), "");
    EXPECT_EQ(env()->getPackageName(), "");
    EXPECT_FALSE(env()->JniAndroidInit());
}

TEST_F(BridgeTest, BackKeyOnEveryScreenIdentifier) {
    struct Case {
        int screen;
        bool exits;
    };
    for (Case c : {Case{1001, true}, Case{5002, false}, Case{123123, false}, Case{5001, false}, Case{42, false}}) {
        // Without this, the exit logged for 1001 would still be the last call when the next case
        // is checked.
        hostCalls.clear();
        env()->setCurSceneScreen(c.screen);
        KZNatives::onBackPressed();
        // The emptiness test comes first because back() on an empty vector is undefined.
        EXPECT_EQ(!hostCalls.empty() && hostCalls.back() == "JniAppExit", c.exits) << c.screen;
        EXPECT_EQ(env()->getCurSceneScreen(), c.screen);
    }
}

TEST_F(BridgeTest, BackKeyOnAStageLeavesForStageSelect) {
    director()->runWithScene(KZSceneRouter::createStageScene(1));
    pine::Scene* stage = scene();
    ASSERT_EQ(env()->getCurSceneScreen(), 3001);
    KZNatives::onBackPressed();
    // The new scene takes over in a frame, not inside the key call.
    frames(1);
    EXPECT_NE(scene(), stage);
    EXPECT_EQ(scene()->className(), "StageScene");
    EXPECT_EQ(env()->getCurSceneScreen(), 2001);
}

TEST_F(BridgeTest, SpinnerAppearsOnTheMainAndStageSelectScreensOnly) {
    struct Case {
        int screen;
        int layerTag;
        bool shows;
        bool disables;
    };
    // Screen and layer tag have to fit together: 1001 with a layer tagged 2001 shows nothing.
    // Screen 2002 uses the layer tagged 2001 and gets a spinner, but its buttons stay enabled, so
    // hideProgress must not count an enable either.
    for (Case c : {Case{1001, 1001, true, true}, Case{2001, 2001, true, true}, Case{2002, 2001, true, false},
                   Case{3001, 3001, false, false}, Case{123123, 1001, false, false},
                   Case{1001, 2001, false, false}}) {
        ButtonScreen* layer = runButtonScreen(c.layerTag);
        env()->setCurSceneScreen(c.screen);
        env()->showProgress();
        EXPECT_EQ(spinners(layer), c.shows ? 1u : 0u) << c.screen << "/" << c.layerTag;
        EXPECT_EQ(layer->disables, c.disables ? 1 : 0) << c.screen;
        env()->hideProgress();
        EXPECT_EQ(spinners(layer), 0u);
        EXPECT_EQ(layer->enables, c.disables ? 1 : 0) << c.screen;
        // Each case runs its own first scene, so the director is made anew. The resource root
        // belongs to the director's files and has to be set again afterwards.
        pine::Director::destroyInstance();
        director()->files().setResourceRoot(QUINDLE_TEST_ASSET_DIR);
    }
}

TEST_F(BridgeTest, TheSpinnerTurnsAndASecondCallAddsASecond) {
    ButtonScreen* layer = runButtonScreen(1001);
    env()->setCurSceneScreen(1001);
    env()->showProgress();
    // The environment does not look for a spinner that is already there, so every showProgress
    // adds a node.
    env()->showProgress();
    EXPECT_EQ(spinners(layer), 2u);
    pine::Node* spinner = layer->getChildByTag(900001);
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->getPosition(), pine::Vec2(360, 640));
    advance(0.5);
    // At a steady turn, 130 degrees in half a second is 260 a second; the tolerance of 1 allows
    // for frame steps.
    EXPECT_NEAR(spinner->getRotation(), 130, 1);
}

}  // namespace
