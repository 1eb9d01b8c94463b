/*
 * Tests the graph's event type. An event holds one handler, whose answer the call returns, and
 * listeners called after it in the order they subscribed. Each listener stays only as long as its
 * subscription object lives.
 */
#include "graph/GraphEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(GraphEvents, TheHandlerAnswersAndTheListenersHearInTheOrderTheyCame) {
    TGEEvent<bool(int)> event;
    EXPECT_FALSE(event);
    std::vector<std::string> heard;
    event = [&](int value) {
        heard.push_back("handler " + std::to_string(value));
        return value > 1;
    };
    const TGESubscription first = event.Listen([&](int value) { heard.push_back("first " + std::to_string(value)); });
    {
        const TGESubscription second =
            event.Listen([&](int value) { heard.push_back("second " + std::to_string(value)); });
        EXPECT_TRUE(event(2));
    }
    // The second subscription ended with its block, so the call with 1 reaches only the handler
    // and the first listener.
    EXPECT_FALSE(event(1));
    EXPECT_EQ(heard, (std::vector<std::string>{"handler 2", "first 2", "second 2", "handler 1", "first 1"}));
}

TEST(GraphEvents, AListenerMayLeaveWhileItIsToldAndASubscriptionMayOutliveItsEvent) {
    TGESubscription kept;
    {
        TGEEvent<void()> event;
        int calls = 0;
        TGESubscription once;
        once = event.Listen([&] {
            ++calls;
            once.Cancel();
        });
        kept = event.Listen([&] { ++calls; });
        EXPECT_TRUE(event);
        // The first call reaches both listeners and the second reaches only kept, for three calls
        // in all; kept is cancelled after its event is gone.
        event();
        event();
        EXPECT_EQ(calls, 3);
    }
    kept.Cancel();
}
