#include "LogicTestSupport.h"

#include "logic/LSLibrary.h"

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

namespace {

// What a program can do to the engine's own limits: terms nested deeper than the C stack can
// follow, and more texts converted in one process than the engine keeps buffers for.
using EngineLimits = EngineTest;

// f(f(...f(x)...)) nested `depth` deep.
QByteArray Nested(int depth) { return QByteArray("f(").repeated(depth) + 'x' + QByteArray(")").repeated(depth); }

TEST_F(EngineLimits, AnAnswerTooDeepToWriteIsAnErrorAndTheEngineLives) {
    TTerm term = 0;
    ASSERT_TRUE(engine.CallStr(term, QStringLiteral("length(L, 20000), foldl([_, A, f(A)]>>true, L, x, T)")));
    const QString error = ErrorOf([&] { engine.TermToStr(term); });
    EXPECT_TRUE(error.startsWith(QStringLiteral("lsTermToStr: %1 ").arg(lsErrConversion))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("C-stack"))) << error.toStdString();
    engine.ClearCall();
    // Prolog's own writer meets the same limit as an error of the goal.
    const QString written = ErrorOf([&] {
        Exec(QStringLiteral("length(L, 20000), foldl([_, A, f(A)]>>true, L, x, T), "
                            "with_output_to(string(_), write(T))"));
    });
    EXPECT_TRUE(written.contains(QStringLiteral("C-stack"))) << written.toStdString();
    EXPECT_TRUE(Exec(QStringLiteral("X = f(f(x)), X = f(Y), Y == f(x)")));
}

TEST_F(EngineLimits, AProgramFileWithADeepTermIsAnErrorAndTheEngineLives) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("deep.pl"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("before(1).\nvalue(" + Nested(15000) + ").\n");
    file.close();
    const QString error = ErrorOf([&] { Exec(QStringLiteral("consult(`%1`)").arg(path)); });
    EXPECT_TRUE(error.contains(QStringLiteral("C-stack"))) << error.toStdString();
    EXPECT_TRUE(Exec(QStringLiteral("before(1)")));
}

TEST_F(EngineLimits, AMillionConversionsDoNotExhaustTheEngine) {
    TTerm term = 0;
    ASSERT_TRUE(engine.ExecStr(term, QStringLiteral("X = answer(42)")));
    QString text;
    for (int i = 0; i < 1049000; ++i) text = engine.TermToStr(term);
    EXPECT_EQ(text, QStringLiteral("answer(42)=answer(42)"));
    EXPECT_TRUE(Exec(QStringLiteral("true")));
}

// A goal that adds clauses without end grows the process until the memory bound resets it; the
// engine, and the process, go on.
TEST_F(EngineLimits, AGoalThatOutgrowsTheMemoryBoundIsResetAndTheEngineLives) {
    EXPECT_EQ(lsMemoryBound(), 0);
    lsSetMemoryBound(64 * 1024 * 1024);
    const auto restore = qScopeGuard([] { lsSetMemoryBound(0); });
    for (const char* goal : {"length(L, 1000), repeat, assertz(junk(L)), fail",
                             "length(L, 1000), catch((repeat, assertz(junk(L)), fail), _, true)"}) {
        const QString error = ErrorOf([&] { Exec(QString::fromLatin1(goal)); });
        EXPECT_EQ(error, QStringLiteral("lsExecStr: %1 the goal grew the program by more than 64 MB and was reset; "
                                        "the program goes on")
                             .arg(lsErrMemory))
            << goal;
        EXPECT_TRUE(Exec(QStringLiteral("retractall(junk(_))")));
        EXPECT_FALSE(engine.IsAborting());
    }
    EXPECT_TRUE(Exec(QStringLiteral("length(L, 1000), forall(between(1, 100, _), assertz(junk(L))), retractall(junk(_))")));
}

}  // namespace
