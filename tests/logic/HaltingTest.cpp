/*
 * Checks that every way a goal can ask to halt ends only that goal, reported by lsExecStr as an
 * lsErrHalted error, while the engine keeps running and is not left aborting. The forms are plain
 * halt, halt with a code, module-qualified, through call, caught, thread_exit, and from inside
 * nest/1. Further tests cover halting from created threads, removing the vl_halting wrappers, and
 * a halt that is reached only when a call is redone.
 */
#include "LogicTestSupport.h"

#include "logic/LSLibrary.h"

namespace {

// However a program halts, its goal ends and the engine, and the process, go on.
class Halting : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // nest/1 is needed by the last halting case, which halts from inside a nested goal.
        AddNestPredicate();
    }
};

TEST_F(Halting, EveryFormOfHaltingEndsTheGoalOnly) {
    const struct {
        const char* goal;
        const char* call;
    } cases[] = {
        {"halt", "halt"},
        {"halt(3)", "halt(3)"},
        {"system:halt(7)", "halt(7)"},
        {"call(system:halt(9))", "halt(9)"},
        {"G = halt(4), call(G)", "halt(4)"},
        {"catch(halt(5), _, true)", "halt(5)"},
        {"thread_exit(x)", "thread_exit(x)"},
        {"nest(`system:halt(6)`)", "halt(6)"},
    };
    for (const auto& c : cases) {
        // Wrapping the goal between assertz(before) and assertz(after) lets the checks below show
        // that the halt came after the first step and stopped the goal before the last one.
        const QString goal = QStringLiteral("assertz(before), %1, assertz(after)").arg(QString::fromLatin1(c.goal));
        const QString error = ErrorOf([&] { Exec(goal); });
        // The message names the halting call, not the goal: "call(system:halt(9))" reports
        // "halt(9)". The catch(halt(5), _, true) case shows that catch does not stop the halt.
        EXPECT_EQ(error, QStringLiteral("lsExecStr: %1 %2 ended the goal; the program goes on")
                             .arg(lsErrHalted)
                             .arg(QString::fromLatin1(c.call)))
            << c.goal;
        // This proves the first step ran, and it also removes the fact so that the next case
        // starts without it.
        EXPECT_TRUE(Exec(QStringLiteral("retract(before)"))) << c.goal;
        EXPECT_FALSE(Exec(QStringLiteral("after"))) << c.goal;
        EXPECT_FALSE(engine.IsAborting());
    }
}

TEST_F(Halting, OtherThreadsCannotHaltEitherButMayEndThemselves) {
    EXPECT_TRUE(Exec(QStringLiteral("thread_create(halt(3), Id, []), thread_join(Id, exception(E)), "
                                    "E = error(permission_error(_, _, halt(3)), _)")));
    EXPECT_TRUE(Exec(QStringLiteral("thread_create(thread_exit(done), Id, []), thread_join(Id, exited(done))")));
    EXPECT_TRUE(Exec(QStringLiteral("true")));
}

// Taking the wrappers away leaves the guard below them, and each start of the engine puts them
// back.
TEST_F(Halting, AProgramCannotTakeTheGuardAway) {
    // In all three goals the message names plain halt, even for halt(9). The third goal expects a
    // halt error rather than an endless repeat, fail loop, so catching the halt does not save the
    // goal.
    for (const char* goal : {"unwrap_predicate(system:halt/1, vl_halting), halt(9)",
                             "unwrap_predicate(system:halt/0, vl_halting), unwrap_predicate(system:halt/1, vl_halting), "
                             "halt",
                             "unwrap_predicate(system:halt/1, vl_halting), (catch(halt(9), _, true) ; true), repeat, fail"}) {
        engine.Close();
        // Restarting before each case puts the wrappers back, so every case starts from a fresh
        // engine.
        engine.Init(QString());
        const QString error = ErrorOf([&] { Exec(QString::fromLatin1(goal)); });
        EXPECT_EQ(error, QStringLiteral("lsExecStr: %1 halt ended the goal; the program goes on").arg(lsErrHalted))
            << goal;
        EXPECT_FALSE(Exec(QStringLiteral("after"))) << goal;
        EXPECT_FALSE(engine.IsAborting());
        EXPECT_TRUE(Exec(QStringLiteral("true"))) << goal;
    }
    engine.Close();
    engine.Init(QString());
    const QString error = ErrorOf([&] { Exec(QStringLiteral("halt(3)")); });
    // After a restart, halt(3) is reported with its argument again, which shows the wrapper is
    // back.
    EXPECT_EQ(error, QStringLiteral("lsExecStr: %1 halt(3) ended the goal; the program goes on").arg(lsErrHalted));
    // The outcome of the thread's halt is ignored here; the only check is that the engine still
    // answers afterwards.
    ErrorOf([&] { Exec(QStringLiteral("unwrap_predicate(system:halt/1, vl_halting), "
                                      "thread_create(halt(3), Id, []), thread_join(Id, _)")); });
    EXPECT_TRUE(Exec(QStringLiteral("true")));
}

TEST_F(Halting, AHaltingCallRedoneEndsItsCall) {
    TTerm term = 0;
    ASSERT_TRUE(engine.CallStr(term, QStringLiteral("member(X, [1, 2]), (X == 2 -> halt ; true)")));
    // CallStr stopped at X = 1 without halting; Redo backtracks into member/2, takes X = 2 and
    // reaches the halt.
    const QString error = ErrorOf([&] { engine.Redo(); });
    EXPECT_TRUE(error.startsWith(QStringLiteral("lsRedo: %1 halt ended").arg(lsErrHalted))) << error.toStdString();
    // Once the halt has ended the call, there is no further solution.
    EXPECT_FALSE(engine.Redo());
    EXPECT_TRUE(Exec(QStringLiteral("true")));
}

}  // namespace
