/*
 * The Consult fixture writes Prolog source files into a temporary directory, loads them with
 * consult or reconsult goals built as the bridge builds them, and then queries the database.
 * Everything the engine prints on its four output streams is gathered in output, which tests
 * search for error reports. A typical test calls Write, then Exec on Goal, then Solutions or Exec
 * on follow-up goals. The directory and its files live as long as the fixture.
 */
#include "LogicTestSupport.h"

#include "kernel/Encoding.h"
#include "logic/LSLibrary.h"
#include "logic/SourceText.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class Consult : public EngineTest {
protected:
    // The base SetUp runs first. The output callback and the switch of the current and user output
    // and error streams to lsFunctionStream are what make syntax and directive reports appear in
    // output.
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        engine.SetOutput(nullptr, [this](const QString& text) { output += text; });
        for (int stream : {lsCurOut, lsCurErr, lsUserOut, lsUserErr}) engine.SetStream(stream, lsFunctionStream);
    }

    // Truncate lets a test rewrite a file under the same name before reconsulting it. The QFile
    // closes when this function returns, so the bytes are on disk before the caller loads them.
    QString Write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }

    // The goal text the bridge sends: the file name between backquotes, backslashes doubled.
    static QString Goal(const char* predicate, QString path) {
        // Backslashes are doubled because they escape inside a backquoted string. For example,
        // C:\d\a.pl becomes consult(`C:\\d\\a.pl`).
        path.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
        return QStringLiteral("%1(`%2`)").arg(QString::fromLatin1(predicate), path);
    }

    QStringList Solutions(const QString& goal) {
        QStringList found;
        TTerm term = 0;
        // CallStr binds term to the goal term and reports the first success. Each success appends
        // the term's text, and Redo moves to the next until it fails. For example, friend(A, B)
        // yields "friend(john,mary)".
        for (bool ok = engine.CallStr(term, goal); ok; ok = engine.Redo()) found << engine.TermToStr(term);
        return found;
    }

    QTemporaryDir dir;
    QString output;
};

TEST_F(Consult, ConsultedClausesAreDynamic) {
    const QString path = Write(QStringLiteral("graph.vge"),
                               "%graph Id\r\ngraphID(5).\r\n\r\n%nodes\r\n"
                               "e(re(1, `John`, person, john, [])).\r\n"
                               "e(re(2, `Mary`, person, mary, [])).\r\n"
                               "likes(john, mary).\r\n"
                               "friend(X, Y) :- likes(X, Y).\r\n");
    ASSERT_TRUE(Exec(Goal("consult", path)));
    EXPECT_EQ(Solutions(QStringLiteral("friend(A, B)")), QStringList({"friend(john,mary)"}));
    // Backquoted text in the file is read as a string, so string(C) succeeds.
    EXPECT_TRUE(Exec(QStringLiteral("e(re(1, C, _, _, _)), string(C), C == `John`")));
    EXPECT_TRUE(Exec(QStringLiteral("asserta(e(re(3, ` `, x, ``, [e1:1, e2:2])))")));
    EXPECT_TRUE(Exec(QStringLiteral("retract(e(re(1, _, _, _, _)))")));
    // After asserta adds id 3 and retract removes id 1, the ids left are 2 and 3.
    EXPECT_EQ(Solutions(QStringLiteral("e(re(Id, _, _, _, _))")).size(), 2);
}

TEST_F(Consult, BackslashesInTheNameAreSeparators) {
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("elms")));
    Write(QStringLiteral("elms/rules.pl"), "rule_loaded.\n");
    QString windowsStyle = dir.filePath(QStringLiteral("elms/rules.pl"));
    windowsStyle.replace(QLatin1Char('/'), QLatin1Char('\\'));
    ASSERT_TRUE(Exec(Goal("consult", windowsStyle)));
    EXPECT_TRUE(Exec(QStringLiteral("rule_loaded")));
    // Atoms name files too, and the extension may be left out.
    ASSERT_TRUE(Exec(QStringLiteral("reconsult('%1')").arg(dir.filePath(QStringLiteral("elms/rules")))));
    // reconsult replaces the clauses this file loaded before, so rule_loaded still has one
    // solution and not two.
    EXPECT_EQ(Solutions(QStringLiteral("rule_loaded")).size(), 1);
}

TEST_F(Consult, ReconsultReplacesWhatTheFileDefinedBefore) {
    const QString path = Write(QStringLiteral("elm.pl"), "colour(red).\ncolour(green).\nold_only.\n");
    ASSERT_TRUE(Exec(Goal("consult", path)));
    ASSERT_TRUE(Exec(QStringLiteral("assertz(colour(asserted))")));
    Write(QStringLiteral("elm.pl"), "colour(blue).\n");
    ASSERT_TRUE(Exec(Goal("reconsult", path)));
    // reconsult drops red and green, which the file defined, but keeps the asserted clause. The
    // new blue is added after it, which gives this order.
    EXPECT_EQ(Solutions(QStringLiteral("colour(C)")), QStringList({"colour(asserted)", "colour(blue)"}));
    EXPECT_FALSE(Exec(QStringLiteral("old_only")));
    ASSERT_TRUE(Exec(Goal("reconsult", path)));
    EXPECT_EQ(Solutions(QStringLiteral("colour(C)")).size(), 2);
    // consult adds: a second consult of the same file doubles its clauses.
    ASSERT_TRUE(Exec(Goal("consult", path)));
    // Three solutions: asserted plus blue twice.
    EXPECT_EQ(Solutions(QStringLiteral("colour(C)")).size(), 3);
}

TEST_F(Consult, AFileWhoseClausesWereRemovedReconsultsAgain) {
    const QString path = Write(QStringLiteral("elm.pl"), "loaded.\n");
    ASSERT_TRUE(Exec(Goal("reconsult", path)));
    ASSERT_TRUE(Exec(QStringLiteral("retract(loaded)")));
    // Retracting the file's only clause must not stop a later reconsult from loading it again.
    ASSERT_TRUE(Exec(Goal("reconsult", path)));
    EXPECT_TRUE(Exec(QStringLiteral("loaded")));
}

TEST_F(Consult, SyntaxErrorsAreReportedAndTheRestIsLoaded) {
    const QString path = Write(QStringLiteral("broken.pl"), "good(1).\nbad( :- .\ngood(2).\n");
    ASSERT_TRUE(Exec(Goal("consult", path)));
    EXPECT_EQ(Solutions(QStringLiteral("good(X)")).size(), 2);
    EXPECT_TRUE(output.contains(QStringLiteral("broken.pl"))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("2"))) << output.toStdString();
}

TEST_F(Consult, DirectivesRunAndInitializationAfterTheFile) {
    const QString path = Write(QStringLiteral("init.pl"),
                               ":- dynamic counter/1.\n"
                               ":- initialization(assertz(step(late))).\n"
                               ":- assertz(step(early)).\n"
                               "step(clause).\n"
                               ":- fail.\n"
                               ":- X is foo + 1, write(X).\n");
    ASSERT_TRUE(Exec(Goal("consult", path)));
    // Plain directives run in file order and the clause lands between them, but the initialization
    // goal runs only after the whole file has loaded.
    EXPECT_EQ(Solutions(QStringLiteral("step(S)")), QStringList({"step(early)", "step(clause)", "step(late)"}));
    EXPECT_TRUE(output.contains(QStringLiteral("Goal (directive) failed"))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("init.pl:6"))) << output.toStdString();
    // counter/1 is declared dynamic and holds no clauses, so the goal fails.
    EXPECT_FALSE(Exec(QStringLiteral("counter(_)")));
}

TEST_F(Consult, SourceFilesAreUtf8OrWindows1251) {
    const QString utf8 = Write(QStringLiteral("utf8.pl"), QStringLiteral("name_u(`Насос`).\n").toUtf8());
    const QString cp1251 = Write(QStringLiteral("cp1251.pl"), EncodeSingleByte(QStringLiteral("name_w(`Насос`).\n")));
    ASSERT_TRUE(Exec(Goal("consult", utf8)));
    ASSERT_TRUE(Exec(Goal("consult", cp1251)));
    EXPECT_TRUE(Exec(QStringLiteral("name_u(X), name_w(X), X == `Насос`")));
    // A UTF-8 byte order mark is dropped. The next check expects bytes that are not valid UTF-8 to
    // be read as Windows-1251.
    EXPECT_EQ(DecodePrologSource(QByteArray("\xEF\xBB\xBF" "a.")), QStringLiteral("a."));
    EXPECT_EQ(DecodePrologSource(QByteArray("\xCD\xE0")), QStringLiteral("На"));
}

TEST_F(Consult, AMissingFileIsAnError) {
    const QString error = ErrorOf([&] { Exec(Goal("consult", dir.filePath(QStringLiteral("missing.pl")))); });
    EXPECT_TRUE(error.startsWith(QStringLiteral("lsExecStr: %1 ").arg(lsErrException))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("missing.pl"))) << error.toStdString();
}

// A file of 3 GB that holds nothing (sparse) is refused by its size before anything is read.
TEST_F(Consult, AFileLargerThanTheBoundIsAnErrorAndIsNotRead) {
    const QString path = dir.filePath(QStringLiteral("huge.pl"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // 3LL keeps the product in 64 bits: 3 × 1024³ is 3,221,225,472, above the 32-bit int
        // maximum of 2,147,483,647.
        ASSERT_TRUE(file.resize(3LL * 1024 * 1024 * 1024));
    }
    for (const char* predicate : {"consult", "reconsult"}) {
        const QString error = ErrorOf([&] { Exec(Goal(predicate, path)); });
        EXPECT_TRUE(error.startsWith(QStringLiteral("lsExecStr: %1 ").arg(lsErrException))) << error.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("huge.pl"))) << error.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("larger than"))) << error.toStdString();
    }
    // After both refusals the engine still answers a goal.
    EXPECT_TRUE(Exec(QStringLiteral("true")));
}

TEST_F(Consult, DcgRulesAndModuleFilesLoad) {
    const QString dcg = Write(QStringLiteral("dcg.pl"), "greeting --> [hello], name.\nname --> [world].\n");
    ASSERT_TRUE(Exec(Goal("consult", dcg)));
    // phrase can run greeting only if the --> rules were translated while the file was consulted.
    EXPECT_TRUE(Exec(QStringLiteral("phrase(greeting, [hello, world])")));
    const QString module = Write(QStringLiteral("mod.pl"), ":- module(elm_mod, [mod_pred/1]).\nmod_pred(42).\n");
    ASSERT_TRUE(Exec(Goal("consult", module)));
    EXPECT_TRUE(Exec(QStringLiteral("mod_pred(42)")));
}

// The goals that clear the database before a graph's facts are consulted.
TEST_F(Consult, TheWholeUserDatabaseCanBeCleared) {
    const QString path = Write(QStringLiteral("all.pl"),
                               "graphID(9).\ne(re(1, `A`, x, a, [])).\nrel(a, b).\n"
                               "rule(X) :- rel(X, _).\n");
    ASSERT_TRUE(Exec(Goal("consult", path)));
    ASSERT_TRUE(Exec(QStringLiteral("assertz(extra(1))")));
    // Facts under graphID/1 and e/1 are removed by abolishing their predicates; the remaining
    // facts are retracted clause by clause.
    EXPECT_TRUE(Call(QStringLiteral("abolish(graphID/1)")));
    EXPECT_TRUE(Call(QStringLiteral("abolish(e/1)")));
    // Solutions is used here only to run the goal to exhaustion by backtracking, and its result is
    // discarded. retract(H) removes only clauses whose body is true, so the rule survives.
    Solutions(QStringLiteral("clause(H,_),retract(H)"));
    int rounds = 0;
    while (!Solutions(QStringLiteral("clause(H,_),!,abolish(H)")).isEmpty()) ASSERT_LT(++rounds, 10);
    EXPECT_EQ(rounds, 1);  // only the rule was left after the facts were retracted
    for (const char* goal : {"graphID(_)", "e(_)", "rel(_, _)", "rule(_)", "extra(_)"})
        EXPECT_FALSE(Exec(QString::fromLatin1(goal))) << goal;
    // The library itself is untouched.
    ASSERT_TRUE(Exec(Goal("consult", path)));
    EXPECT_TRUE(Exec(QStringLiteral("rule(a)")));
}

}  // namespace
