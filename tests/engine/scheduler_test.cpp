/*
 * Checks when scheduled functions run, how functions from other threads reach the main thread, and
 * when the director has nothing left to do. Time moves only through the fixture's frames, each
 * 1/60 s, so expected runs are written as frame numbers. A ticker node in the running scene notes
 * the frame and the time step of each run. Within a frame, posted functions come first, then
 * scheduled ones, then actions. Tests with worker threads join them before reading what they
 * wrote.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "engine/Actions.h"
#include "engine/MainThreadQueue.h"
#include "engine/Node.h"

using pine::Node;

namespace {

constexpr double kFrame = 1.0 / 60;

// A node with a member function to schedule, as game layers have.
class Ticker : public Node {
public:
    static Ticker* create() { return pine::makeNode<Ticker>(); }
    void tick(float dt) {
        // The frame number is the director's running count, so a test that starts later than frame
        // 0 has to subtract its own start.
        frames.push_back(static_cast<int>(pine::Director::getInstance()->getFrameCount()));
        steps.push_back(dt);
    }
    std::vector<int> frames;
    // The time handed to each run, kept in step with the frame numbers above.
    std::vector<float> steps;
};

}  // namespace

class SchedulerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        runEmptyScene();
        ticker = Ticker::create();
        scene()->addChild(ticker);
    }

    // Wraps the member function for the scheduler. It holds a plain pointer, not a reference
    // count, so the ticker has to stay in the scene as long as the function may run.
    std::function<void(float)> tick() {
        return [t = ticker](float dt) { t->tick(dt); };
    }

    Ticker* ticker = nullptr;
    pine::RefPtr<Node> away;  // a node kept outside the scene
};

TEST_F(SchedulerTest, MemberFunctionRunsAtItsInterval) {
    struct Case {
        float interval;
        std::vector<int> expected;  // first frames it runs in
    };
    // Due times are multiples of the interval, rounded up to a frame. For 0.07 s they are 4.2,
    // 8.4, 12.6, 16.8 and 21 frames, so it runs in 5, 9, 13, 17 and 21. Adding the interval to the
    // frame it last ran in would give 5, 10, 15 instead.
    const Case cases[] = {
        {0, {1, 2, 3, 4, 5}},
        {0.1f, {6, 12, 18, 24, 30}},
        {0.25f, {15, 30, 45, 60, 75}},
        {1.0f, {60, 120, 180, 240, 300}},
        // Between frames: the first frame at or after each due time, with no drift.
        {0.07f, {5, 9, 13, 17, 21}},
        {0.025f, {2, 3, 5, 6, 8}},
        // Shorter than a frame: once a frame at most.
        {0.005f, {1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "interval " << c.interval);
        ticker->frames.clear();
        ticker->steps.clear();
        // The count carries on from case to case, so runs are measured from here.
        int start = static_cast<int>(director()->getFrameCount());
        ticker->schedule(tick(), c.interval, "tick");
        frames(c.expected.back());
        std::vector<int> ran;
        for (int f : ticker->frames) ran.push_back(f - start);
        EXPECT_EQ(ran, c.expected);
        ticker->unschedule("tick");
    }
}

// 6000 frames are 100 s, or 1000 runs. A tenth has no exact float, so an error added on each run
// would in time shift a run by a frame; run k, counted from 0, must fall on frame 6 * (k + 1) to
// the very end.
TEST_F(SchedulerTest, LongRunKeepsToTheClock) {
    ticker->schedule(tick(), 0.1f, "volume");
    frames(6000);
    ASSERT_EQ(ticker->frames.size(), 1000u);
    for (size_t k = 0; k < ticker->frames.size(); ++k) {
        ASSERT_EQ(ticker->frames[k], static_cast<int>((k + 1) * 6)) << "run " << k;
    }
}

TEST_F(SchedulerTest, FunctionIsGivenTheTimeSinceItLastRan) {
    ticker->schedule(tick(), 0.1f, "tick");
    frames(18);
    ASSERT_EQ(ticker->steps.size(), 3u);
    // Six frames of 1/60 s make 0.1, the time since the last run, not the length of the single
    // frame it runs in.
    for (float dt : ticker->steps) EXPECT_NEAR(dt, 0.1, 1e-5);
}

TEST_F(SchedulerTest, RepeatAndDelayLimitWhenAndHowOften) {
    struct Case {
        const char* name;
        std::function<void(Ticker*, std::function<void(float)>)> start;
        std::vector<int> expected;
    };
    // The repeat count leaves out the first run: 2 repeats make 3 runs. A delay replaces the first
    // interval, so 0.5 s gives frame 30 and then every 6 frames; with delay 0 the first run still
    // waits one interval, 12 frames for 0.2 s.
    const Case cases[] = {
        {"once after a delay", [](Ticker* t, auto fn) { t->scheduleOnce(fn, 0.5f, "once"); }, {30}},
        {"once, at once", [](Ticker* t, auto fn) { t->scheduleOnce(fn, 0, "once"); }, {1}},
        {"delay, then two repeats", [](Ticker* t, auto fn) { t->schedule(fn, 0.1f, 2, 0.5f, "some"); },
         {30, 36, 42}},
        {"no delay, one repeat", [](Ticker* t, auto fn) { t->schedule(fn, 0.2f, 1, 0, "some"); }, {12, 24}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ticker->frames.clear();
        int start = static_cast<int>(director()->getFrameCount());
        c.start(ticker, tick());
        // Goes on well past the last expected run, so that one too many would show.
        frames(120);
        std::vector<int> ran;
        for (int f : ticker->frames) ran.push_back(f - start);
        EXPECT_EQ(ran, c.expected);
        EXPECT_FALSE(ticker->isScheduled("once"));
        EXPECT_FALSE(ticker->isScheduled("some"));
    }
}

TEST_F(SchedulerTest, UnscheduleStopsItFromOutsideAndFromWithin) {
    ticker->schedule(tick(), 0.1f, "outside");
    frames(12);
    EXPECT_TRUE(ticker->isScheduled("outside"));
    ticker->unschedule("outside");
    EXPECT_FALSE(ticker->isScheduled("outside"));
    // Long enough for five more runs if the function were still there.
    frames(30);
    EXPECT_EQ(ticker->frames, (std::vector<int>{6, 12}));

    // The music fade: it unschedules itself once its work is done.
    int runs = 0;
    // The function takes itself off the schedule while the scheduler is calling it, which must
    // neither upset that call nor allow another. In the 60 frames below there would be time for
    // ten runs.
    ticker->schedule(
        [&](float) {
            if (++runs == 3) ticker->unschedule("fade");
        },
        0.1f, "fade");
    frames(60);
    EXPECT_EQ(runs, 3);
    EXPECT_FALSE(ticker->isScheduled("fade"));
}

TEST_F(SchedulerTest, SchedulingAKeyAgainReplacesIt) {
    int first = 0, second = 0;
    ticker->schedule([&](float) { ++first; }, 0.1f, "fade");
    frames(6);
    // The new function starts its own interval at frame 6, so it runs at 12 and 18, and the old
    // one is left with its single run.
    ticker->schedule([&](float) { ++second; }, 0.1f, "fade");
    frames(12);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

TEST_F(SchedulerTest, UnscheduleAllStopsEveryKeyOfThatNodeOnly) {
    Ticker* other = Ticker::create();
    scene()->addChild(other);
    int a = 0, b = 0, c = 0;
    ticker->schedule([&](float) { ++a; }, 0, "a");
    ticker->schedule([&](float) { ++b; }, 0, "b");
    // The same key as on the ticker, to show that keys belong to a node and are not shared between
    // nodes.
    other->schedule([&](float) { ++c; }, 0, "a");
    frames(2);
    ticker->unscheduleAllCallbacks();
    frames(3);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 5);
}

TEST_F(SchedulerTest, FunctionScheduledWhileRunningStartsNextFrame) {
    std::vector<int> when;
    // The outer function runs in frame 6. The inner one has interval 0, but its first run is in
    // frame 7, so a function that schedules others cannot draw out the frame it runs in.
    ticker->scheduleOnce(
        [&](float) {
            ticker->schedule([&](float) { when.push_back(static_cast<int>(director()->getFrameCount())); }, 0,
                             "inner");
        },
        0.1f, "outer");
    frames(8);
    EXPECT_EQ(when, (std::vector<int>{7, 8}));
}

TEST_F(SchedulerTest, NodeOutsideTheRunningSceneDoesNotRun) {
    pine::RefPtr<Ticker> away(Ticker::create());
    away->schedule([t = away.get()](float dt) { t->tick(dt); }, 0.1f, "tick");
    // Ten intervals pass while the node is outside. None is made up for later: the function stays
    // scheduled and waits.
    frames(60);
    EXPECT_TRUE(away->frames.empty());
    EXPECT_TRUE(away->isScheduled("tick"));

    // Its interval counts only from when it enters.
    scene()->addChild(away.get());
    int entered = static_cast<int>(director()->getFrameCount());
    frames(12);
    // Had the time outside been counted, the first run would come in the frame after entering and
    // not six frames later.
    EXPECT_EQ(away->frames, (std::vector<int>{entered + 6, entered + 12}));

    // A scene that is not running does not run its nodes either.
    pine::RefPtr<pine::Scene> idle(pine::Scene::create());
    int idleRuns = 0;
    Node* inIdle = Node::create();
    idle->addChild(inIdle);
    inIdle->schedule([&](float) { ++idleRuns; }, 0, "tick");
    frames(10);
    EXPECT_EQ(idleRuns, 0);
}

TEST_F(SchedulerTest, ScheduledFunctionsRunBeforeActionsInAFrame) {
    std::vector<std::string> order;
    ticker->schedule([&](float) { order.push_back("scheduled"); }, 0, "tick");
    // A delay of exactly one frame makes the sequence call back once a frame, so each frame adds
    // one entry of either kind and their order can be read off.
    ticker->runAction(pine::RepeatForever::create(
        pine::Sequence::create({pine::Delay::create(static_cast<float>(kFrame)),
                                pine::CallFunc::create([&] { order.push_back("action"); })})));
    frames(2);
    EXPECT_EQ(order, (std::vector<std::string>{"scheduled", "action", "scheduled", "action"}));
}

// --- functions handed to the main thread

TEST_F(SchedulerTest, PostedFunctionsRunOnTheMainThreadAtTheNextFrameInOrder) {
    pine::MainThreadQueue* queue = director()->getMainThreadQueue();
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<int> ran;
    std::vector<std::thread::id> ranOn;
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i) {
            // The number is captured by value, as the loop variable has moved on or is gone by the
            // time the function runs. The lists need no lock, because the functions that fill them
            // run on the main thread.
            queue->post([&, i] {
                ran.push_back(i);
                ranOn.push_back(std::this_thread::get_id());
            });
        }
    });
    // Joining first makes sure that all 100 functions are queued, so a single frame has to run the
    // lot.
    worker.join();
    EXPECT_FALSE(queue->empty());
    EXPECT_TRUE(ran.empty()) << "ran before the frame";
    frames(1);
    ASSERT_EQ(ran.size(), 100u);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(ran[i], i);
        EXPECT_EQ(ranOn[i], mainThread);
    }
    EXPECT_TRUE(queue->empty());
}

TEST_F(SchedulerTest, FunctionsPostedFromSeveralThreadsAllRunOnce) {
    pine::MainThreadQueue* queue = director()->getMainThreadQueue();
    std::vector<int> perThread(4, 0);
    // One list for each worker, so the check does not depend on how the threads' posts fall
    // between one another, which is left open.
    std::vector<std::vector<int>> seen(4);
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w) {
        workers.emplace_back([&, w] {
            for (int i = 0; i < 250; ++i) queue->post([&, w, i] { seen[w].push_back(i); });
        });
    }
    for (auto& t : workers) t.join();
    frames(1);
    for (int w = 0; w < 4; ++w) {
        ASSERT_EQ(seen[w].size(), 250u);
        // Each thread's own posts keep their order.
        for (int i = 0; i < 250; ++i) EXPECT_EQ(seen[w][i], i);
    }
}

TEST_F(SchedulerTest, APromiseCountsAsWaitingUntilItIsKeptOrDropped) {
    pine::MainThreadQueue* queue = director()->getMainThreadQueue();
    bool ran = false;
    {
        pine::MainThreadQueue::Promise kept = queue->promise();
        pine::MainThreadQueue::Promise dropped = queue->promise();
        EXPECT_EQ(queue->promisedCount(), 2u);
        // Posting through the promise keeps it: the count falls from 2 to 1, while the function
        // itself waits in the queue for the next frame. The lambda is mutable because it calls
        // post on the promise it now owns.
        std::thread worker([&ran, promise = std::move(kept)]() mutable { promise.post([&ran] { ran = true; }); });
        worker.join();
        EXPECT_EQ(queue->promisedCount(), 1u);
        EXPECT_FALSE(queue->empty());
    }
    EXPECT_EQ(queue->promisedCount(), 0u) << "the promise left unkept is dropped with its holder";
    frames(1);
    EXPECT_TRUE(ran);
}

TEST(DirectorPromiseTest, TheEngineEndsOnlyOnceItsWorkersHaveKeptTheirPromises) {
    std::atomic<bool> posted{false};
    // Taken before the worker starts. If the worker asked for it itself, the director could be
    // ended before the promise existed.
    pine::MainThreadQueue::Promise promise = pine::Director::getInstance()->getMainThreadQueue()->promise();
    std::thread worker([&posted, promise = std::move(promise)]() mutable {
        // Gives the main thread time to reach destroyInstance, which then has to wait.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // The services are still there while the promise stands.
        pine::Director::getInstance()->audio().preloadEffect("sounds/none.wav");
        // Set before the post, since the post is what lets destroyInstance finish; the other way
        // round the check after it could still read false.
        posted = true;
        promise.post([] {});
    });
    pine::Director::destroyInstance();
    EXPECT_TRUE(posted);
    worker.join();
    // There is no fixture here to clean up, so the test empties the pool itself.
    pine::AutoreleasePool::shared().drain();
}

TEST_F(SchedulerTest, FunctionPostedByAPostedFunctionWaitsForTheFrameAfter) {
    pine::MainThreadQueue* queue = director()->getMainThreadQueue();
    std::vector<int> when;
    queue->post([&] {
        when.push_back(static_cast<int>(director()->getFrameCount()));
        // Goes into the next frame's batch, not the one being run, so a function that keeps
        // posting itself cannot hold a frame up for good.
        queue->post([&] { when.push_back(static_cast<int>(director()->getFrameCount())); });
    });
    frames(1);
    EXPECT_EQ(when.size(), 1u);
    frames(1);
    EXPECT_EQ(when, (std::vector<int>{1, 2}));
}

TEST_F(SchedulerTest, PostedFunctionRunsBeforeTheFramesScheduledWork) {
    std::vector<std::string> order;
    ticker->schedule([&](float) { order.push_back("scheduled"); }, 0, "tick");
    // The thread is joined at once, so the function is surely queued before the frame starts.
    std::thread([&] { director()->getMainThreadQueue()->post([&] { order.push_back("posted"); }); }).join();
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"posted", "scheduled"}));
}

TEST_F(SchedulerTest, APostWakesAWaitingLoopOnThePostingThreadOnceItIsQueued) {
    pine::MainThreadQueue* queue = director()->getMainThreadQueue();
    std::thread::id wokenOn;
    bool queuedWhenWoken = false;
    queue->setWakeUp([&] {
        wokenOn = std::this_thread::get_id();
        // Looked at inside the wake-up. If post woke the loop before queuing, the loop could find
        // nothing and go back to sleep with the function left waiting.
        queuedWhenWoken = !queue->empty();
    });
    std::thread::id poster;
    std::thread worker([&] {
        poster = std::this_thread::get_id();
        queue->post([] {});
    });
    worker.join();
    EXPECT_EQ(wokenOn, poster);
    EXPECT_TRUE(queuedWhenWoken) << "a woken loop must find the function there";
    // The wake-up refers to locals of this test, so it has to go before they do.
    queue->setWakeUp(nullptr);
}

// --- when the next frame would change nothing

TEST_F(SchedulerTest, TheDirectorIsAtRestOnlyWhenTheNextStepWouldChangeNothing) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        bool atRest;
    };
    // Work counts only if the next step would carry it out. Nodes outside the scene are not
    // stepped, and a stopped loop steps nothing, so both leave the director at rest even with an
    // action pending.
    const Case cases[] = {
        {"an empty scene", [] {}, true},
        {"an action in the scene", [this] { ticker->runAction(pine::MoveBy::create(1, {10, 0})); },
         false},
        {"an action of a node outside the scene",
         [this] {
             away = Node::create();
             away->runAction(pine::MoveBy::create(1, {10, 0}));
         },
         true},
        {"a function scheduled in the scene", [this] { ticker->scheduleOnce([](float) {}, 1, "once"); },
         false},
        {"a function of a node outside the scene",
         [this] {
             away = Node::create();
             away->scheduleOnce([](float) {}, 1, "once");
         },
         true},
        {"a function posted for the main thread",
         [this] { director()->getMainThreadQueue()->post([] {}); }, false},
        {"a scene waiting to enter", [this] { director()->replaceScene(pine::Scene::create()); },
         false},
        {"an action while the loop is stopped",
         [this] {
             ticker->runAction(pine::MoveBy::create(1, {10, 0}));
             director()->stopAnimation();
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Lets go of the last case's node before the fixture it was made under is taken down.
        away = nullptr;
        // Each case gets a new fixture, because a posted function, a waiting scene or a stopped
        // loop would otherwise carry over and decide the next answer.
        TearDown();
        SetUp();
        c.arrange();
        EXPECT_EQ(director()->isAtRest(), c.atRest);
    }
    away = nullptr;
}

TEST_F(SchedulerTest, TheDirectorComesToRestWhenTheLastActionEnds) {
    ticker->runAction(pine::MoveBy::create(0.5f, {10, 0}));
    // One frame short of the 0.5 s, so the action is still running and the director may not rest
    // yet.
    frames(29);
    EXPECT_FALSE(director()->isAtRest());
    frames(1);  // 30 frames of 1/60 s
    EXPECT_TRUE(director()->isAtRest());
}
