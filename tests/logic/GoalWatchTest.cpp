/*
 * Checks that a goal ended from outside the engine, by a timeout armed on a TGoalWatch or by the
 * static TGoalWatch::Interrupt(), surfaces as an "interrupted and reset" error that names the
 * entry function, and that the engine still runs goals afterwards. The fixture owns one watch.
 * Each test arms it before running a goal, disarms it afterwards and then reads Ended() to learn
 * which cause stopped the goal. An interrupt reaches the engine asynchronously, so
 * InterruptArrives() polls the engine's aborting flag before a test relies on it.
 */
#include "LogicTestSupport.h"

#include "logic/GoalWatch.h"
#include "logic/LSLibrary.h"

#include <QElapsedTimer>
#include <QThread>

#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Goals ended from outside the engine: a timeout, or an interrupt asked for by a signal handler.
class GoalWatch : public EngineTest {
protected:
    // Expected error text for a goal started through ExecStr. The Redo case builds its own text
    // with the lsRedo prefix.
    QString Interrupted() const {
        return QStringLiteral("lsExecStr: %1 the goal was interrupted and reset").arg(lsErrInterrupted);
    }
    // Waits until the engine has seen the interrupt that Interrupt() asked for.
    bool InterruptArrives() {
        // The 10000 ms ceiling turns a lost interrupt into a failed ASSERT rather than a hung
        // test.
        QElapsedTimer waited;
        waited.start();
        while (!engine.IsAborting() && waited.elapsed() < 10000) QThread::msleep(5);
        // The flag is read once more, so the caller learns whether the interrupt came or the wait
        // ran out.
        return engine.IsAborting();
    }

    // Shared by all tests. Each test disarms it before it checks Ended().
    TGoalWatch watch;
};

TEST_F(GoalWatch, ATimeoutResetsARunningOrWaitingGoal) {
    // A busy Prolog loop, a sleeping builtin and an endless generator that calls a builtin at each
    // step: the timeout must reach a goal however it spends its time.
    for (const char* goal : {"repeat, fail", "system:sleep(60)", "between(1, inf, X), atom_length(abc, _), fail"}) {
        // 200 ms ends each goal long before it could finish on its own.
        watch.Arm(200ms);
        EXPECT_EQ(ErrorOf([&] { Exec(QString::fromLatin1(goal)); }), Interrupted()) << goal;
        watch.Disarm();
        EXPECT_EQ(watch.Ended(), TGoalWatch::TEnd::Timeout);
        // Checked on every pass, so each reset leaves the engine ready for the next goal.
        EXPECT_TRUE(Exec(QStringLiteral("true")));
    }
}

TEST_F(GoalWatch, ACallThroughEndlessSolutionsIsResetToo) {
    watch.Arm(200ms);
    TTerm term = 0;
    // The loop asks for solutions forever. The timeout lands inside some Redo, so the error is
    // raised by lsRedo rather than lsCallStr.
    const QString error = ErrorOf([&] {
        for (bool found = engine.CallStr(term, QStringLiteral("between(1, inf, X)")); found; found = engine.Redo())
            engine.TermToStr(term);
    });
    watch.Disarm();
    EXPECT_EQ(error, QStringLiteral("lsRedo: %1 the goal was interrupted and reset").arg(lsErrInterrupted));
    // The reset closed the call, so nothing is left for Redo.
    EXPECT_FALSE(engine.Redo());
    EXPECT_TRUE(Exec(QStringLiteral("true")));
}

TEST_F(GoalWatch, AGoalThatEndsInTimeIsLeftAlone) {
    // 30 s is far more than summing 1..1000 needs. The expected sum is 1000*1001/2 = 500500.
    watch.Arm(30s);
    EXPECT_TRUE(Exec(QStringLiteral("numlist(1, 1000, L), sum_list(L, 500500)")));
    watch.Disarm();
    EXPECT_EQ(watch.Ended(), TGoalWatch::TEnd::None);
}

TEST_F(GoalWatch, AnInterruptResetsTheRunningGoal) {
    // Calls Interrupt 200 ms into the goal from another thread, as a signal handler would.
    std::thread pressCtrlC([] {
        std::this_thread::sleep_for(200ms);
        TGoalWatch::Interrupt();
    });
    EXPECT_EQ(ErrorOf([&] { Exec(QStringLiteral("repeat, fail")); }), Interrupted());
    // Joined before Ended() is read, so the interrupt has certainly been requested.
    pressCtrlC.join();
    EXPECT_EQ(watch.Ended(), TGoalWatch::TEnd::Interrupt);
    EXPECT_TRUE(Exec(QStringLiteral("true")));
}

TEST_F(GoalWatch, AnInterruptBetweenGoalsEndsTheNextUnlessWithdrawn) {
    // With no goal running, the interrupt is kept pending and ends the next goal. Even
    // assertz(ran) is stopped, so ran is never added.
    TGoalWatch::Interrupt();
    ASSERT_TRUE(InterruptArrives());
    EXPECT_EQ(ErrorOf([&] { Exec(QStringLiteral("assertz(ran)")); }), Interrupted());
    EXPECT_FALSE(Exec(QStringLiteral("ran")));
    // A second pending interrupt is withdrawn by Disarm, so "true" then succeeds.
    TGoalWatch::Interrupt();
    ASSERT_TRUE(InterruptArrives());
    watch.Disarm();
    EXPECT_TRUE(Exec(QStringLiteral("true")));
}

}  // namespace
