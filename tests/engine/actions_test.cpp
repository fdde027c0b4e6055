/*
 * Runs the engine's actions frame by frame at 60 frames a second and compares the node with values
 * worked out by hand. The fixture puts one node into a running scene; a test starts actions on it,
 * advances with frames() and reads the pose or the frame numbers noted by callbacks. Values on the
 * way are compared with a tolerance, end values mostly exactly. Later tests cover removal during a
 * sequence, repeats over thousands of frames, blinking and picture changes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Actions.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

using pine::Action;
using pine::CallFunc;
using pine::Delay;
using pine::Node;
using pine::Sequence;
using pine::Vec2;

namespace {

// The expected frame numbers below are seconds times 60: 0.3 s is frame 18.
constexpr double kFrame = 1.0 / 60;

// Everything an action can change on a node.
struct Pose {
    Vec2 position{};
    float rotation = 0;
    float scaleX = 1, scaleY = 1;
    uint8_t opacity = 255;
    float rotationX3D = 0;
};

// Writes the whole pose, so nothing is left over from the case before.
void apply(Node* node, const Pose& p) {
    node->setPosition(p.position);
    node->setRotation(p.rotation);
    node->setScale(p.scaleX, p.scaleY);
    node->setOpacity(p.opacity);
    node->setRotationX3D(p.rotationX3D);
}

// Angles are compared on the circle: 370 and 10 point the same way.
float angleGap(float a, float b) {
    // 350 and 10 differ by 340, and the smaller way round is 20. -90 and 270 differ by 360, which
    // fmod turns into 0; a turn that went the short way down ends on such a negative angle.
    float gap = std::fmod(std::fabs(a - b), 360.0f);
    return std::fmin(gap, 360 - gap);
}

void expectPose(const Node* node, const Pose& p, float tolerance) {
    EXPECT_NEAR(node->getPositionX(), p.position.x, tolerance);
    EXPECT_NEAR(node->getPositionY(), p.position.y, tolerance);
    EXPECT_NEAR(angleGap(node->getRotation(), p.rotation), 0, tolerance) << node->getRotation();
    EXPECT_NEAR(node->getScaleX(), p.scaleX, tolerance);
    EXPECT_NEAR(node->getScaleY(), p.scaleY, tolerance);
    EXPECT_EQ(node->getOpacity(), p.opacity);
    // Compared as a plain number, not on the circle: a full turn has to read 360, and a node that
    // had not turned must not pass for it.
    EXPECT_NEAR(node->getRotationX3D(), p.rotationX3D, tolerance);
}

// End points are compared exactly: stages place things where the animation stops.
void expectExactPose(const Node* node, const Pose& p) {
    EXPECT_EQ(node->getPositionX(), p.position.x);
    EXPECT_EQ(node->getPositionY(), p.position.y);
    EXPECT_EQ(angleGap(node->getRotation(), p.rotation), 0) << node->getRotation();
    EXPECT_EQ(node->getScaleX(), p.scaleX);
    EXPECT_EQ(node->getScaleY(), p.scaleY);
    EXPECT_EQ(node->getOpacity(), p.opacity);
    EXPECT_EQ(node->getRotationX3D(), p.rotationX3D);
}

// Rounds, because a float duration can fall just short of a whole frame: 0.7f / kFrame is about
// 41.9999993, and cutting it off would give 41 for 42. A duration between frames goes to the
// nearest one, 0.08 s or 4.8 frames to 5.
int framesFor(double seconds) { return static_cast<int>(std::lround(seconds / kFrame)); }

}  // namespace

class ActionsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The scene has to run before the node joins it, since actions on a node outside the
        // running scene do not advance.
        runEmptyScene();
        node = Node::create();
        scene()->addChild(node);
    }

    int frameNow() const { return static_cast<int>(pine::Director::getInstance()->getFrameCount()); }
    // A call-back that writes down the frame it ran in.
    CallFunc* mark(std::vector<int>& into) {
        // The vector is captured by reference and must outlive the action. The tests that declare
        // it inside a loop let the action finish within the same round.
        return CallFunc::create([this, &into] { into.push_back(frameNow()); });
    }
    CallFunc* say(std::vector<std::string>& into, std::string word) {
        // The word is copied into the callback, while the list stays the caller's.
        return CallFunc::create([&into, word] { into.push_back(word); });
    }

    Node* node = nullptr;
};

// --- sequence timing

TEST_F(ActionsTest, InstantStepFiresInTheFrameItsTimeIsReached) {
    struct Case {
        float delay;
        int expectedFrame;
    };
    // The expected frame is the delay times 60, rounded up: 0.07 s is 4.2 frames and fires in
    // frame 5. 0.3f is slightly more than 0.3 and must still fire in frame 18, not 19, so a tiny
    // excess may not cost a frame. A delay of 0 fires in the first frame.
    const Case cases[] = {{0.3f, 18}, {0.1f, 6}, {0.05f, 3}, {0.15f, 9}, {0.2f, 12}, {0.25f, 15},
                          {0.35f, 21}, {0.5f, 30}, {0.7f, 42}, {0.8f, 48}, {1.0f, 60}, {2.0f, 120},
                          {0.01f, 1}, {0.02f, 2}, {0.07f, 5}, {0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "delay " << c.delay);
        std::vector<int> fired;
        int start = frameNow();
        node->runAction(Sequence::create({Delay::create(c.delay), mark(fired)}));
        // Stops one frame short, so that firing too early is told apart from firing on time.
        frames(c.expectedFrame - 1);
        EXPECT_TRUE(fired.empty());
        frames(1);
        ASSERT_EQ(fired.size(), 1u);
        EXPECT_EQ(fired[0] - start, c.expectedFrame);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionsTest, LongSequenceKeepsEveryStepOnItsFrame) {
    // The eye of the blinking mother: show/hide steps between waits, 2.5 s in all.
    std::vector<int> fired;
    // The running sums are 1.0, 1.15, 1.3, 1.5, 2.2, 2.4 and 2.5 s, which are frames 60, 69, 78,
    // 90, 132, 144 and 150. What is left over of a frame has to carry into the next wait, or the
    // later marks would drift.
    const float waits[] = {1.0f, 0.15f, 0.15f, 0.2f, 0.7f, 0.2f, 0.1f};
    std::vector<Action*> steps;
    for (float w : waits) {
        steps.push_back(Delay::create(w));
        steps.push_back(mark(fired));
    }
    node->runAction(Sequence::create(steps));
    frames(200);
    // These are raw frame counts with no start subtracted, so they hold only while the count is 0
    // when the sequence starts.
    EXPECT_EQ(fired, (std::vector<int>{60, 69, 78, 90, 132, 144, 150}));
}

TEST_F(ActionsTest, StepsThatFallInOneFrameFireInOrder) {
    std::vector<std::string> said;
    std::vector<int> when;
    // The first three words and the zero delay take no time and fall in frame 1. The waits then
    // add up to 0.29, 0.294 and 0.298 s, or 17.4, 17.64 and 17.88 frames, so d to g share frame
    // 18.
    node->runAction(Sequence::create({say(said, "a"), say(said, "b"), Delay::create(0), say(said, "c"),
                                      Delay::create(0.29f), say(said, "d"), say(said, "e"),
                                      Delay::create(0.004f), say(said, "f"), Delay::create(0.004f),
                                      say(said, "g"), mark(when)}));
    frames(1);
    EXPECT_EQ(said, (std::vector<std::string>{"a", "b", "c"}));
    frames(16);
    // Frame 17 ends at about 0.283 s, just before the first wait is over.
    EXPECT_EQ(said.size(), 3u);
    frames(1);
    EXPECT_EQ(said, (std::vector<std::string>{"a", "b", "c", "d", "e", "f", "g"}));
    EXPECT_EQ(when, (std::vector<int>{18}));
}

TEST_F(ActionsTest, SequenceRunsEachStepFromWhereThePreviousLeftIt) {
    node->setPosition(100, 100);
    node->runAction(Sequence::create({pine::MoveBy::create(0.5f, {100, 0}), pine::MoveTo::create(0.5f, {200, 300}),
                                      pine::MoveBy::create(0.5f, {-50, -50})}));
    // Where one step hands over to the next, the next has just begun.
    frames(30);
    // The MoveTo has to take its start from (200, 100), where the MoveBy ended. Had it read the
    // position when the sequence was started, it would set out from x = 100.
    EXPECT_NEAR(node->getPositionX(), 200, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 100, 1e-3);
    frames(15);
    EXPECT_NEAR(node->getPositionY(), 200, 1e-3);
    frames(15);
    EXPECT_NEAR(node->getPositionX(), 200, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 300, 1e-3);
    frames(30);
    // The last step is relative: (200, 300) plus (-50, -50).
    EXPECT_EQ(node->getPosition(), Vec2(150, 250));
}

TEST_F(ActionsTest, ActionStartedInACallbackStartsCountingNextFrame) {
    std::vector<int> fired;
    // The callback runs in frame 18. Actions started there must not get a share of that frame, so
    // x is still 0 after it and 1 after frame 19, a sixtieth of 60. The inner delay of 6 frames
    // ends in frame 24.
    node->runAction(Sequence::create({Delay::create(0.3f), CallFunc::create([&] {
                                          node->runAction(Sequence::create({Delay::create(0.1f), mark(fired)}));
                                          node->runAction(pine::MoveBy::create(1.0f, {60, 0}));
                                      })}));
    frames(18);
    EXPECT_EQ(node->getPositionX(), 0);
    frames(1);
    EXPECT_NEAR(node->getPositionX(), 1, 1e-3);
    frames(5);
    EXPECT_EQ(fired, (std::vector<int>{24}));
    // The move started in frame 18 ends in frame 78, and these frames run on to 84 to show that it
    // does not overshoot.
    frames(60);
    EXPECT_EQ(node->getPositionX(), 60);
}

TEST_F(ActionsTest, ActionsOnANodeOutsideTheSceneWaitForItToEnter) {
    // Held here because no parent keeps the node alive during the thirty frames it waits.
    pine::RefPtr<Node> waiting(Node::create());
    waiting->runAction(pine::MoveBy::create(0.5f, {30, 0}));
    frames(30);
    EXPECT_EQ(waiting->getPositionX(), 0);
    EXPECT_EQ(waiting->getNumberOfRunningActions(), 1u);
    scene()->addChild(waiting.get());
    frames(15);
    // Half a second has already passed outside the scene, yet the move is just halfway after 15
    // frames: its clock began on entering.
    EXPECT_NEAR(waiting->getPositionX(), 15, 1e-3);
    frames(15);
    EXPECT_EQ(waiting->getPositionX(), 30);
}

// --- several actions on one node

TEST_F(ActionsTest, TwoActionsOnOneNodeRunTogether) {
    node->setPosition(100, 100);
    node->runAction(pine::MoveBy::create(1.0f, {60, 0}));
    node->runAction(pine::RotateBy::create(0.5f, 90));
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 130, 1e-3);
    EXPECT_EQ(node->getRotation(), 90);
    // The turn ends at 0.5 s and leaves the list, while the move is halfway and goes on.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frames(30);
    EXPECT_EQ(node->getPosition(), Vec2(160, 100));
}

TEST_F(ActionsTest, MovesOnOneNodeAddUp) {
    struct Case {
        const char* name;
        std::function<void(Node*)> run;
        Vec2 atHalf;
        Vec2 atEnd;
    };
    // Every case starts at (100, 200). A move has to add its own share of the change and keep what
    // others did to the position; if it wrote an absolute position, the last one to run would win.
    // In the MoveTo case x is halfway from 100 to 400, and y is 200 plus the 30 of the bob.
    const Case cases[] = {
        {"two MoveBys",
         [](Node* n) {
             n->runAction(pine::MoveBy::create(1.0f, {100, 0}));
             n->runAction(pine::MoveBy::create(1.0f, {0, -40}));
         },
         {150, 180}, {200, 160}},
        {"MoveBys of different lengths",
         [](Node* n) {
             n->runAction(pine::MoveBy::create(1.0f, {100, 0}));
             n->runAction(pine::MoveBy::create(0.5f, {0, 50}));
         },
         {150, 250}, {200, 250}},
        // The fleeing ghost: a long MoveTo with a bobbing MoveBy on top.
        {"MoveTo with a MoveBy",
         [](Node* n) {
             n->runAction(pine::MoveTo::create(1.0f, {400, 200}));
             n->runAction(pine::Sequence::create({pine::MoveBy::create(0.5f, {0, 30}),
                                                  pine::MoveBy::create(0.5f, {0, -30})}));
         },
         {250, 230}, {400, 200}},
        {"move and jump",
         [](Node* n) {
             n->runAction(pine::MoveBy::create(1.0f, {100, 0}));
             n->runAction(pine::JumpBy::create(1.0f, {0, 0}, 40, 1));
         },
         {150, 240}, {200, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The position is set after the old actions are stopped, so none of them can shift the new
        // start.
        node->stopAllActions();
        node->setPosition(100, 200);
        c.run(node);
        frames(30);
        EXPECT_NEAR(node->getPositionX(), c.atHalf.x, 1e-3);
        EXPECT_NEAR(node->getPositionY(), c.atHalf.y, 1e-3);
        frames(30);
        EXPECT_EQ(node->getPosition(), c.atEnd);
    }
}

// --- removal inside a sequence

TEST_F(ActionsTest, CallbackAfterRemoveSelfStillRunsAndOtherActionsStop) {
    // The stage banner: slide, remove itself, then start the game.
    pine::RefPtr<Node> banner(Node::create());
    scene()->addChild(banner.get());
    std::vector<int> started;
    Node* seenByCallback = nullptr;
    // The slide and the wait take 0.4 s, so the removal and both callbacks fall in frame 24.
    // Removing the node ends its other actions, but the sequence that asked for the removal must
    // still run its remaining steps.
    banner->runAction(Sequence::create({pine::MoveBy::create(0.3f, {-300, 0}), Delay::create(0.1f),
                                        pine::RemoveSelf::create(),
                                        pine::CallFuncN::create([&](Node* n) { seenByCallback = n; }),
                                        mark(started)}));
    // Lasts far longer than the banner, so it is still turning when the removal has to stop it.
    banner->runAction(pine::RotateBy::create(10.0f, 600));
    frames(23);
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(banner->getParent(), scene());
    frames(1);
    EXPECT_EQ(started, (std::vector<int>{24}));
    EXPECT_EQ(seenByCallback, banner.get());
    EXPECT_EQ(banner->getParent(), nullptr);
    EXPECT_EQ(banner->getNumberOfRunningActions(), 0u);
    float rotation = banner->getRotation();
    frames(30);
    EXPECT_EQ(banner->getRotation(), rotation);
    EXPECT_EQ(started.size(), 1u);
}

TEST_F(ActionsTest, RemovedNodeThatNobodyHoldsSurvivesItsLastCallback) {
    bool called = false;
    Node* doomed = Node::create();
    scene()->addChild(doomed);
    frames(1);  // only the scene holds it now
    // The removal drops the scene's hold on the node in the middle of its own sequence. The engine
    // must keep the node alive until the sequence is over, since the callback reads its parent and
    // moves it.
    doomed->runAction(Sequence::create({pine::RemoveSelf::create(), pine::CallFuncN::create([&](Node* n) {
                                            called = true;
                                            EXPECT_EQ(n->getParent(), nullptr);
                                            n->setPosition(1, 1);
                                        })}));
    frames(1);
    EXPECT_TRUE(called);
    // The one child left is the fixture's own node.
    EXPECT_EQ(scene()->getChildrenCount(), 1u);
    // Runs on after the node is gone, so that an action still pointing at it would be stepped
    // here.
    frames(2);
}

// --- end points

struct EndPointCase {
    const char* name;
    Pose start;
    // A maker, not a finished action, so the action is created after the last case was stopped and
    // its pose set.
    std::function<Action*()> make;
    float duration;
    float probe;  // fraction of the course where `atProbe` is checked
    // Fields that a case leaves out keep the defaults of Pose and are compared too, so an action
    // that touches anything else fails.
    Pose atProbe;
    Pose atEnd;
};

TEST_F(ActionsTest, IntervalActionsPassTheirMidpointAndStopExactlyOnTheirEnd) {
    // The first point is the end, the other two are the control points. Halfway along, the curve
    // is (start + 3 * first control + 3 * second control + end) / 8, so x is (510 + 1230 + 1170 +
    // 380) / 8 = 411.25.
    const pine::BezierConfig talisman{{380, 500}, {410, 930}, {390, 830}};
    // For BezierBy the points are offsets from the start: halfway x is 360 + (300 + 210 - 50) / 8
    // = 417.5.
    const pine::BezierConfig phoneFall{{-50, -300}, {100, -100}, {70, -200}};
    // Easing bends the time: at half time EaseIn with rate 2 has gone 0.5 squared, a quarter, and
    // EaseOut the square root of 0.5, about 0.707. Four hops in 2 s take 0.5 s each, so a probe at
    // 0.125 of the course is the top of the first hop. RotateTo takes the shorter way, so towards
    // 270 it passes -45. Opacity is rounded: a quarter of 255 is 63.75 and gives 64.
    const EndPointCase cases[] = {
        {"MoveTo", {.position = {100, 100}}, [] { return pine::MoveTo::create(1, {300, 400}); }, 1, 0.5f,
         {.position = {200, 250}}, {.position = {300, 400}}},
        {"MoveTo with fractions", {.position = {10.25f, -3.5f}},
         [] { return pine::MoveTo::create(0.5f, {-120.75f, 640.5f}); }, 0.5f, 0.5f,
         {.position = {-55.25f, 318.5f}}, {.position = {-120.75f, 640.5f}}},
        {"MoveBy", {.position = {510, 1030}}, [] { return pine::MoveBy::create(1, {-130, -530}); }, 1, 0.5f,
         {.position = {445, 765}}, {.position = {380, 500}}},
        {"BezierTo", {.position = {510, 1030}}, [=] { return pine::BezierTo::create(1, talisman); }, 1, 0.5f,
         {.position = {411.25f, 851.25f}}, {.position = {380, 500}}},
        {"BezierBy", {.position = {360, 609}}, [=] { return pine::BezierBy::create(1, phoneFall); }, 1, 0.5f,
         {.position = {417.5f, 459}}, {.position = {310, 309}}},
        {"BezierTo eased in", {.position = {510, 1030}},
         [=] { return pine::EaseIn::create(pine::BezierTo::create(1, talisman), 2); }, 1, 0.5f,
         {.position = {448.90625f, 951.40625f}}, {.position = {380, 500}}},
        {"JumpBy in place", {.position = {200, 300}}, [] { return pine::JumpBy::create(0.5f, {0, 0}, 50, 1); },
         0.5f, 0.5f, {.position = {200, 350}}, {.position = {200, 300}}},
        {"JumpBy with a move", {.position = {100, 100}},
         [] { return pine::JumpBy::create(1, {100, -20}, 30, 1); }, 1, 0.5f, {.position = {150, 120}},
         {.position = {200, 80}}},
        {"JumpTo, top of the first of four hops", {.position = {400, 500}},
         [] { return pine::JumpTo::create(2, {-40, 500}, 90, 4); }, 2, 0.125f, {.position = {345, 590}},
         {.position = {-40, 500}}},
        {"JumpTo, between two hops", {.position = {400, 500}},
         [] { return pine::JumpTo::create(2, {-40, 500}, 90, 4); }, 2, 0.5f, {.position = {180, 500}},
         {.position = {-40, 500}}},
        {"RotateTo", {}, [] { return pine::RotateTo::create(1, 90); }, 1, 0.5f, {.rotation = 45},
         {.rotation = 90}},
        {"RotateTo the short way down", {}, [] { return pine::RotateTo::create(1, 270); }, 1, 0.5f,
         {.rotation = -45}, {.rotation = 270}},
        {"RotateTo the short way across zero", {.rotation = 350}, [] { return pine::RotateTo::create(1, 10); },
         1, 0.5f, {.rotation = 0}, {.rotation = 10}},
        {"RotateTo a small shake", {.rotation = -3}, [] { return pine::RotateTo::create(0.08f, 3); }, 0.08f,
         0.625f, {.rotation = 0.75f}, {.rotation = 3}},
        {"RotateBy", {.rotation = 30}, [] { return pine::RotateBy::create(1, 260); }, 1, 0.5f,
         {.rotation = 160}, {.rotation = 290}},
        {"RotateBy backwards", {}, [] { return pine::RotateBy::create(2, -45); }, 2, 0.5f,
         {.rotation = -22.5f}, {.rotation = -45}},
        {"RotateX3DBy", {}, [] { return pine::RotateX3DBy::create(1, 360); }, 1, 0.25f,
         {.rotationX3D = 90}, {.rotationX3D = 360}},
        {"ScaleTo", {}, [] { return pine::ScaleTo::create(0.2f, 4); }, 0.2f, 0.5f,
         {.scaleX = 2.5f, .scaleY = 2.5f}, {.scaleX = 4, .scaleY = 4}},
        {"ScaleTo on two axes", {.scaleX = 2, .scaleY = 2}, [] { return pine::ScaleTo::create(1, 1, 0.5f); }, 1,
         0.5f, {.scaleX = 1.5f, .scaleY = 1.25f}, {.scaleX = 1, .scaleY = 0.5f}},
        {"ScaleBy", {.scaleX = 1.5f, .scaleY = 1.5f}, [] { return pine::ScaleBy::create(1, 2); }, 1, 0.5f,
         {.scaleX = 2.25f, .scaleY = 2.25f}, {.scaleX = 3, .scaleY = 3}},
        {"FadeIn", {.opacity = 0}, [] { return pine::FadeIn::create(1); }, 1, 0.25f, {.opacity = 64},
         {.opacity = 255}},
        {"FadeOut", {}, [] { return pine::FadeOut::create(0.5f); }, 0.5f, 0.2f, {.opacity = 204},
         {.opacity = 0}},
        {"FadeTo", {.opacity = 0}, [] { return pine::FadeTo::create(0.5f, 140); }, 0.5f, 0.5f,
         {.opacity = 70}, {.opacity = 140}},
        {"EaseIn rate 2", {}, [] { return pine::EaseIn::create(pine::MoveBy::create(1, {100, 0}), 2); }, 1,
         0.5f, {.position = {25, 0}}, {.position = {100, 0}}},
        {"EaseIn rate 3", {}, [] { return pine::EaseIn::create(pine::MoveBy::create(1, {100, 0}), 3); }, 1,
         0.5f, {.position = {12.5f, 0}}, {.position = {100, 0}}},
        {"EaseOut rate 2", {}, [] { return pine::EaseOut::create(pine::MoveBy::create(1, {100, 0}), 2); }, 1,
         0.5f, {.position = {70.710678f, 0}}, {.position = {100, 0}}},
        {"EaseOut rate 3", {}, [] { return pine::EaseOut::create(pine::MoveBy::create(1, {100, 0}), 3); }, 1,
         0.5f, {.position = {79.370053f, 0}}, {.position = {100, 0}}},
        {"EaseOut of a turn", {}, [] { return pine::EaseOut::create(pine::RotateBy::create(2, -45), 2); }, 2,
         0.5f, {.rotation = -31.819805f}, {.rotation = -45}},
        {"Spawn of a move and a scale", {.position = {100, 100}},
         [] {
             // Both parts last equally long, so at half time each is halfway.
             return pine::Spawn::create({pine::MoveTo::create(0.2f, {360, 640}), pine::ScaleTo::create(0.2f, 4)});
         },
         0.2f, 0.5f, {.position = {230, 370}, .scaleX = 2.5f, .scaleY = 2.5f},
         {.position = {360, 640}, .scaleX = 4, .scaleY = 4}},
        {"Spawn of different lengths", {.position = {400, 300}},
         [] {
             // The probe falls at 1 s, where the shorter move has ended at (200, 500) and must
             // stay there while the turn is at 0.707 of -45. The spawn lasts as long as its
             // longest part.
             return pine::Spawn::create({pine::EaseOut::create(pine::RotateBy::create(2, -45), 2),
                                         pine::EaseOut::create(pine::MoveBy::create(1, {-200, 200}), 2)});
         },
         2, 0.5f, {.position = {200, 500}, .rotation = -31.819805f}, {.position = {200, 500}, .rotation = -45}},
    };
    for (const EndPointCase& c : cases) {
        SCOPED_TRACE(c.name);
        node->stopAllActions();
        apply(node, c.start);
        Action* action = c.make();
        EXPECT_FLOAT_EQ(action->getDuration(), c.duration);
        node->runAction(action);
        int total = framesFor(c.duration);
        int probe = framesFor(c.duration * c.probe);
        // The expected pose holds for one exact moment. The small shake is probed at 0.625 of 0.08
        // s because that is 0.05 s, a whole 3 frames; half of it would be 2.4.
        ASSERT_NEAR(probe * kFrame, c.duration * c.probe, 1e-6) << "probe must fall on a frame";
        frames(probe);
        expectPose(node, c.atProbe, 1e-3f);
        // Leaves one frame to go, so that the action is seen running just before its end and
        // finished right on it.
        frames(total - probe - 1);
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u) << "ended early";
        frames(1);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << "still running after its duration";
        expectExactPose(node, c.atEnd);
        // A finished action must not touch the node again.
        frames(5);
        expectExactPose(node, c.atEnd);
    }
}

TEST_F(ActionsTest, XAxisTurnFlattensTheNodeEdgeOn) {
    node->setContentSize({100, 60});
    node->setAnchorPoint({0.5f, 0.5f});
    node->runAction(Sequence::create({pine::RotateX3DBy::create(1, 360), pine::RotateX3DBy::create(1, 360)}));
    // A turn of 360 degrees in 60 frames is at 90 after 15 frames, where the height of 60 is seen
    // edge on and the width is untouched. After 30 frames the node is upside down and has its full
    // height again.
    frames(15);
    EXPECT_NEAR(node->getBoundingBox().size.height, 0, 1e-3);
    EXPECT_NEAR(node->getBoundingBox().size.width, 100, 1e-3);
    frames(15);
    EXPECT_NEAR(node->getBoundingBox().size.height, 60, 1e-3);
    frames(90);
    // The angle adds up over both turns and is not folded back to 0.
    EXPECT_EQ(node->getRotationX3D(), 720);
    EXPECT_NEAR(node->getBoundingBox().size.height, 60, 1e-3);
}

// --- repeats

TEST_F(ActionsTest, RepeatRunsItsActionNTimes) {
    struct Case {
        const char* name;
        std::function<Action*(CallFunc*)> inner;
        unsigned times;
        float duration;
        std::vector<int> expectedFrames;
        int endFrame;
    };
    // A jump round lasts 0.8 s, or 48 frames. Its callback comes first, so it fires in frame 1 and
    // then in frames 48 and 96, where the round before ends and the next begins at once. The third
    // round ends in frame 144. An instant callback takes no time, so its four rounds share frame
    // 1.
    const Case cases[] = {
        // The son's three hopeless jumps: call, hop 0.5 s, wait 0.3 s.
        {"jump three times",
         [](CallFunc* cb) {
             return Sequence::create({cb, pine::JumpBy::create(0.5f, {0, 0}, 50, 1), Delay::create(0.3f)});
         },
         3, 2.4f, {1, 48, 96}, 144},
        {"wait then call", [](CallFunc* cb) { return Sequence::create({Delay::create(0.1f), cb}); }, 5, 0.5f,
         {6, 12, 18, 24, 30}, 30},
        {"instant call-back", [](CallFunc* cb) { return cb; }, 4, 0, {1, 1, 1, 1}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> fired;
        std::vector<int> after;
        int start = frameNow();
        auto* repeat = pine::Repeat::create(c.inner(mark(fired)), c.times);
        EXPECT_FLOAT_EQ(repeat->getDuration(), c.duration);
        // The second mark notes when the repeat hands over, which shows that it neither ends early
        // nor adds a frame.
        node->runAction(Sequence::create({repeat, mark(after)}));
        frames(200);
        // Turns frame counts into frames since the start, since the count runs on from case to
        // case.
        for (int& f : fired) f -= start;
        EXPECT_EQ(fired, c.expectedFrames);
        ASSERT_EQ(after.size(), 1u);
        EXPECT_EQ(after[0] - start, c.endFrame);
    }
}

TEST_F(ActionsTest, RepeatedTurnsAndHopsLandExactly) {
    node->setPosition(100, 100);
    node->runAction(pine::Repeat::create(pine::RotateBy::create(0.5f, 90), 3));
    node->runAction(pine::Repeat::create(pine::JumpBy::create(0.25f, {10, 0}, 20, 1), 6));
    frames(45);
    // After 0.75 s one and a half turns of 90 are done, and three hops of 10 each.
    EXPECT_NEAR(node->getRotation(), 135, 1e-3);
    EXPECT_NEAR(node->getPositionX(), 130, 1e-3);
    frames(45);
    // Compared exactly: the joins between rounds must not add up to an error.
    EXPECT_EQ(node->getRotation(), 270);
    EXPECT_EQ(node->getPosition(), Vec2(160, 100));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, RepeatForeverKeepsTimeOverManyCycles) {
    struct Case {
        const char* name;
        float period;
        bool callFirst;  // the call-back opens each round instead of closing it
    };
    // Periods that are, are not, and are shorter than whole frames.
    const Case cases[] = {{"0.5 s", 0.5f, false}, {"0.07 s", 0.07f, false}, {"0.3 s", 0.3f, false},
                          {"0.01 s", 0.01f, false}, {"0.5 s, call first", 0.5f, true},
                          {"0.07 s, call first", 0.07f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The endless action of the case before still refers to a count that no longer exists, so
        // it has to stop before another frame runs.
        node->stopAllActions();
        int count = 0;
        auto* call = CallFunc::create([&] { ++count; });
        auto* wait = Delay::create(c.period);
        node->runAction(pine::RepeatForever::create(c.callFirst ? Sequence::create({call, wait})
                                                                : Sequence::create({wait, call})));
        for (int f = 1; f <= 6000; ++f) {
            frames(1);
            // Counts the whole periods passed so far. The small addition makes up for a float
            // period slightly above its decimal value: 18 frames over 0.3f give just under 1 and
            // must count as one round. With 0.01 s several rounds fall in one frame: 1 after the
            // first frame, 3 after the second. A leading callback is one ahead, as it opens the
            // round now running.
            int expected = static_cast<int>(std::floor(f * kFrame / c.period + 1e-4)) + (c.callFirst ? 1 : 0);
            ASSERT_EQ(count, expected) << "at frame " << f;
        }
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    }
}

TEST_F(ActionsTest, RepeatForeverStopsWhenARoundRemovesTheNode) {
    pine::RefPtr<Node> held(Node::create());
    scene()->addChild(held.get());
    int calls = 0;
    held->runAction(pine::RepeatForever::create(Sequence::create(
        {CallFunc::create([&] { ++calls; }), Delay::create(0.1f), pine::RemoveSelf::create()})));
    frames(30);
    // The removal ends the first round after 0.1 s. If the repeat went on, the next round would
    // start at once and call again.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(held->getParent(), nullptr);
    EXPECT_EQ(held->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, RepeatForeverBobbingComesBackToItsStart) {
    node->setPosition(300, 500);
    node->runAction(pine::RepeatForever::create(Sequence::create(
        {pine::MoveBy::create(0.3f, {0, 30}), pine::MoveBy::create(0.6f, {0, -60}), pine::MoveBy::create(0.3f, {0, 30})})));
    // Each turning point is also where the next move begins: the frame step, a float,
    // runs a few microseconds ahead of the clock over minutes, no more.
    for (int cycle = 1; cycle <= 200; ++cycle) {
        // A cycle takes 18, 36 and 18 frames: up 30, down 60, up 30. 200 cycles are 14,400 frames,
        // or four minutes, so an error of a fraction of a unit per round would show.
        frames(18);
        ASSERT_NEAR(node->getPositionY(), 530, 1e-3) << "cycle " << cycle;
        frames(36);
        ASSERT_NEAR(node->getPositionY(), 470, 1e-3) << "cycle " << cycle;
        frames(18);
        ASSERT_NEAR(node->getPositionY(), 500, 1e-3) << "cycle " << cycle;
        ASSERT_EQ(node->getPositionX(), 300);
    }
}

TEST_F(ActionsTest, RepeatForeverSpinnerTurnsSteadily) {
    node->runAction(pine::RepeatForever::create(pine::RotateBy::create(1.0f, 260)));
    frames(30);
    EXPECT_NEAR(node->getRotation(), 130, 1e-3);
    frames(600 - 30);
    // Ten turns of 260 give 2600, since the angle is not folded. The tolerance is wider than
    // before, as the sum is twenty times larger.
    EXPECT_NEAR(node->getRotation(), 2600, 1e-2);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

// --- blink

TEST_F(ActionsTest, BlinkTogglesAndGivesBackTheNodesVisibility) {
    struct Case {
        const char* name;
        bool startVisible;
        float duration;
        int blinks;
    };
    // Five blinks in 1 s take 12 frames each, three in 0.7 s take 14, and the single one 12. The
    // hidden case shows that the node gets back the state it had, not simply a visible one.
    const Case cases[] = {{"visible, five blinks", true, 1.0f, 5},
                          {"hidden, three blinks", false, 0.7f, 3},
                          {"one blink", true, 0.2f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        node->stopAllActions();
        node->setVisible(c.startVisible);
        node->runAction(pine::Blink::create(c.duration, c.blinks));
        // Each blink turns the node over twice, the last turn being the hand-back.
        int changes = 0;
        bool was = c.startVisible;
        for (int f = 0; f < framesFor(c.duration); ++f) {
            frames(1);
            // Looks once a frame, so two turns within the same frame would go unseen; the blinks
            // here are long enough to keep them apart.
            if (node->isVisible() != was) ++changes;
            was = node->isVisible();
        }
        EXPECT_EQ(changes, 2 * c.blinks);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(node->isVisible(), c.startVisible);
    }
}

TEST_F(ActionsTest, BlinkStoppedEarlyGivesBackTheVisibility) {
    struct Case {
        const char* name;
        std::function<void(Node*, Action*)> stop;
    };
    const Case cases[] = {
        {"stopAllActions", [](Node* n, Action*) { n->stopAllActions(); }},
        {"stopAction", [](Node* n, Action* a) { n->stopAction(a); }},
        {"stopActionByTag", [](Node* n, Action*) { n->stopActionByTag(7); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        node->setVisible(true);
        // Inside a sequence, as the flicker overlay runs it.
        Action* a = node->runAction(Sequence::create({pine::Show::create(), pine::Blink::create(1.0f, 2)}));
        // The tag and the stop calls address the sequence, so stopping it has to reach the blink
        // running inside and make it give back the visibility.
        a->setTag(7);
        // Two blinks in 1 s take 30 frames each, so 5 frames are a sixth of the first one.
        frames(5);  // the first quarter of a blink is dark
        ASSERT_FALSE(node->isVisible());
        c.stop(node, a);
        EXPECT_TRUE(node->isVisible());
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionsTest, HideAfterABlinkHasTheLastWord) {
    node->setVisible(false);
    // Show comes first, so the state that the blink gives back is visible, not the hidden one the
    // node began with. Blink and Hide both act in frame 42, and the order of the steps decides
    // that the node ends hidden.
    node->runAction(Sequence::create({pine::Show::create(), pine::Blink::create(0.7f, 3), pine::Hide::create()}));
    frames(41);
    EXPECT_TRUE(node->isVisible());
    frames(1);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// --- frame animation

class FrameAnimationTest : public ActionsTest {
protected:
    const std::vector<std::string> pictures{"images/stage/stage7/stage7_tv1.png",
                                            "images/stage/stage7/stage7_tv2.png",
                                            "images/stage/stage10/stage10_rain_big1.png"};
};

TEST_F(FrameAnimationTest, SwitchesThePictureAtTheFrameTimes) {
    for (float delay : {0.05f, 0.07f, 0.08f, 0.1f}) {
        SCOPED_TRACE(testing::Message() << "delay " << delay);
        pine::Sprite* tv = pine::Sprite::create("images/stage/stage1/stage1_sofa.png");
        ASSERT_NE(tv, nullptr);
        scene()->addChild(tv);
        tv->runAction(pine::FrameAnimation::create(pictures, delay));
        // Starting the animation changes nothing yet; the first picture appears with the next
        // frame.
        EXPECT_EQ(tv->currentImage(), "images/stage/stage1/stage1_sofa.png");
        std::vector<int> switches;
        std::string shown = tv->currentImage();
        for (int f = 1; f <= 30; ++f) {
            frames(1);
            if (tv->currentImage() != shown) {
                switches.push_back(f);
                shown = tv->currentImage();
            }
        }
        std::vector<int> expected{1};
        // The first picture shows in frame 1, and picture k follows after k delays, rounded up to
        // a frame: 0.07 s gives frames 5 and 9. Taking off 0.001 keeps a float such as 0.05f,
        // three frames and a trace, from being rounded up to 4.
        for (int k = 1; k < 3; ++k) expected.push_back(static_cast<int>(std::ceil(k * delay / kFrame - 1e-3)));
        EXPECT_EQ(switches, expected);
        EXPECT_EQ(tv->currentImage(), pictures.back());
        EXPECT_EQ(tv->getContentSize(), pine::Size(300, 260));
        // The longest run is three pictures of 0.1 s, 18 frames, so 30 frames are enough for all
        // the delays.
        EXPECT_EQ(tv->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(FrameAnimationTest, RepeatedForeverItStaysInStep) {
    pine::Sprite* rain = pine::Sprite::create(pictures[0]);
    scene()->addChild(rain);
    const std::vector<std::string> two(pictures.begin(), pictures.begin() + 2);
    const float delay = 0.07f;
    rain->runAction(pine::RepeatForever::create(pine::FrameAnimation::create(two, delay)));
    for (int f = 1; f <= 6000; ++f) {
        frames(1);
        // The number of delays passed, modulo 2, picks the picture: frame 5 is 1.19 delays in and
        // shows the second, frame 9 is 2.14 in and shows the first again. 6000 frames make over
        // 1400 changes, so a slip at each change would soon show.
        int index = static_cast<int>(std::floor(f * kFrame / delay + 1e-4)) % 2;
        ASSERT_EQ(rain->currentImage(), two[index]) << "at frame " << f;
    }
}
