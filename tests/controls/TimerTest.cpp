/*
 * Checks that a timer ticks only while it is enabled and has a positive interval and a handler,
 * and that the handler receives the timer as its first argument. A negative interval is refused
 * with a property error.
 */
#include "controls/Timer.h"
#include "kernel/Exceptions.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(TimerTest, RunsOnlyWhenEnabledWithAnIntervalAndAHandler) {
    TTimer timer;
    EXPECT_FALSE(timer.Running());
    int ticks = 0;
    TMethod handler;
    handler.Code = [&](const QVariantList& args) {
        EXPECT_EQ(args.value(0).value<TComponent*>(), &timer);
        ++ticks;
        return QVariant();
    };
    timer.SetInterval(5);
    timer.SetOnTimer(handler);
    EXPECT_TRUE(timer.Running());
    // qWaitFor keeps the event loop turning until two ticks have arrived or its timeout passes.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 2; }));

    timer.SetEnabled(false);
    EXPECT_FALSE(timer.Running());
    timer.SetEnabled(true);
    timer.SetInterval(0);
    EXPECT_FALSE(timer.Running());
    EXPECT_THROW(timer.SetInterval(-1), EPropertyError);
}

}  // namespace
