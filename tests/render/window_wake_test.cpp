// A window that waits for events, on a virtual display: what wakes it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "SdlWindow.h"
#include "engine/Director.h"
#include "engine/GLView.h"

namespace {

using namespace std::chrono_literals;

class WindowWakeTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        window = SdlWindow::open("wake", {180, 320}, pine::GLContextAttrs{}, &error);
        // A machine that cannot open the window skips the test instead of failing it. TearDown()
        // still runs then, with window null.
        if (!window) GTEST_SKIP() << error;
        // Whatever the window has to say about opening, said before the wait starts.
        while (window->poll().kind != WindowEvent::Kind::None) {
        }
    }
    void TearDown() override {
        pine::Director::destroyInstance();
        window.reset();
    }

    // Ends a wait that nothing else ended, so a failure shows instead of hanging.
    void startWatchdog() {
        watchdog = std::thread([this] {
            std::unique_lock lock(mutex);
            // The predicate is also checked before sleeping, so a stopWatchdog() that comes before
            // this thread gets here is not missed. Only 30 seconds with finished still false push
            // the quit event.
            if (!done.wait_for(lock, 30s, [this] { return finished; })) {
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
            }
        });
    }
    void stopWatchdog() {
        {
            // The lock is let go before join(): the watchdog needs the mutex to return from its
            // wait, so joining with it held would hang.
            std::lock_guard lock(mutex);
            finished = true;
        }
        done.notify_all();
        watchdog.join();
    }
    // Peeks without removing. The tests read it right after the wait, before poll() can take the
    // event out of the queue.
    static bool quitWaiting() { return SDL_PeepEvents(nullptr, 1, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0; }

    std::unique_ptr<SdlWindow> window;
    std::thread watchdog;
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
};

TEST_F(WindowWakeTest, AFunctionPostedFromAnotherThreadEndsTheWait) {
    pine::MainThreadQueue* queue = pine::Director::getInstance()->getMainThreadQueue();
    queue->setWakeUp(&SdlWindow::wake);
    startWatchdog();
    std::thread poster([queue] {
        // The delay lets the main thread reach waitForEvent() first, so the post has a real wait
        // to end.
        std::this_thread::sleep_for(100ms);
        queue->post([] {});
    });
    window->waitForEvent();
    poster.join();
    bool byWatchdog = quitWaiting();
    stopWatchdog();
    EXPECT_FALSE(byWatchdog) << "the wait went on until the watchdog ended it";
    EXPECT_FALSE(queue->empty());
    EXPECT_EQ(window->poll().kind, WindowEvent::Kind::None) << "the wake-up means nothing to the game";
}

TEST_F(WindowWakeTest, AWakeBeforeTheWaitEndsItAtOnce) {
    // With no second thread, the wake-up has to stay pending until waitForEvent() looks for it.
    SdlWindow::wake();
    startWatchdog();
    window->waitForEvent();
    bool byWatchdog = quitWaiting();
    stopWatchdog();
    EXPECT_FALSE(byWatchdog);
}

}  // namespace
