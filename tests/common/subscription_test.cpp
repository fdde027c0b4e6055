/*
 * Fixes the rules between KZSignal and the KZSubscription tokens it hands out: a listener is
 * called while its token lives, and cancelling, destroying or overwriting the token ends that. The
 * tests also cover listeners that come or go during an emit and a token that outlives its signal.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/KZSubscription.h"

namespace {

// The second token dies at the inner brace, so 1 reaches both listeners, 2 reaches the first alone
// and 3 reaches nobody.
TEST(SubscriptionTest, ListenersHearInTheOrderTheyCameUntilTheirTokenDies) {
    KZSignal<int> news;
    std::vector<std::string> heard;
    KZSubscription first = news.subscribe([&](int n) { heard.push_back("first " + std::to_string(n)); });
    {
        KZSubscription second = news.subscribe([&](int n) { heard.push_back("second " + std::to_string(n)); });
        news.emit(1);
    }
    news.emit(2);
    first.cancel();
    news.emit(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"first 1", "second 1", "first 2"}));
    EXPECT_EQ(news.listenerCount(), 0u);
}

// Moving hands the listening over without ending it, while assigning a new token ends the old one.
// Each counter therefore stops at 1.
TEST(SubscriptionTest, AMovedTokenKeepsListeningAndAReplacedOneStops) {
    KZSignal<> news;
    int a = 0, b = 0;
    KZSubscription token = news.subscribe([&] { ++a; });
    KZSubscription moved = std::move(token);
    news.emit();
    moved = news.subscribe([&] { ++b; });  // the first listening ends here
    news.emit();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(news.listenerCount(), 1u);
}

TEST(SubscriptionTest, AListenerThatGoesWhileTheNewsIsSentIsNotTold) {
    KZSignal<> news;
    std::vector<std::string> heard;
    // Declared before the first listener, whose lambda refers to it, and optional so that the
    // lambda can destroy the token in the middle of an emit.
    std::optional<KZSubscription> later;
    KZSubscription first = news.subscribe([&] {
        heard.push_back("first");
        later.reset();  // its owner dies during the first listener's handling
    });
    later = news.subscribe([&] { heard.push_back("later"); });
    news.emit();
    EXPECT_EQ(heard, std::vector<std::string>{"first"});

    // One that comes during the sending is told next time.
    std::optional<KZSubscription> newcomer;
    // The check for an existing newcomer keeps the second emit from replacing it. Since the
    // newcomer joins during the first emit, it is heard only in the second.
    KZSubscription inviting = news.subscribe([&] {
        if (!newcomer) newcomer = news.subscribe([&] { heard.push_back("newcomer"); });
    });
    heard.clear();
    news.emit();
    EXPECT_EQ(heard, std::vector<std::string>{"first"});
    news.emit();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "first", "newcomer"}));
}

// The signal is destroyed at the inner brace, so cancel() must cope with a signal that no longer
// exists, and a repeated cancel must do nothing.
TEST(SubscriptionTest, ATokenMayOutliveItsSignal) {
    KZSubscription token;
    {
        auto news = std::make_unique<KZSignal<int>>();
        token = news->subscribe([](int) {});
    }
    token.cancel();
    token.cancel();
}

}  // namespace
