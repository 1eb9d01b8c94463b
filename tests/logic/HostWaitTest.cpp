#include "HostTestSupport.h"

#include "logic/GoalWatch.h"
#include "logic/LSLibrary.h"

#include <QTimer>

#include <chrono>

namespace {

using namespace std::chrono_literals;

// sleep/1 and delay/1: waiting with the user interface frozen or kept alive, and the goals
// that events start while a program waits.
class HostWait : public HostTest {
protected:
    // Whether an event posted before the goal was processed while it ran.
    bool ProcessesEvents(const QString& goal) {
        bool processed = false;
        QTimer::singleShot(0, [&processed] { processed = true; });
        EXPECT_TRUE(Holds(goal)) << qPrintable(goal);
        const bool during = processed;
        QCoreApplication::processEvents();  // the event must not outlive the test
        EXPECT_TRUE(processed);
        return during;
    }
};

TEST_F(HostWait, DelayKeepsEventsAliveSleepDoesNot) {
    EXPECT_TRUE(ProcessesEvents(QStringLiteral("delay(1)")));
    // Delays are taken as unsigned 16-bit numbers: these wait nothing at all.
    EXPECT_FALSE(ProcessesEvents(QStringLiteral("delay(0)")));
    EXPECT_FALSE(ProcessesEvents(QStringLiteral("delay(65536)")));
    EXPECT_FALSE(ProcessesEvents(QStringLiteral("sleep(1)")));
    EXPECT_FALSE(ProcessesEvents(QStringLiteral("sleep(-5)")));
}

TEST_F(HostWait, AClickDuringDelayRunsItsHandlerAndReturnsIntoTheDelay) {
    ASSERT_TRUE(Holds("assertz((onClick(H, Name) :- setOP(H, `Tag`, 7), assertz(clicked(Name))))"));
    QTimer::singleShot(0, [this] { lsi.SendEvent(button, QStringLiteral("onClick")); });
    const int from = LineCount();
    EXPECT_EQ(lsi.Query(QStringLiteral("delay(20), clicked(N), assertz(after(N))"), true), 1);
    EXPECT_EQ(button->Tag(), 7);
    EXPECT_TRUE(Holds("after(`Button1`)"));
    EXPECT_EQ(LinesFrom(from), (QStringList{"busy", Goal("?- onClick({B},`Button1`)"), "yes",
                                            "?- delay(20), clicked(N), assertz(after(N))", "yes"}));
    EXPECT_FALSE(lsi.Busy());
}

TEST_F(HostWait, StopEndsALoopThatWaitsInDelay) {
    QTimer::singleShot(30, [this] { graph->SetTryFinish(true); });
    EXPECT_EQ(lsi.Query(Goal("repeat, delay(5), finish({G}), !"), true), 1);
}

TEST_F(HostWait, AResetWhileAGoalLoopsInDelayLeavesTheEngineUsable) {
    // From an event the delay processes, as Reset ELP does.
    QTimer::singleShot(30, [this] { lsi.Engine()->Reset(); });
    const int from = LineCount();
    EXPECT_EQ(lsi.Query(QStringLiteral("repeat, delay(5), fail"), true), 0);
    EXPECT_EQ(LinesFrom(from), (QStringList{"?- repeat, delay(5), fail", "no"}));
    EXPECT_FALSE(lsi.Busy());
    EXPECT_EQ(lsi.Query(Goal("float2Str(2.5, `2.5`), getOP({N}, `Caption`, `Pump`)"), true), 1);
    EXPECT_TRUE(ProcessesEvents(QStringLiteral("delay(1)")));
}

TEST_F(HostWait, WaitsEndWhenTheGoalIsInterrupted) {
    TGoalWatch watch;
    for (const char* goal : {"sleep(600000)", "delay(60000)", "repeat, delay(5), fail"}) {
        watch.Arm(100ms);
        TTerm term = 0;
        QString error;
        try {
            lsi.Engine()->ExecStr(term, QString::fromLatin1(goal));
        } catch (const ELogicServer& e) {
            error = e.Message();
        }
        watch.Disarm();
        EXPECT_EQ(error, QStringLiteral("lsExecStr: %1 the goal was interrupted and reset").arg(lsErrInterrupted))
            << goal;
    }
    EXPECT_TRUE(Holds("delay(1)"));
}

}  // namespace
