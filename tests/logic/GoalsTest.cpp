/*
 * Exercises the engine's goal interface. CallStr opens a call whose further solutions Redo walks,
 * ExecStr keeps only the first solution, and ClearCall drops an open call. Every failure is raised
 * as text that starts with the raising function's name and a numeric code, and ErrorOf catches
 * that text. The tests also cover the text-length limits, the argument accessors on solution
 * terms, undefined predicates, halt, and a call that stays open while another goal runs.
 */
#include "LogicTestSupport.h"

#include "logic/LSLibrary.h"

namespace {

using Goals = EngineTest;

// TermToStr writes the goal with its current bindings, so each solution shows X replaced by the
// member found.
TEST_F(Goals, CallStrAndRedoGoThroughAllSolutions) {
    TTerm term = 0;
    QStringList solutions;
    bool found = engine.CallStr(term, QStringLiteral("member(X, [a, b, c])"));
    while (found) {
        solutions << engine.TermToStr(term);
        found = engine.Redo();
    }
    EXPECT_EQ(solutions, QStringList({"member(a,[a,b,c])", "member(b,[a,b,c])", "member(c,[a,b,c])"}));
    // A Redo after the last solution is false, and LastResult stays 0, so running out is not an
    // error.
    EXPECT_FALSE(engine.Redo());  // the call ended with its last solution
    EXPECT_EQ(engine.LastResult(), 0);
}

TEST_F(Goals, GoalWithoutSolutionIsFalseWithoutError) {
    TTerm term = 0;
    // Neither a goal without solutions nor fail raises anything.
    EXPECT_FALSE(engine.CallStr(term, QStringLiteral("member(x, [a, b])")));
    EXPECT_FALSE(engine.ExecStr(term, QStringLiteral("fail")));
    EXPECT_FALSE(engine.Redo());
}

TEST_F(Goals, ExecStrTakesTheFirstSolutionOnly) {
    TTerm term = 0;
    // ExecStr commits to the first solution. Only seen(1) is asserted, which the findall checks,
    // and no call is left for Redo.
    ASSERT_TRUE(engine.ExecStr(term, QStringLiteral("member(X, [1, 2, 3]), assertz(seen(X))")));
    EXPECT_EQ(engine.TermToStr(term), QStringLiteral("member(1,[1,2,3]),assertz(seen(1))"));
    EXPECT_FALSE(engine.Redo());
    EXPECT_TRUE(Exec(QStringLiteral("findall(X, seen(X), [1])")));
}

TEST_F(Goals, UndefinedPredicateFailsInUserCode) {
    EXPECT_FALSE(Exec(QStringLiteral("no_such_predicate(1, 2)")));
    // A bare atom for a missing predicate fails the same way through Call.
    EXPECT_FALSE(Call(QStringLiteral("no_such_predicate")));
    EXPECT_TRUE(Exec(QStringLiteral("assertz((calls_missing :- missing_goal(1)))")));
    // The failure also holds when the missing predicate is reached through a user clause.
    EXPECT_FALSE(Exec(QStringLiteral("calls_missing")));
    // The environment command words reach the host only through this failure.
    for (const char* word : {"help", "lsver", "envver", "getlangterms", "cls"})
        EXPECT_FALSE(Exec(QString::fromLatin1(word))) << word;
    // Library predicates are still loaded on first use.
    EXPECT_TRUE(Exec(QStringLiteral("last([1, 2, 3], 3)")));
}

TEST_F(Goals, UndefinedPredicateInASystemModuleStillRaises) {
    // Inside a system module the existence error is still thrown, so the catch succeeds.
    EXPECT_TRUE(Exec(QStringLiteral(
        "catch(lists:no_such_predicate_here, error(existence_error(procedure, _), _), true)")));
}

TEST_F(Goals, BackquotedTextIsAStringAndDoubleQuotedTextCodes) {
    // `Pump station` has 12 characters, and backquotes make it a string.
    EXPECT_TRUE(Exec(QStringLiteral("X = `Pump station`, string(X), string_length(X, 12)")));
    // Double quotes give a code list, so "ab" equals [97, 98].
    EXPECT_TRUE(Exec(QStringLiteral("X = \"ab\", X == [97, 98]")));
    // Backquotes mean a string also when text is read by term_to_atom.
    EXPECT_TRUE(Exec(QStringLiteral("term_to_atom(T, 'f(`a`)'), T = f(S), string(S)")));
}

TEST_F(Goals, SyntaxErrorRaisesWithTheFunctionName) {
    const QString exec = ErrorOf([&] { Exec(QStringLiteral("foo(")); });
    EXPECT_TRUE(exec.startsWith(QStringLiteral("lsExecStr: %1 ").arg(lsErrSyntax))) << exec.toStdString();
    EXPECT_TRUE(exec.contains(QStringLiteral("Syntax error"))) << exec.toStdString();
    // "a b c" is not valid operator syntax. LastResult then keeps the code of the last failed
    // call.
    const QString call = ErrorOf([&] { Call(QStringLiteral("a b c")); });
    EXPECT_TRUE(call.startsWith(QStringLiteral("lsCallStr: %1 ").arg(lsErrSyntax))) << call.toStdString();
    EXPECT_EQ(engine.LastResult(), lsErrSyntax);
}

TEST_F(Goals, ThrownExceptionRaisesWithTheFunctionName) {
    // An uncaught throw gives lsErrException, and the text includes the ball.
    const QString thrown = ErrorOf([&] { Call(QStringLiteral("throw(my_ball)")); });
    EXPECT_TRUE(thrown.startsWith(QStringLiteral("lsCallStr: %1 ").arg(lsErrException))) << thrown.toStdString();
    EXPECT_TRUE(thrown.contains(QStringLiteral("my_ball"))) << thrown.toStdString();
    const QString arithmetic = ErrorOf([&] { Exec(QStringLiteral("X is 1 / 0")); });
    EXPECT_TRUE(arithmetic.startsWith(QStringLiteral("lsExecStr: %1 ").arg(lsErrException)));
    // Either the formal error term or its message text is accepted.
    EXPECT_TRUE(arithmetic.contains(QStringLiteral("zero_divisor")) ||
                arithmetic.contains(QStringLiteral("division by zero")))
        << arithmetic.toStdString();
    // The exception text is capped: at most a prefix of the same length plus kLSExceptTextMax
    // characters.
    EXPECT_LE(arithmetic.size(), QStringLiteral("lsExecStr: 107 ").size() + kLSExceptTextMax);
    // The engine is still usable.
    EXPECT_TRUE(Exec(QStringLiteral("true")));
}

TEST_F(Goals, ErrorInsideRedoRaisesWithTheFunctionName) {
    TTerm term = 0;
    // The first solution X = 1 divides cleanly. The Redo reaches X = 0, so the division error is
    // raised by lsRedo.
    ASSERT_TRUE(engine.CallStr(term, QStringLiteral("member(X, [1, 0]), Y is 1 / X")));
    const QString redo = ErrorOf([&] { engine.Redo(); });
    EXPECT_TRUE(redo.startsWith(QStringLiteral("lsRedo: %1 ").arg(lsErrException))) << redo.toStdString();
    // The error also closed the call.
    EXPECT_FALSE(engine.Redo());
}

TEST_F(Goals, TextsLongerThanTheLimitRaise) {
    const QString atom = QStringLiteral("atom_length('%1', _)");
    // The template is 20 characters long, including the 2-character "%1", so a filler of
    // kLSTextMax - 18 characters makes the goal exactly kLSTextMax long.
    const QString fits = atom.arg(QString(kLSTextMax - atom.size() + 2, QLatin1Char('a')));
    ASSERT_EQ(fits.size(), kLSTextMax);
    EXPECT_TRUE(Exec(fits));
    // One more filler character makes kLSTextMax + 1, which every reader of goal text refuses.
    const QString tooLong = atom.arg(QString(kLSTextMax - atom.size() + 3, QLatin1Char('a')));
    const QString error = ErrorOf([&] { Exec(tooLong); });
    EXPECT_TRUE(error.startsWith(QStringLiteral("lsExecStr: %1 ").arg(lsErrTextTooLong))) << error.toStdString();
    EXPECT_TRUE(ErrorOf([&] { Call(tooLong); }).startsWith(QStringLiteral("lsCallStr: ")));
    TTerm term = 0;
    EXPECT_TRUE(ErrorOf([&] { engine.StrToTerm(term, tooLong); }).startsWith(QStringLiteral("lsStrToTerm: ")));

    // Written out, the bound list alone is 60000 "x" separated by commas, well over 100000
    // characters, so TermToStr is expected to refuse it.
    ASSERT_TRUE(engine.ExecStr(term, QStringLiteral("length(L, 60000), maplist(=(x), L)")));
    const QString written = ErrorOf([&] { engine.TermToStr(term); });
    EXPECT_TRUE(written.startsWith(QStringLiteral("lsTermToStr: %1 ").arg(lsErrTextTooLong))) << written.toStdString();
}

TEST_F(Goals, ClearCallEndsTheCallBeforeItsLastSolution) {
    TTerm term = 0;
    ASSERT_TRUE(engine.CallStr(term, QStringLiteral("member(X, [1, 2, 3])")));
    // Drops the open call before its last solution, so Redo has nothing to continue. A second
    // ClearCall must not throw.
    engine.ClearCall();
    EXPECT_FALSE(engine.Redo());
    engine.ClearCall();  // nothing left to clear
}

TEST_F(Goals, ACallSurvivesAnotherGoalRunInBetween) {
    TTerm outer = 0;
    // The outer call stays open while ExecStr runs another goal, and Redo then resumes the outer
    // call.
    ASSERT_TRUE(engine.CallStr(outer, QStringLiteral("member(X, [1, 2])")));
    TTerm inner = 0;
    ASSERT_TRUE(engine.ExecStr(inner, QStringLiteral("Y = 5")));
    EXPECT_EQ(engine.TermToStr(inner), QStringLiteral("5=5"));
    ASSERT_TRUE(engine.Redo());
    EXPECT_EQ(engine.TermToStr(outer), QStringLiteral("member(2,[1,2])"));
    EXPECT_FALSE(engine.Redo());
}

TEST_F(Goals, TermsAndTexts) {
    TTerm term = 0;
    // The backquoted caption is written without its backquotes.
    engine.StrToTerm(term, QStringLiteral("re(12, `Pump`, x, on, [e1:1, e2:2])"));
    EXPECT_EQ(engine.TermToStr(term), QStringLiteral("re(12,Pump,x,on,[e1:1,e2:2])"));
    EXPECT_EQ(engine.GetArgInt(term, 1), 12);
    QString caption;
    EXPECT_EQ(lsGetArg(engine.EngineID(), term, 2, cASTR, caption), lsOK);
    EXPECT_EQ(caption, QStringLiteral("Pump"));
    EXPECT_EQ(lsGetArgType(engine.EngineID(), term, 2), pSTR);
    EXPECT_EQ(lsGetArgType(engine.EngineID(), term, 5), pLIST);
    // Argument 3 is the atom x, which cannot be read as an integer. Index 6 is past the arity of
    // 5.
    const QString error = ErrorOf([&] { engine.GetArgInt(term, 3); });
    EXPECT_TRUE(error.startsWith(QStringLiteral("lsGetArg: %1 ").arg(lsErrConversion))) << error.toStdString();
    EXPECT_TRUE(ErrorOf([&] { engine.GetArgInt(term, 6); }).startsWith(QStringLiteral("lsGetArg: %1 ").arg(lsErrBadIndex)));
    EXPECT_TRUE(ErrorOf([&] { engine.StrToTerm(term, QStringLiteral("f(")); })
                    .startsWith(QStringLiteral("lsStrToTerm: %1 ").arg(lsErrSyntax)));
    // A quoted Cyrillic atom comes back intact and unquoted.
    engine.StrToTerm(term, QStringLiteral("'Привет мир'"));
    EXPECT_EQ(engine.TermToStr(term), QStringLiteral("Привет мир"));
}

TEST_F(Goals, FactsAreReadBackThroughTheSolutionTerm) {
    ASSERT_TRUE(Exec(QStringLiteral("assertz(e(re(7, `Valve`, valve, open, [])))")));
    TTerm term = 0;
    // The solution term is the goal e(re(...)) with bindings, so argument 1 is read as a term and
    // then taken apart.
    ASSERT_TRUE(engine.CallStr(term, QStringLiteral("e(re(7, _, _, _, _))")));
    TTerm re = 0;
    ASSERT_EQ(lsGetArg(engine.EngineID(), term, 1, cTERM, re), lsOK);
    EXPECT_EQ(engine.GetArgInt(re, 1), 7);
    QString caption, type, value;
    EXPECT_EQ(lsGetArg(engine.EngineID(), re, 2, cASTR, caption), lsOK);
    EXPECT_EQ(lsGetArg(engine.EngineID(), re, 3, cASTR, type), lsOK);
    EXPECT_EQ(lsGetArg(engine.EngineID(), re, 4, cASTR, value), lsOK);
    EXPECT_EQ(QStringList({caption, type, value}), QStringList({"Valve", "valve", "open"}));
    // The call still has open choices, so it is cleared.
    engine.ClearCall();
}

TEST_F(Goals, HaltEndsTheGoalNotTheProgram) {
    // halt is caught as lsErrHalted, and the engine goes on running goals.
    EXPECT_TRUE(ErrorOf([&] { Exec(QStringLiteral("halt")); })
                    .startsWith(QStringLiteral("lsExecStr: %1 halt ended the goal").arg(lsErrHalted)));
    EXPECT_TRUE(Exec(QStringLiteral("true")));
}

}  // namespace
