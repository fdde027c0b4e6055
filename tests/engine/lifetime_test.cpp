/*
 * Checks when nodes, scenes, actions and plain objects die, and what stops when they leave the
 * running scene. Probes report their death, enters and exits into records kept by the fixture,
 * which can still be read once the probe is gone. A test makes an object, chooses who holds it,
 * steps whole frames and reads the record; an object that nobody takes lasts until the frame ends.
 * The expected counts rest on 60 frames to the second, so 30 frames are half a second of engine
 * time.
 */
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Actions.h"
#include "engine/DeferDelete.h"
#include "engine/Node.h"
#include "engine/Scene.h"

using pine::Node;
using pine::RefPtr;
using pine::Scene;

namespace {

// What a probe went through, kept outside it so it can be read after it died.
struct Life {
    bool destroyed = false;
    // Enters and exits are counted rather than flagged, so that a second one would show.
    int enters = 0;
    int exits = 0;
};

// One template serves nodes and scenes alike, as both have the same enter and exit hooks. The
// record and the journal are borrowed and must outlive the probe, whose destructor still writes to
// the record. The journal may be null, in which case only the counts are kept.
template <typename Base>
class Probe : public Base {
public:
    explicit Probe(Life& life, std::vector<std::string>* journal = nullptr, std::string name = {})
        : life_(life), journal_(journal), name_(std::move(name)) {}
    ~Probe() override { life_.destroyed = true; }
    void onEnter() override {
        Base::onEnter();
        ++life_.enters;
        if (journal_) journal_->push_back(name_ + " enter");
    }
    void onExit() override {
        // Noted before the base call, which passes the exit on to the children, so a parent's exit
        // stands ahead of its child's in the journal.
        ++life_.exits;
        if (journal_) journal_->push_back(name_ + " exit");
        Base::onExit();
    }

private:
    Life& life_;
    std::vector<std::string>* journal_;
    std::string name_;
};

using ProbeNode = Probe<Node>;
using ProbeScene = Probe<Scene>;

// Does nothing when it runs; the tests look only at when it dies.
class ProbeAction : public pine::ActionInstant {
public:
    explicit ProbeAction(Life& life) : life_(life) {}
    ~ProbeAction() override { life_.destroyed = true; }
    static ProbeAction* create(Life& life) {
        auto* a = new ProbeAction(life);
        // Gives the first reference to the pool, so an action that no node or sequence takes is
        // freed at the end of the frame. Callers must not delete it themselves.
        a->autorelease();
        return a;
    }

protected:
    void execute() override {}

private:
    Life& life_;
};

}  // namespace

class LifetimeTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        runEmptyScene();
    }

    // Owned by the fixture: probes still in the scene report to it while it is torn down.
    Life& life() { return lives.emplace_back(); }
    // A deque keeps references to its elements valid while it grows at the back. A vector could
    // move them, and earlier probes would then write to freed memory.
    std::deque<Life> lives;
    std::vector<std::string> journal;
};

TEST_F(LifetimeTest, NodeNobodyTakesDiesAtTheEndOfTheFrame) {
    Life& alone = life();
    ProbeNode* node = pine::makeNode<ProbeNode>(alone);
    ASSERT_NE(node, nullptr);
    node->setPosition(1, 2);  // usable for the rest of the frame
    EXPECT_FALSE(alone.destroyed);
    frames(1);
    EXPECT_TRUE(alone.destroyed);

    // Made inside a frame, by a call-back: dies at the end of that same frame.
    Life& inner = life();
    // The callback drops the pointer at once, so nothing but the pool holds the probe. A single
    // frame both makes it and frees it.
    scene()->runAction(pine::CallFunc::create([&] { pine::makeNode<ProbeNode>(inner); }));
    frames(1);
    EXPECT_TRUE(inner.destroyed);
}

TEST_F(LifetimeTest, NodeWithAParentOrAHolderLives) {
    struct Case {
        const char* name;
        std::function<void(Node*)> take;     // keeps the node past the frame
        std::function<void(Node*)> release;  // lets it go
    };
    RefPtr<Node> holder;
    Node* loose = nullptr;
    const Case cases[] = {
        {"added to the scene", [&](Node* n) { scene()->addChild(n); }, [](Node* n) { n->removeFromParent(); }},
        {"removed by tag", [&](Node* n) { scene()->addChild(n, 0, 77); }, [&](Node*) { scene()->removeChildByTag(77); }},
        {"removed with its siblings", [&](Node* n) { scene()->addChild(n); },
         [&](Node*) { scene()->removeAllChildren(); }},
        {"held by a pointer", [&](Node* n) { holder = n; }, [&](Node*) { holder = nullptr; }},
        {"child of a parent that dies",
         [&](Node* n) {
             loose = Node::create();
             // Neither a parent nor a RefPtr holds this node, so it needs a reference of its own
             // to last through the frames. The release in the next function balances it and takes
             // the child along.
             loose->retain();
             loose->addChild(n);
         },
         [&](Node*) { loose->release(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Life& kept = life();
        ProbeNode* node = pine::makeNode<ProbeNode>(kept);
        c.take(node);
        frames(3);
        EXPECT_FALSE(kept.destroyed);
        // No frame is stepped after this. The pool gave up its reference frames ago, so the one
        // let go here is the last and the node must die inside the call.
        c.release(node);
        EXPECT_TRUE(kept.destroyed);
    }
}

TEST_F(LifetimeTest, ParentNobodyTakesTakesItsChildrenWithIt) {
    Life &parentLife = life(), &childLife = life();
    ProbeNode* parent = pine::makeNode<ProbeNode>(parentLife);
    parent->addChild(pine::makeNode<ProbeNode>(childLife));
    // The child has a parent, but the parent has no holder. When the parent dies it lets go of the
    // child, and both must be gone in this one frame, not the child a frame later.
    frames(1);
    EXPECT_TRUE(parentLife.destroyed);
    EXPECT_TRUE(childLife.destroyed);
}

TEST_F(LifetimeTest, ActionLivesWhileItRunsAndDiesOnceDone) {
    Life &unused = life(), &run = life();
    ProbeAction::create(unused);
    Node* node = Node::create();
    scene()->addChild(node);
    node->runAction(pine::Sequence::create({pine::Delay::create(0.1f), ProbeAction::create(run)}));
    // One frame is a sixtieth of a second, too short for the delay of 0.1 s, so the sequence still
    // holds the second probe. The first was never taken by anything.
    frames(1);
    EXPECT_TRUE(unused.destroyed);
    EXPECT_FALSE(run.destroyed);
    // With these five, six frames or 0.1 s have passed: the delay ends, the probe runs and the
    // finished sequence lets it go.
    frames(5);
    EXPECT_TRUE(run.destroyed);
}

TEST_F(LifetimeTest, ReplacingTheSceneEndsTheOldOneWithinTheFrame) {
    Life &oldLife = life(), &newLife = life(), &childLife = life();
    // Replace the empty scene of SetUp with a probe.
    auto* oldScene = pine::makeNode<ProbeScene>(oldLife, &journal, "old");
    director()->replaceScene(oldScene);
    frames(1);
    ASSERT_EQ(scene(), oldScene);

    // A child that something outside the scene still holds.
    RefPtr<Node> survivor(pine::makeNode<ProbeNode>(childLife, &journal, "child"));
    oldScene->addChild(survivor.get());
    int actionRuns = 0, scheduledRuns = 0;
    // In the half second before the swap this action fires every 0.05 s, 10 times in all, and the
    // function scheduled below with interval 0 runs in each of the 30 frames.
    survivor->runAction(pine::RepeatForever::create(
        pine::Sequence::create({pine::Delay::create(0.05f), pine::CallFunc::create([&] { ++actionRuns; })})));
    survivor->schedule([&](float) { ++scheduledRuns; }, 0, "tick");

    std::vector<Scene*> started;
    director()->onSceneStart = [&](Scene* s) { started.push_back(s); };
    ProbeScene* newScene = nullptr;
    // The replacement is asked for from an action of the old scene itself, so the swap has to wait
    // until this call has returned, or the scene would die underneath it.
    oldScene->runAction(pine::Sequence::create({pine::Delay::create(0.5f), pine::CallFunc::create([&] {
                                                    newScene = pine::makeNode<ProbeScene>(newLife, &journal, "new");
                                                    director()->replaceScene(newScene);
                                                })}));
    // The delay of 0.5 s is 30 frames long: after 29 the old scene must still be in place, and one
    // more ends it.
    frames(29);
    EXPECT_EQ(scene(), oldScene);
    EXPECT_FALSE(oldLife.destroyed);
    frames(1);
    // Within the frame of the call: the old one left and died, the new one entered.
    EXPECT_TRUE(oldLife.destroyed);
    EXPECT_EQ(scene(), newScene);
    EXPECT_EQ(newLife.enters, 1);
    EXPECT_EQ(started, (std::vector<Scene*>{newScene}));
    EXPECT_EQ(journal, (std::vector<std::string>{"old enter", "child enter", "old exit", "child exit", "new enter"}));
    EXPECT_FALSE(childLife.destroyed);
    EXPECT_EQ(survivor->getParent(), nullptr);

    int actionsThen = actionRuns, scheduledThen = scheduledRuns;
    EXPECT_EQ(actionsThen, 10);
    EXPECT_EQ(scheduledThen, 30);
    // A further second adds nothing to either count, and the checks after it show that the action
    // and the schedule were dropped, not just paused.
    frames(60);
    EXPECT_EQ(actionRuns, actionsThen);
    EXPECT_EQ(scheduledRuns, scheduledThen);
    EXPECT_EQ(survivor->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(survivor->isScheduled("tick"));
    // Even back in a running scene, what was stopped stays stopped.
    newScene->addChild(survivor.get());
    frames(60);
    EXPECT_EQ(actionRuns, actionsThen);
    EXPECT_EQ(scheduledRuns, scheduledThen);
}

TEST_F(LifetimeTest, SceneReplacedBetweenFramesSwapsInTheNextFrame) {
    Life &oldLife = life(), &newLife = life();
    auto* oldScene = pine::makeNode<ProbeScene>(oldLife, &journal, "old");
    director()->replaceScene(oldScene);
    frames(1);
    // As a touch or key handler would: outside any frame.
    director()->replaceScene(pine::makeNode<ProbeScene>(newLife, &journal, "new"));
    // The call only stores the new scene. Until the next frame makes the swap, the old scene stays
    // the running one and the new one has not entered.
    EXPECT_TRUE(director()->hasPendingScene());
    EXPECT_EQ(scene(), oldScene);
    EXPECT_EQ(newLife.enters, 0);
    frames(1);
    EXPECT_TRUE(oldLife.destroyed);
    EXPECT_EQ(newLife.enters, 1);
    EXPECT_FALSE(director()->hasPendingScene());
    EXPECT_EQ(journal, (std::vector<std::string>{"old enter", "old exit", "new enter"}));
}

TEST_F(LifetimeTest, SecondReplacementInOneFrameWins) {
    Life &first = life(), &second = life();
    director()->replaceScene(pine::makeNode<ProbeScene>(first));
    director()->replaceScene(pine::makeNode<ProbeScene>(second));
    frames(1);
    // The first scene was pushed aside while it was still waiting, so it dies without having
    // entered.
    EXPECT_EQ(first.enters, 0);
    EXPECT_TRUE(first.destroyed);
    EXPECT_EQ(second.enters, 1);
    EXPECT_FALSE(second.destroyed);
}

TEST_F(LifetimeTest, RemovalWithCleanUpStopsAndWithoutItPauses) {
    struct Case {
        const char* name;
        bool cleanup;
        float xAfterReturn;
        int runsAfterReturn;
    };
    const Case cases[] = {{"with clean-up", true, 30, 30}, {"without clean-up", false, 60, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The drawer spends 30 frames outside the tree and needs this holder to survive them; the
        // child is kept alive by the drawer.
        RefPtr<Node> drawer(Node::create());
        Node* child = Node::create();
        drawer->addChild(child);
        scene()->addChild(drawer.get());
        int runs = 0, childRuns = 0;
        // Sixty points in a second is one point per frame, so position and run counts can be read
        // alike: 30 frames before the removal, 30 away that add nothing, and 30 after the return,
        // which bring 60 only if nothing was cleaned up.
        drawer->runAction(pine::MoveBy::create(1.0f, {60, 0}));
        drawer->schedule([&](float) { ++runs; }, 0, "tick");
        child->schedule([&](float) { ++childRuns; }, 0, "tick");
        frames(30);
        EXPECT_NEAR(drawer->getPositionX(), 30, 1e-3);
        EXPECT_EQ(runs, 30);

        drawer->removeFromParent(c.cleanup);
        EXPECT_FALSE(drawer->isRunning());
        EXPECT_FALSE(child->isRunning());
        frames(30);
        EXPECT_NEAR(drawer->getPositionX(), 30, 1e-3);
        EXPECT_EQ(runs, 30);
        EXPECT_EQ(childRuns, 30);
        // Clean-up reaches down to the child as well. Without it the move and both schedules stay
        // registered but idle.
        EXPECT_EQ(drawer->getNumberOfRunningActions(), c.cleanup ? 0u : 1u);
        EXPECT_EQ(drawer->isScheduled("tick"), !c.cleanup);
        EXPECT_EQ(child->isScheduled("tick"), !c.cleanup);

        // Time out of the scene does not count: a paused move picks up where it was.
        scene()->addChild(drawer.get());
        frames(30);
        EXPECT_NEAR(drawer->getPositionX(), c.xAfterReturn, 1e-3);
        EXPECT_EQ(runs, c.runsAfterReturn);
        EXPECT_EQ(childRuns, c.runsAfterReturn);
        // Takes the drawer out before the next row, because its scheduled functions refer to
        // counters that live only as long as this one.
        drawer->removeFromParent();
    }
}

TEST_F(LifetimeTest, NodeMayRemoveItselfFromItsOwnScheduledFunction) {
    Life& leaving = life();
    ProbeNode* node = pine::makeNode<ProbeNode>(leaving);
    scene()->addChild(node);
    int runs = 0;
    node->schedule(
        [&, node](float) {
            ++runs;
            // Lets go of the last reference to the node from inside its own scheduled function, so
            // the scheduler must cope with the node's end while that function is still running.
            node->removeFromParent();
        },
        0.1f, "leave");
    frames(60);
    // At every 0.1 s, sixty frames would give about ten runs; a single one shows that the removal
    // ended the repetition.
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(leaving.destroyed);
}

TEST_F(LifetimeTest, DestroyingTheDirectorEndsTheRunningScene) {
    Life &sceneLife = life(), &childLife = life();
    auto* s = pine::makeNode<ProbeScene>(sceneLife);
    director()->replaceScene(s);
    frames(1);
    s->addChild(pine::makeNode<ProbeNode>(childLife));
    s->runAction(pine::RepeatForever::create(pine::RotateBy::create(1, 90)));
    frames(1);
    // No frame follows, so the exits and deaths must all happen inside this call, even with an
    // endless action still running on the scene.
    pine::Director::destroyInstance();
    EXPECT_EQ(sceneLife.exits, 1);
    EXPECT_EQ(childLife.exits, 1);
    EXPECT_TRUE(sceneLife.destroyed);
    EXPECT_TRUE(childLife.destroyed);
}

namespace {

// Tells its life when it dies, and can hand itself to deferDelete from inside its own call.
struct Reporter {
    explicit Reporter(Life& life) : life(life) {}
    ~Reporter() { life.destroyed = true; }
    Life& life;
};

}  // namespace

TEST_F(LifetimeTest, DeferredDeleteWaitsForTheNextFrame) {
    Life& reporter = life();
    std::unique_ptr<Reporter> owner = std::make_unique<Reporter>(reporter);
    Reporter* raw = owner.get();
    // Ownership moves to the engine here and the local pointer is left empty, so a raw pointer was
    // taken beforehand to reach the object while it waits.
    pine::deferDelete(std::move(owner));
    // Still usable until the frame ends: its caller may go on using it.
    EXPECT_FALSE(reporter.destroyed);
    EXPECT_EQ(&raw->life, &reporter);
    frames(1);
    EXPECT_TRUE(reporter.destroyed);

    // An empty pointer is accepted, and the frame after it passes with nothing to delete.
    pine::deferDelete(std::unique_ptr<Reporter>());
    frames(1);
}

TEST_F(LifetimeTest, DeferredDeleteStillHappensWhenTheEngineEndsFirst) {
    Life& reporter = life();
    pine::deferDelete(std::make_unique<Reporter>(reporter));
    // No further frame will come to delete the waiting object, so the shutdown has to do it, or
    // the object would leak.
    pine::Director::destroyInstance();
    EXPECT_TRUE(reporter.destroyed);
}
