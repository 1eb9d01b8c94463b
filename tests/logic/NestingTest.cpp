/*
 * Tests goals that a foreign predicate starts while an outer goal is running, and what Reset does
 * from inside them. The fixture adds nest and nest_all, which counts solutions with CallStr and
 * Redo. It also adds do_reset, which resets, records whether the engine reports aborting and tries
 * one more goal. Together they show a reset aborts every running level at once and keeps earlier
 * side effects. The aborting state is cleared once the outermost goal has returned.
 */
#include "LogicTestSupport.h"

#include "logic/LSLibrary.h"

namespace {

// Goals started from inside a foreign predicate, as a host predicate that pumps user
// interface events starts them, and Reset issued from such nested goals.
class Nesting : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AddNestPredicate();
        // nest_all(Goal, Count): counts the solutions of Goal with CallStr and Redo.
        engine.AddPred(QStringLiteral("nest_all"), 2, [this](TEngID eid) {
            QString goal;
            if (lsGetParm(eid, 1, cASTR, goal) != lsOK) return false;
            TTerm term = 0;
            qint32 count = 0;
            // CallStr gives the first solution and each Redo the next, until one fails.
            for (bool found = engine.CallStr(term, goal); found; found = engine.Redo()) ++count;
            // The predicate fails when the count does not unify with its second argument.
            return lsUnifyParm(eid, 2, cINT, count) == lsTrue;
        });
        engine.AddPred(QStringLiteral("do_reset"), 0, [this](TEngID) {
            engine.Reset();
            abortingSeen = engine.IsAborting();
            TTerm term = 0;
            // The program is being aborted: further goals fail at once.
            afterResetResult = engine.ExecStr(term, QStringLiteral("assertz(mark(too_late))"));
            // Returning true does not rescue the program, because the abort still makes the outer
            // goal fail.
            return true;
        });
    }

    bool abortingSeen = false;
    bool afterResetResult = true;
};

TEST_F(Nesting, AForeignPredicateRunsANestedGoal) {
    EXPECT_TRUE(Exec(QStringLiteral("assertz(v(1)), nest(`v(X), Y is X + 1, assertz(v(Y))`), v(2)")));
    EXPECT_EQ(nestedResults, std::vector<bool>{true});
    EXPECT_FALSE(Exec(QStringLiteral("nest(`fail`)")));
    // Doubled backquotes put a backquote inside the outer backquoted string, which lets nesting go
    // two levels deep.
    EXPECT_TRUE(Exec(QStringLiteral("nest(`nest(``assertz(deep(3))``)`), deep(3)")));
}

TEST_F(Nesting, ANestedCallGoesThroughItsSolutions) {
    TTerm term = 0;
    ASSERT_TRUE(engine.ExecStr(term, QStringLiteral("nest_all(`member(_, [a, b, c])`, N)")));
    // The returned term is the goal with N bound to 3.
    EXPECT_EQ(engine.TermToStr(term), QStringLiteral("nest_all(member(_, [a, b, c]),3)"));
}

TEST_F(Nesting, ANestedCallLeftOpenEndsWithItsForeignPredicate) {
    engine.AddPred(QStringLiteral("leave_open"), 0, [this](TEngID) {
        TTerm term = 0;
        return engine.CallStr(term, QStringLiteral("member(_, [1, 2, 3])"));
    });
    TTerm outer = 0;
    ASSERT_TRUE(engine.CallStr(outer, QStringLiteral("member(X, [p, q]), leave_open")));
    ASSERT_TRUE(engine.Redo());  // the outer call, not the nested one
    EXPECT_EQ(engine.TermToStr(outer), QStringLiteral("member(q,[p,q]),leave_open"));
    // The call left open inside leave_open ended when that predicate returned, so q was the last
    // solution.
    EXPECT_FALSE(engine.Redo());
}

TEST_F(Nesting, ResetFromANestedGoalAbortsTheOuterProgram) {
    EXPECT_FALSE(Exec(QStringLiteral(
        "assertz(mark(0)), nest(`assertz(mark(1)), do_reset, assertz(mark(2))`), assertz(mark(3))")));
    // The nested goal fails, so marks 2 and 3 are never asserted.
    EXPECT_EQ(nestedResults, std::vector<bool>{false});
    EXPECT_TRUE(abortingSeen);
    EXPECT_FALSE(afterResetResult);
    // The aborting state ends once the outermost goal has returned.
    EXPECT_FALSE(engine.IsAborting());
    // The engine stays usable, and what ran before the reset stays done.
    EXPECT_TRUE(Exec(QStringLiteral("true")));
    EXPECT_TRUE(Exec(QStringLiteral("findall(M, mark(M), [0, 1])")));
}

TEST_F(Nesting, ResetInsideTheRunningGoalAbortsIt) {
    EXPECT_FALSE(Exec(QStringLiteral("do_reset, assertz(mark(after))")));
    // The abort struck before the assertz ran.
    EXPECT_FALSE(Exec(QStringLiteral("mark(_)")));
    TTerm term = 0;
    EXPECT_FALSE(engine.CallStr(term, QStringLiteral("member(X, [1, 2]), do_reset")));
    // The open call was aborted too, so it has no further solution.
    EXPECT_FALSE(engine.Redo());
    EXPECT_TRUE(Exec(QStringLiteral("member(2, [1, 2])")));
}

TEST_F(Nesting, UserCodeCannotCatchTheAbort) {
    // catch/3 does not stop the abort, whether do_reset runs directly or through a nested goal.
    EXPECT_FALSE(Exec(QStringLiteral("catch(do_reset, _, true), assertz(mark(caught))")));
    EXPECT_FALSE(Exec(QStringLiteral("mark(_)")));
    EXPECT_FALSE(Exec(QStringLiteral("catch(nest(`do_reset`), _, true), assertz(mark(caught))")));
    EXPECT_FALSE(Exec(QStringLiteral("mark(_)")));
}

TEST_F(Nesting, ResetWithoutARunningGoalEndsOpenCalls) {
    TTerm term = 0;
    ASSERT_TRUE(engine.CallStr(term, QStringLiteral("member(X, [1, 2, 3])")));
    const int resets = lsCallCount(TLSCall::Reset);
    engine.Reset();
    // Without a running goal, Reset reaches the library and ends the open call.
    EXPECT_EQ(lsCallCount(TLSCall::Reset), resets + 1);
    EXPECT_FALSE(engine.Redo());
    EXPECT_TRUE(Exec(QStringLiteral("true")));
}

TEST_F(Nesting, ErrorsOfNestedGoalsStayInside) {
    QString nestedError;
    engine.AddPred(QStringLiteral("nest_error"), 0, [&](TEngID) {
        // The nested goal's exception reaches the foreign predicate as an ELogicServer, and the
        // outer goal still succeeds.
        nestedError = ErrorOf([&] { Exec(QStringLiteral("X is foo + 1")); });
        return true;
    });
    EXPECT_TRUE(Exec(QStringLiteral("nest_error")));
    EXPECT_TRUE(nestedError.startsWith(QStringLiteral("lsExecStr: %1 ").arg(lsErrException)))
        << nestedError.toStdString();
}

TEST_F(Nesting, CloseIsRefusedWhileAGoalRuns) {
    QString closeError;
    engine.AddPred(QStringLiteral("try_close"), 0, [&](TEngID) {
        closeError = ErrorOf([&] { engine.Close(); });
        return true;
    });
    EXPECT_TRUE(Exec(QStringLiteral("try_close")));
    // Close inside a running goal throws lsErrBusy and leaves the engine open.
    EXPECT_TRUE(closeError.startsWith(QStringLiteral("lsClose: %1 ").arg(lsErrBusy))) << closeError.toStdString();
    EXPECT_TRUE(engine.IsOpen());
}

}  // namespace
