/*
 * Checks how lsi.Query runs a goal, prints it on the console and reports the result. Query returns
 * the number of solutions. It writes the goal as "?- goal", then any solution lines and text the
 * goal prints, then "yes" or "no". Console lines are coloured by kind: printed text light blue,
 * the echo lime, the verdict yellow, errors orange. A goal with no solution is also passed to the
 * fixture's commands through OnCommand. The runner keeps a busy state while a goal runs, so a goal
 * started inside another prints "busy", and that state is cleared even when an exception escapes.
 */
#include "LSITestSupport.h"

#include "logic/LSLibrary.h"

namespace {

class QueryRunner : public LSITest {};

// One row: the goal, whether it runs with exec set, the count Query must return, and the console
// lines and colours expected from that query alone.
struct TQueryCase {
    const char* goal;
    bool exec;
    int solutions;
    QStringList lines;
    std::vector<TColor> colors;
};

TEST_F(QueryRunner, EchoesTheGoalAndItsAnswers) {
    const TQueryCase cases[] = {
        {"member(X, [a, b])", false, 2,
         {"?- member(X, [a, b])", "member(a,[a,b])", "member(b,[a,b])", "yes"},
         {kLSILime, kLSILime, kLSILime, kLSIYellow}},
        {"member(X, [a, b])", true, 1, {"?- member(X, [a, b])", "yes"}, {kLSILime, kLSIYellow}},
        {"true", false, 1, {"?- true", "yes"}, {kLSILime, kLSIYellow}},
        {"fail", false, 0, {"?- fail", "no"}, {kLSILime, kLSIYellow}},
        {"no_such_predicate(1)", true, 0, {"?- no_such_predicate(1)", "no"}, {kLSILime, kLSIYellow}},
        {"write(hello)", true, 1, {"hello", "?- write(hello)", "yes"}, {kLSILightBlue, kLSILime, kLSIYellow}},
        {"write(a), nl, write(b)", true, 1, {"a", "b", "?- write(a), nl, write(b)", "yes"},
         {kLSILightBlue, kLSILightBlue, kLSILime, kLSIYellow}},
    };
    // Each case records the line count first, so only the lines that query added are compared.
    for (const TQueryCase& c : cases) {
        const int from = LineCount();
        // With exec unset every solution is printed as the goal with its bindings filled in, for
        // example member(a,[a,b]). With exec set only the count is reported: member/2 then gives 1
        // and prints no solution lines. Text written by write/1 appears before the echo.
        EXPECT_EQ(lsi.Query(QString::fromUtf8(c.goal), c.exec), c.solutions) << c.goal;
        EXPECT_EQ(LinesFrom(from), c.lines) << c.goal;
        std::vector<TColor> colors;
        for (size_t i = static_cast<size_t>(from); i < console.Lines().size(); ++i)
            colors.push_back(console.Lines()[i].color);
        EXPECT_EQ(colors, c.colors) << c.goal;
    }
    EXPECT_FALSE(lsi.Busy());
}

// "help" and "fail" have no solution and reach the command list in the order they ran. "true"
// succeeds and is left out.
TEST_F(QueryRunner, AGoalWithoutSolutionGoesToTheCommands) {
    lsi.Query(QStringLiteral("help"), false);
    lsi.Query(QStringLiteral("fail"), true);
    lsi.Query(QStringLiteral("true"), false);
    EXPECT_EQ(commands, (QStringList{"help", "fail"}));
}

// An engine error becomes a printed orange message, Query returns 0, and nothing reaches the
// command list. Only the start of the message is fixed.
TEST_F(QueryRunner, ErrorsArePrintedInOrangeAndNeverRaised) {
    const struct {
        const char* goal;
        const char* messageStart;
    } cases[] = {
        {"throw(oops)", "lsExecStr: 107 "},
        {"foo(", "lsExecStr: 106 "},
        {"X is 1/0", "lsExecStr: 107 "},
    };
    for (const auto& c : cases) {
        const int from = LineCount();
        EXPECT_EQ(lsi.Query(QString::fromUtf8(c.goal), true), 0) << c.goal;
        const QStringList lines = LinesFrom(from);
        ASSERT_EQ(lines.size(), 2) << c.goal;
        EXPECT_EQ(lines[0], QStringLiteral("?- ") + c.goal);
        EXPECT_TRUE(lines[1].startsWith(QString::fromUtf8(c.messageStart))) << qPrintable(lines[1]);
        EXPECT_EQ(console.Lines().back().color, kLSIOrange);
    }
    EXPECT_TRUE(commands.isEmpty());
    EXPECT_FALSE(lsi.Busy());
}

// The first two solutions are printed and counted before the third throws. The lines are the echo,
// two solutions and the message. The message names lsRedo because the error came while
// backtracking rather than on the first call.
TEST_F(QueryRunner, AnErrorAfterSomeSolutionsKeepsTheirCount) {
    const QString goal = QStringLiteral("member(X, [1, 2, 3]), (X == 3 -> throw(late) ; true)");
    const int from = LineCount();
    EXPECT_EQ(lsi.Query(goal, false), 2);
    const QStringList lines = LinesFrom(from);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("lsRedo: 107 "))) << qPrintable(lines[3]);
    // The engine is free for the next goal.
    EXPECT_EQ(lsi.Query(QStringLiteral("member(X, [1, 2])"), false), 2);
}

// A goal already in the history is not added again and keeps its place: a, b, a, c, b leaves c, b,
// a.
TEST_F(QueryRunner, TheHistoryHoldsEveryGoalOnceNewestFirst) {
    for (const char* goal : {"a", "b", "a", "c", "b"}) lsi.Query(QString::fromUtf8(goal), true);
    EXPECT_EQ(console.History(), (QStringList{"c", "b", "a"}));
}

TEST_F(QueryRunner, AGoalStartedWhileAnotherRunsPrintsBusy) {
    // nest(Goal) runs a goal while the outer one waits, as events do while a program delays.
    lsi.LSEngine().AddPred(QStringLiteral("nest"), 1, [this](TEngID eid) {
        // nest/1 reads its string argument and runs it as a nested query, succeeding when that
        // query finds a solution.
        QString goal;
        if (lsGetParm(eid, 1, cASTR, goal) != lsOK) return false;
        return lsi.Query(goal, true) > 0;
    });
    const int from = LineCount();
    // The inner query prints orange "busy" first, then still runs with its own echo and verdict,
    // and the outer echo follows.
    EXPECT_EQ(lsi.Query(QStringLiteral("nest(`assertz(seen(1))`), seen(1)"), true), 1);
    EXPECT_EQ(LinesFrom(from), (QStringList{"busy", "?- assertz(seen(1))", "yes", "?- nest(`assertz(seen(1))`), seen(1)",
                                            "yes"}));
    EXPECT_EQ(console.Lines()[static_cast<size_t>(from)].color, kLSIOrange);
    EXPECT_FALSE(lsi.Busy());

    // Each goal started while the outer one runs says so, the second as well as the first.
    const int second = LineCount();
    // The second nested call also prints "busy", so an inner query returning does not clear the
    // outer query's busy state.
    EXPECT_EQ(lsi.Query(QStringLiteral("nest(`true`), nest(`true`)"), true), 1);
    EXPECT_EQ(LinesFrom(second), (QStringList{"busy", "?- true", "yes", "busy", "?- true", "yes",
                                              "?- nest(`true`), nest(`true`)", "yes"}));
    EXPECT_FALSE(lsi.Busy());
}

TEST_F(QueryRunner, AnyErrorLeavesTheRunnerFree) {
    // An exception thrown by OnCommand is not caught by Query. It propagates out of Query, yet the
    // busy state is still cleared.
    lsi.OnCommand = [](TkvCustomLSI*, const QString&) { throw 42; };
    EXPECT_THROW(lsi.Query(QStringLiteral("fail"), true), int);
    EXPECT_FALSE(lsi.Busy());
    const int from = LineCount();
    // With the handler removed, the runner works normally again.
    lsi.OnCommand = nullptr;
    EXPECT_EQ(lsi.Query(QStringLiteral("true"), true), 1);
    EXPECT_EQ(LinesFrom(from), (QStringList{"?- true", "yes"}));
}

}  // namespace
