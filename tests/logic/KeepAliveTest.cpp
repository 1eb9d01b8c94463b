/*
 * Checks the host keep-alive hook that the engine calls while a goal runs without reaching any
 * foreign predicate. The callback may run nested goals and reset the engine to end an endless
 * loop. Short goals and a cleared hook never reach it. TearDown clears the hook so a callback
 * capturing a test's locals cannot outlive that test.
 */
#include "LogicTestSupport.h"

#include "logic/LSLibrary.h"

#include <QElapsedTimer>
#include <QScopeGuard>

namespace {

// A goal that never calls a foreign predicate still hands control to the host's keep-alive,
// which may run goals of its own and reset the program.
class KeepAlive : public EngineTest {
protected:
    void TearDown() override {
        lsSetKeepAlive({}, 0);
        EngineTest::TearDown();
    }
};

TEST_F(KeepAlive, ResetInTheCallbackEndsLoopsThatCallNoHostPredicate) {
    // Both loops never reach a host predicate: one backtracks forever, the other keeps asserting
    // and calling its own clause.
    for (const char* loop : {"repeat, fail", "assert((down(N) :- M is N + 1, down(M), true)), down(0)"}) {
        SCOPED_TRACE(loop);
        int calls = 0;
        bool nestedAnswered = false;
        lsSetKeepAlive(
            [&] {
                if (++calls == 1) nestedAnswered = Exec(QStringLiteral("X = 1"));
                // The first call runs a nested goal and the third resets, so exactly three calls
                // are expected before the loop fails.
                if (calls == 3) engine.Reset();
            },
            20);
        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(Exec(QString::fromLatin1(loop))) << "a reset program fails";
        // The time bound only catches a loop that the reset did not end.
        EXPECT_LT(clock.elapsed(), 5000);
        EXPECT_EQ(calls, 3);
        EXPECT_TRUE(nestedAnswered) << "goals nest in the keep-alive";
        // Cleared before the next goal so that goal cannot bump calls.
        lsSetKeepAlive({}, 0);
        EXPECT_TRUE(Exec(QStringLiteral("X = 2"))) << "the engine answers after the reset";
    }
}

TEST_F(KeepAlive, ShortGoalsAndAStoppedKeepAliveCallNothing) {
    int calls = 0;
    lsSetKeepAlive([&] { ++calls; }, 200);
    // Each of these goals is expected to end before the keep-alive is due, so calls stays 0.
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(Exec(QStringLiteral("between(1, 1000, X), X > 999")));
    EXPECT_EQ(calls, 0);
    lsSetKeepAlive({}, 0);
    EXPECT_TRUE(Exec(QStringLiteral("between(1, 3000000, X), X > 2999999")));
    EXPECT_EQ(calls, 0);
}

}  // namespace
