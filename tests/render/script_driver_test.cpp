#include <gtest/gtest.h>

#include <sstream>

#include "EngineFixture.h"
#include "ScriptDriver.h"
#include "engine/Sprite.h"

namespace {

// Writes down what the script does, frame by frame.
class RecordingActions : public ScriptActions {
public:
    void pointer(WindowEvent::Kind kind, pine::Vec2 at) override {
        const char* name = kind == WindowEvent::Kind::PointerDown ? "down" : kind == WindowEvent::Kind::PointerUp ? "up" : "move";
        // Coordinates are cut to whole numbers, which keeps the expected texts short.
        log.push_back(std::string(name) + " " + std::to_string(int(at.x)) + " " + std::to_string(int(at.y)));
    }
    void backKey() override { log.push_back("back"); }
    bool answerDialog(bool ok) override {
        // Logs the attempt even when no dialog is open; the returned value is what tells the
        // driver that the line failed.
        log.push_back(ok ? "dialog ok" : "dialog cancel");
        return dialogOpen;
    }
    void native(const HostCommand& command) override { log.push_back("native " + std::to_string(command.kind)); }
    void dump() override { log.push_back("dump"); }
    bool screenshot(const std::string& file, std::string* error) override {
        log.push_back("screenshot " + file);
        // The one file name that fails, so a test can choose an error from within its script.
        if (file == "bad.png") *error = "cannot write bad.png";
        return file != "bad.png";
    }
    std::vector<std::string> log;
    bool dialogOpen = true;
};

std::vector<ScriptLine> parse(const std::string& text) {
    std::istringstream in(text);
    // std::get throws if the script didn't parse, which fails the test at once.
    return std::get<std::vector<ScriptLine>>(parseScript(in));
}

class ScriptDriverTest : public EngineFixture {
protected:
    // Runs the script to its end, a frame at a time, marking each frame in the log.
    bool play(const std::string& text, ScriptError* error) {
        ScriptDriver driver(parse(text), actions);
        // The limit of 1000 frames keeps a script that never finishes from hanging the test.
        for (int frame = 0; frame < 1000 && !driver.finished(); ++frame) {
            if (!driver.beforeFrame(error)) return false;
            director()->stepFrame();
            // Written before afterDraw, so what that call does appears after the bar of the frame
            // it belongs to.
            actions.log.push_back("|");
            if (!driver.afterDraw(error)) return false;
        }
        return true;
    }
    RecordingActions actions;
};

TEST_F(ScriptDriverTest, LinesKeepTheSimulatorsTiming) {
    ScriptError error;
    ASSERT_TRUE(play("wait 0.05\ntap 10 20\nback\ndrag 0 0 30 0 0.05\ndump\nscreenshot a.png\ndialog ok\n", &error))
        << error.message;
    // 0.05 s makes three frames here, so the drag over 30 points moves 10 at a time. The last move
    // comes before the third bar and the release after it. The dump runs before its frame is
    // drawn, but the screenshot has to wait until after.
    EXPECT_EQ(actions.log, (std::vector<std::string>{
                               "|", "|", "|",                          // three frames of waiting
                               "down 10 20", "|", "up 10 20", "back",  // a tap: down and up one frame apart
                               "down 0 0", "|", "move 10 0", "|", "move 20 0", "|", "move 30 0", "up 30 0",
                               "dump", "|", "screenshot a.png",        // of the frame drawn after the line
                               "dialog ok", "|"}));
}

TEST_F(ScriptDriverTest, SettleLetsFramesPassOnlyWhileSomethingWaitsForTheMainThread) {
    ScriptError error;
    ASSERT_TRUE(play("settle\ndump\n", &error)) << error.message;
    EXPECT_EQ(actions.log, (std::vector<std::string>{"dump", "|"})) << "nothing waits: no frame";

    // Two posts, the second made by the first: two frames.
    pine::MainThreadQueue* queue = director()->getMainThreadQueue();
    // The inner post is made while the queue is being run and waits for the next frame. A settle
    // that checked only once would let the dump through a frame too early.
    queue->post([queue] { queue->post([] {}); });
    actions.log.clear();
    ASSERT_TRUE(play("settle\ndump\n", &error)) << error.message;
    EXPECT_EQ(actions.log, (std::vector<std::string>{"|", "|", "dump", "|"}));
}

TEST_F(ScriptDriverTest, ImagePointsAreTheMiddleOfTheTopmostVisibleNodeShowingThem) {
    pine::Scene* scene = runEmptyScene();
    // Two sprites show the same image. The one at 300 is added later and so lies on top.
    for (float x : {100.0f, 300.0f}) {
        pine::Sprite* sprite = pine::Sprite::create("images/progress_img.png");
        ASSERT_NE(sprite, nullptr);
        sprite->setPosition(x, 500);
        scene->addChild(sprite);
    }
    ScriptError error;
    ASSERT_TRUE(play("tap @images/progress_img.png\n", &error)) << error.message;
    EXPECT_EQ(actions.log.front(), "down 300 500");
    // Hides the sprite at 300, the last child, so the search has to fall back to the one at 100.
    scene->getChildren().back()->setVisible(false);
    actions.log.clear();
    ASSERT_TRUE(play("tap @images/progress_img.png\n", &error)) << error.message;
    EXPECT_EQ(actions.log.front(), "down 100 500");
}

TEST_F(ScriptDriverTest, ALineThatCannotBeCarriedOutStopsAtItsNumber) {
    runEmptyScene();
    struct Case {
        const char* script;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"wait 0\n\ntap @images/nothing.png\n", 3, "no visible node shows images/nothing.png"},
        {"dialog cancel\n", 1, "no host dialog is open"},
        {"# shot\nscreenshot bad.png\n", 2, "cannot write bad.png"},
    };
    // Makes the recorder refuse answers, as a host with no dialog open would.
    actions.dialogOpen = false;
    for (const Case& c : cases) {
        // A new error for each case, so a message left by the one before can't pass for this
        // one's.
        ScriptError error;
        EXPECT_FALSE(play(c.script, &error)) << c.script;
        EXPECT_EQ(error.line, c.line) << c.script;
        EXPECT_EQ(error.message, c.message) << c.script;
    }
}

}  // namespace
