/*
 * Exercises how the logic server interface mirrors a graph into the engine. When a graph becomes
 * current, it is exported to a facts file beside it and consulted, with the application's modules
 * first and then the graph's own. The same database can later be cleared, reconsulted, read back
 * object by object, and its file deleted on close. The fixture builds the likes graph, names it
 * people.vgr in a temporary folder, and collects every module name the interface reports as
 * missing. Holds counts a positive query result as success.
 */
#include "graph/GraphLMs.h"
#include "GraphBuilder.h"
#include "LSITestSupport.h"

#include "kernel/Strings.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>

namespace {

class LSIDatabase : public LSITest {
protected:
    void SetUp() override {
        LSITest::SetUp();
        ASSERT_TRUE(dir.isValid());
        // Each name reported as not found is kept so a test can compare the exact list.
        lsi.OnFileNotFound = [this](const QString& name) { missing << name; };
        BuildLikesGraph(graph);
        AcceptFileNames(graph);
        // The Prolog file is derived from this name: people.vgr gives people.vge in the same
        // folder, as the tests below check.
        graph.SetMyURL(dir.filePath(QStringLiteral("people.vgr")));
    }

    bool Holds(const QString& goal) { return lsi.Query(goal, true) > 0; }

    QTemporaryDir dir;
    TkvGE graph;
    TStringList appELMs;
    QStringList missing;
};

TEST_F(LSIDatabase, ExportWritesTheGraphsHandle) {
    const QString path = dir.filePath(QStringLiteral("out.vge"));
    lsi.ExportGraph(&graph, path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray handle = QByteArray::number(lsi.Handles().HandleOf(&graph));
    // The exported file uses CRLF line ends, and its graphID fact carries the handle the interface
    // assigned to this graph.
    EXPECT_TRUE(file.readAll().contains("\r\ngraphID(" + handle + ").\r\n"));
}

TEST_F(LSIDatabase, ACurrentGraphIsConsultedWithTheApplicationsModulesFirst) {
    WriteFileBytes(dir.filePath(QStringLiteral("app.pro")), "loaded(app).\nfriend(X) :- likes(X, _).\n");
    WriteFileBytes(dir.filePath(QStringLiteral("graph.pro")), "loaded(graph).\n");
    appELMs.Add(dir.filePath(QStringLiteral("app.pro")));
    // gone.pro is never written, so it must be reported through OnFileNotFound while the other
    // modules still load.
    appELMs.Add(dir.filePath(QStringLiteral("gone.pro")));
    graph.AELMs()->Add(dir.filePath(QStringLiteral("graph.pro")));

    // This one call exports people.vge, consults it and consults both module lists.
    lsi.GraphBecameCurrent(&graph, appELMs);

    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("people.vge"))));
    EXPECT_TRUE(Holds(QStringLiteral("likes(john, mary), friend(john)")));
    EXPECT_TRUE(Holds(QStringLiteral("graphID(%1)").arg(lsi.Handles().HandleOf(&graph))));
    EXPECT_TRUE(Holds(QStringLiteral("e(re(1, `John`, person, john, []))")));
    // The order [app, graph] shows the application's modules are consulted before the graph's own.
    EXPECT_TRUE(Holds(QStringLiteral("findall(W, loaded(W), [app, graph])")));
    EXPECT_EQ(missing, QStringList{dir.filePath(QStringLiteral("gone.pro"))});
    const QString consult = QStringLiteral("consult_facts(`%1`)").arg(dir.filePath(QStringLiteral("people.vge")));
    EXPECT_TRUE(console.History().contains(consult));
    // The history must also hold the abolish goal sent during the switch.
    EXPECT_TRUE(console.History().contains(QStringLiteral("clause(H,_),!,abolish(H)")));
}

TEST_F(LSIDatabase, ClearingRemovesTheFactsAndEveryModuleClause) {
    WriteFileBytes(dir.filePath(QStringLiteral("rules.pro")), "fact(1).\nrule(X) :- fact(X).\nother(X) :- rule(X).\n");
    graph.AELMs()->Add(dir.filePath(QStringLiteral("rules.pro")));
    lsi.GraphBecameCurrent(&graph, appELMs);
    ASSERT_TRUE(Holds(QStringLiteral("other(1), e(_), graphID(_)")));

    // After ClearDatabase returns 0, none of the exported facts and no predicate of a consulted
    // module remains, rules included.
    EXPECT_EQ(lsi.ClearDatabase(), 0);
    for (const char* goal : {"e(_)", "graphID(_)", "likes(_, _)", "fact(_)", "rule(_)", "other(_)"})
        EXPECT_FALSE(Holds(QString::fromUtf8(goal))) << goal;
}

TEST_F(LSIDatabase, ChangedModulesOfTheGraphAreReconsultedAlone) {
    // app_loads exists only because a directive ran while app.pro was consulted.
    WriteFileBytes(dir.filePath(QStringLiteral("app.pro")), ":- assertz(app_loads(x)).\n");
    WriteFileBytes(dir.filePath(QStringLiteral("graph.pro")), "mood(calm).\n");
    appELMs.Add(dir.filePath(QStringLiteral("app.pro")));
    lsi.GraphBecameCurrent(&graph, appELMs);
    ASSERT_TRUE(Holds(QStringLiteral("app_loads(x)")));

    graph.AELMs()->Add(dir.filePath(QStringLiteral("graph.pro")));
    // Only the graph's side is reloaded. The new module and the graph facts hold, but the
    // application module's assertion is gone, so the database was cleared and app.pro was not
    // consulted again.
    lsi.GraphELMsChanged(&graph);
    EXPECT_TRUE(Holds(QStringLiteral("mood(calm), likes(john, mary)")));
    EXPECT_FALSE(Holds(QStringLiteral("app_loads(_)")));
}

TEST_F(LSIDatabase, FileNamesReachPrologUnchanged) {
    // The name holds a backtick and a backslash. On disk it stays unchanged, while the consult
    // goal in the history escapes each of them with a backslash inside the backquoted string.
    const QString odd = dir.filePath(QStringLiteral("it`s a \\ plant.vgr"));
    graph.SetMyURL(odd);
    lsi.GraphBecameCurrent(&graph, appELMs);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("it`s a \\ plant.vge"))));
    EXPECT_TRUE(Holds(QStringLiteral("likes(john, mary)")));
    EXPECT_TRUE(console.History().contains(
        QStringLiteral("consult_facts(`%1`)").arg(dir.filePath(QStringLiteral("it\\`s a \\\\ plant.vge")))));
}

TEST_F(LSIDatabase, NamesResolveThroughTheApplication) {
    QDir(dir.path()).mkdir(QStringLiteral("project"));
    const QString project = dir.filePath(QStringLiteral("project"));
    WriteFileBytes(project + QStringLiteral("/mods.pro"), "in_project(yes).\n");
    // OnResolvePath places a bare name in the project folder, so both the derived .vge file and
    // the module resolve there.
    lsi.OnResolvePath = [project](const QString& name) { return project + QLatin1Char('/') + name; };
    graph.SetMyURL(QStringLiteral("people.vgr"));
    graph.AELMs()->Add(QStringLiteral("mods.pro"));
    lsi.GraphBecameCurrent(&graph, appELMs);
    EXPECT_EQ(lsi.PrologFileOf(&graph), project + QStringLiteral("/people.vge"));
    EXPECT_TRUE(QFileInfo::exists(project + QStringLiteral("/people.vge")));
    EXPECT_TRUE(Holds(QStringLiteral("in_project(yes), likes(john, mary)")));
}

TEST_F(LSIDatabase, RelativeNamesOfTheApplicationReachTheEngineAbsolute) {
    // A first goal makes sure the engine started before the working folder moves.
    ASSERT_TRUE(Holds(QStringLiteral("true"))) << "the engine ran in the folder the test started in";
    // The guard restores the working folder even when an assertion ends the test early.
    const auto restore = qScopeGuard([previous = QDir::currentPath()] { QDir::setCurrent(previous); });
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    WriteFileBytes(dir.filePath(QStringLiteral("mods.pro")), "in_folder(yes).\n");
    // Resolution leaves names relative, yet the interface must hand the engine an absolute path
    // built from the current folder.
    lsi.OnResolvePath = [](const QString& name) { return name; };
    graph.SetMyURL(QStringLiteral("people.vgr"));
    graph.AELMs()->Add(QStringLiteral("mods.pro"));
    lsi.GraphBecameCurrent(&graph, appELMs);
    EXPECT_EQ(lsi.PrologFileOf(&graph), dir.filePath(QStringLiteral("people.vge")));
    EXPECT_TRUE(Holds(QStringLiteral("in_folder(yes), likes(john, mary)")));
}

// The program moves its working folder to the project's; relative names in goals follow it.
TEST_F(LSIDatabase, GoalsFollowTheProgramsWorkingFolder) {
    ASSERT_TRUE(Holds(QStringLiteral("true"))) << "the engine ran in the folder the test started in";
    const auto restore = qScopeGuard([previous = QDir::currentPath()] { QDir::setCurrent(previous); });
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    WriteFileBytes(dir.filePath(QStringLiteral("here.vge")), "graphID(7).\n");
    // A relative name in a goal is found in the new current folder.
    EXPECT_TRUE(Holds(QStringLiteral("consult_facts('here.vge'), graphID(7)")));
    // It is compared with the canonical path of the file.
    EXPECT_TRUE(Holds(QStringLiteral("absolute_file_name('here.vge', P), P == '%1'")
                          .arg(QFileInfo(dir.filePath(QStringLiteral("here.vge"))).canonicalFilePath())));
}

TEST_F(LSIDatabase, UnsavedGraphsShareTheExtensionAloneInTheCurrentFolder) {
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    TkvGE unsaved;
    TkvGE another;
    // A graph with no URL maps to a file named only .vge in the current folder, so two unsaved
    // graphs share one Prolog file.
    EXPECT_EQ(lsi.PrologFileOf(&unsaved), QDir(dir.path()).absoluteFilePath(QStringLiteral(".vge")));
    EXPECT_EQ(lsi.PrologFileOf(&another), lsi.PrologFileOf(&unsaved));
    BuildLikesGraph(unsaved);
    lsi.GraphBecameCurrent(&unsaved, appELMs);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral(".vge"))));
    EXPECT_TRUE(Holds(QStringLiteral("likes(john, mary)")));
    lsi.GraphClosed(&unsaved);
    // Closing the unsaved graph removes that shared file.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral(".vge"))));
    QDir::setCurrent(previous);
}

TEST_F(LSIDatabase, ClosingAGraphDeletesItsPrologFileOnly) {
    // The graph's own file exists so the test can show that closing leaves it in place.
    WriteFileBytes(dir.filePath(QStringLiteral("people.vgr")), "<QTRX/>");
    lsi.GraphBecameCurrent(&graph, appELMs);
    ASSERT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("people.vge"))));
    lsi.GraphClosed(&graph);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("people.vge"))));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("people.vgr"))));
    // A second close, with no file left to delete, must not fail.
    lsi.GraphClosed(&graph);  // nothing left to delete

    // A graph kept in a ".vge" file of its own keeps it.
    graph.SetMyURL(dir.filePath(QStringLiteral("kept.vge")));
    WriteFileBytes(dir.filePath(QStringLiteral("kept.vge")), "<QTRX/>");
    lsi.GraphBecameCurrent(&graph, appELMs);
    // Closing this graph does not delete its own .vge file.
    lsi.GraphClosed(&graph);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("kept.vge"))));
}

TEST_F(LSIDatabase, ObjectFactsAreReadBackFromTheEngine) {
    // Node 4 has a caption containing a backslash plus empty and blank fields. It is expected back
    // with that caption unchanged, type x and an empty value.
    AddNode(graph, 4, {"Bob \\ Co", "", "  ", ""});
    lsi.GraphBecameCurrent(&graph, appELMs);
    const int from = LineCount();
    TGEObjectFacts facts;
    ASSERT_TRUE(lsi.ReadObjectFacts(1, facts));
    EXPECT_EQ(facts.Id, 1);
    EXPECT_EQ(facts.Caption, QStringLiteral("John"));
    EXPECT_EQ(facts.AType, QStringLiteral("person"));
    EXPECT_EQ(facts.AValue, QStringLiteral("john"));
    ASSERT_TRUE(lsi.ReadObjectFacts(4, facts));
    EXPECT_EQ(facts.Caption, QStringLiteral("Bob \\ Co"));
    EXPECT_EQ(facts.AType, QStringLiteral("x"));
    EXPECT_EQ(facts.AValue, QString());
    // An id without an e fact reads as false.
    EXPECT_FALSE(lsi.ReadObjectFacts(99, facts));
    EXPECT_EQ(LineCount(), from);  // straight from the engine, not through the console
    // The link with id 3 is exported as an e fact too.
    EXPECT_TRUE(Holds(QStringLiteral("e(re(3, _, r, likes, _))")));
}

}  // namespace
