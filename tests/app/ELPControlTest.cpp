/*
 * Drives the engine's run, reset, stop and close paths through the console fixture's main window,
 * then checks what reaches the console page and the engine. Most tests build a graph whose run
 * clause sets the graph's _Running property and then loops. Triggering Run blocks inside that
 * loop, so the checks and the command that ends the loop are scheduled beforehand with After and
 * run from the nested event loop. Once the trigger returns, the tests check the running flags and
 * the Run action's checked state, and query the engine to see that it still answers. Graphs are
 * closed between cases so that each case starts afresh.
 */
#include "ConsoleTestSupport.h"

#include "app/AppStateWords.h"
#include "graph/GraphLMs.h"
#include "graph/GraphObject.h"

#include "controls/Timer.h"
#include "FormParts.h"

#include <QElapsedTimer>
#include <QFile>

namespace {

// Run clauses: each enters the running state, then loops in its own way.
const QString kEnter = QStringLiteral("graphID(G), setOP(G, `_Running`, `1`), ");
// Backtracks into repeat forever, passing through delay(20) each round and never checking finish.
const QString kDelayLoop = kEnter + QStringLiteral("repeat, delay(20), fail");
// Loops with no delay at all.
const QString kBusyLoop = kEnter + QStringLiteral("repeat, fail");
// Each call of down adds a frame that the trailing true keeps alive, so the stack grows without
// end instead of the loop running in place.
const QString kDeepRecursion = kEnter + QStringLiteral("assert((down(N) :- M is N + 1, down(M), true)), down(0)");
// Polls finish(G) every 20 ms. Once that succeeds, the cut ends the repeat, clears _Running and
// asserts stopped for the test to find.
const QString kPolite =
    kEnter + QStringLiteral("repeat, delay(20), finish(G), !, setOP(G, `_Running`, `0`), assert(stopped)");

using ELPControlTest = ConsoleFixture;

TEST_F(ELPControlTest, RunELPRunsTheTrimmedRunClauseOnlyWhenNothingRunsYet) {
    struct Case {
        const char* name;
        QString clause;
        bool elpRunning;
        bool runs;
    };
    for (const Case& c : {Case{"a run clause", " assert(ran) ", false, true},
                          Case{"a blank run clause does nothing", "   ", false, false},
                          Case{"another graph's ELP runs", "assert(ran)", true, false}}) {
        SCOPED_TRACE(c.name);
        NewGraph(c.clause);
        // Sets or clears only the asELPRunning bit of the current state, as if another graph's
        // program were or were not running.
        main.StateWords().SetAppStateWord(c.elpRunning ? main.StateWords().AppState() | asELPRunning : main.StateWords().AppState() & ~asELPRunning);
        Page().Clear();
        Action(TCommandId::Run)->trigger();
        // The run clause is echoed with its surrounding spaces trimmed.
        EXPECT_EQ(Lines().contains("?- assert(ran)"), c.runs);
        EXPECT_EQ(lsi.Query(QStringLiteral("ran"), true), c.runs ? 1 : 0);
        Docs().CloseProject();
    }
}

TEST_F(ELPControlTest, RunELPOnOneSelectedObjectSendsItsRunEvent) {
    TkvGE& graph = NewGraph(QStringLiteral("assert(ran)"));
    TkvGECustomObj* node = graph.ObjectByIndex(graph.AddNode(20, 20, nullptr, -1));
    graph.Selection().Add(node);
    Page().Clear();
    Action(TCommandId::Run)->trigger();
    // With exactly one object selected, Run sends that object's run event instead of the graph's
    // run clause.
    EXPECT_TRUE(Lines().contains(QStringLiteral("?- eRun(%1)").arg(node->Id()))) << Lines().join('\n').toStdString();
    EXPECT_FALSE(Lines().contains("?- assert(ran)"));
}

TEST_F(ELPControlTest, ResetEndsEveryKindOfLoopAndTheEngineAnswersAfterwards) {
    for (const QString& clause : {kDelayLoop, kBusyLoop, kDeepRecursion}) {
        SCOPED_TRACE(clause.toStdString());
        TkvGE& graph = NewGraph(clause);
        bool runningSeen = false;
        // Scheduled before Run because the trigger does not return until the loop ends. The
        // callback records that the running state was visible everywhere, then resets.
        After(300, [&] {
            runningSeen = graph.Running() && main.StateWords().HasAppState(asELPRunning) && Action(TCommandId::Run)->isChecked();
            Action(TCommandId::LOPReset)->trigger();
        });
        QElapsedTimer clock;
        clock.start();
        Action(TCommandId::Run)->trigger();
        // Run must return within five seconds of starting the loop.
        EXPECT_LT(clock.elapsed(), 5000);
        EXPECT_TRUE(runningSeen);
        EXPECT_FALSE(graph.Running());
        EXPECT_FALSE(main.StateWords().HasAppState(asELPRunning));
        EXPECT_FALSE(Action(TCommandId::Run)->isChecked());
        EXPECT_EQ(lsi.Query(QStringLiteral("X = 1"), true), 1);
        Docs().CloseProject();
    }
}

TEST_F(ELPControlTest, StopAsksTheELPToEndItselfWhileTheWindowStaysUsable) {
    TkvGE& graph = NewGraph(kPolite);
    int nestedAnswers = -1;
    After(200, [&] {
        Page().ShowPage(TLSIConsolePage::pgLSI);
        TypeQuery("X = nested");  // a goal nests in the running program's delay
        nestedAnswers = Lines().count("X = nested") + Lines().count("nested=nested");
        // The program ends only because its own finish(G) check succeeds after this key press.
        QTest::keyClick(&main, Qt::Key_F2, Qt::ControlModifier);
    });
    Action(TCommandId::Run)->trigger();
    EXPECT_GT(nestedAnswers, 0);
    EXPECT_TRUE(graph.TryFinish());
    EXPECT_FALSE(graph.Running());
    EXPECT_EQ(lsi.Query(QStringLiteral("stopped"), true), 1) << "the program ended by itself";
}

TEST_F(ELPControlTest, ClosingAGraphWhoseELPIgnoresFinishWaitsAbout300MsAndResets) {
    TkvGE& graph = NewGraph(kDelayLoop);
    qint64 closeTook = -1;
    After(200, [&] {
        QElapsedTimer clock;
        clock.start();
        Docs().CloseProject();
        closeTook = clock.elapsed();
    });
    Action(TCommandId::Run)->trigger();
    // kDelayLoop never checks finish, so closing waits the whole kELPWaitMs before resetting; the
    // upper bound allows 700 ms of slack.
    EXPECT_GE(closeTook, TDocuments::kELPWaitMs);
    EXPECT_LT(closeTook, TDocuments::kELPWaitMs + 700);
    EXPECT_EQ(Docs().Count(), 0);
    EXPECT_FALSE(main.StateWords().HasAppState(asELPRunning));
    EXPECT_FALSE(Action(TCommandId::Run)->isChecked());
    // A fresh graph confirms that the engine still answers after the forced reset.
    NewGraph();
    EXPECT_EQ(lsi.Query(QStringLiteral("X = 1"), true), 1);
    // Marks the otherwise unused reference as used.
    static_cast<void>(graph);
}

TEST_F(ELPControlTest, FileCloseOfARunningGraphWaitsOnTheTimerForTheGrace) {
    TkvGE& graph = NewGraph(kDelayLoop);
    bool pendingAtFirst = false;
    int intervalWhileWaiting = 0;
    After(200, [&] {
        // A first close of a running graph does not close it but leaves it pending, and the timer
        // switches to kTimerWhileClosingMs.
        pendingAtFirst = !Docs().CloseCurrentGraph() && Docs().ClosePending();
        intervalWhileWaiting = Part<TTimer>(main, "Tmr_G")->Interval();
        // The timer's ticks retry the close until the grace has passed; then the graph closes.
        QElapsedTimer clock;
        clock.start();
        while (Docs().ClosePending() && clock.elapsed() < 3000) {
            QTest::qWait(Part<TTimer>(main, "Tmr_G")->Interval());
            Docs().RetryPendingClose();
        }
    });
    // Sets the normal interval first, so the last check can see that it was restored once the
    // pending close finished.
    Part<TTimer>(main, "Tmr_G")->SetInterval(TDocuments::kTimerMs);
    Action(TCommandId::Run)->trigger();
    EXPECT_TRUE(pendingAtFirst);
    EXPECT_EQ(intervalWhileWaiting, TDocuments::kTimerWhileClosingMs);
    EXPECT_EQ(Part<TTimer>(main, "Tmr_G")->Interval(), TDocuments::kTimerMs);
    EXPECT_EQ(Docs().Count(), 0);
    static_cast<void>(graph);
}

TEST_F(ELPControlTest, ReconsultingWarnsOfEachMissingFileAndReconsultsTheOthers) {
    const QString present = tmp.Path("present.pro");
    QFile file(present);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("present_loaded.\n");
    file.close();
    struct Case {
        const char* name;
        TCommandId action;
    };
    for (const Case& c : {Case{"the graph's modules", TCommandId::ReconsultGELMs},
                          Case{"the application's modules", TCommandId::ReconsultAppELMs}}) {
        SCOPED_TRACE(c.name);
        TkvGE& graph = NewGraph();
        // Removes the fact that the previous case loaded, so a count of 1 shows that this case
        // reconsulted present.pro.
        lsi.Query(QStringLiteral("retractall(present_loaded)"), true);
        TStrings& list = c.action == TCommandId::ReconsultGELMs ? static_cast<TStrings&>(*graph.AELMs())
                                                                 : Console().AppELMs();
        list.Clear();
        list.Add(tmp.Path("missing.pro"));
        list.Add(present);
        // Only pane lines written after this count are checked.
        const int before = Part<TkvRichEdit>(main, "RchEdt_Msgs")->LineCount();
        Action(c.action)->trigger();
        QStringList written;
        for (int i = before; i < Part<TkvRichEdit>(main, "RchEdt_Msgs")->LineCount(); ++i) written << Part<TkvRichEdit>(main, "RchEdt_Msgs")->Line(i);
        // Exactly one warning is expected, for missing.pro, and present.pro is still reconsulted
        // after it.
        EXPECT_EQ(written.filter("not found").size(), 1) << written.join('\n').toStdString();
        EXPECT_TRUE(written.join('\n').contains(tmp.Path("missing.pro")));
        EXPECT_EQ(lsi.Query(QStringLiteral("present_loaded"), true), 1);
        list.Clear();
        Docs().CloseProject();
    }
}

TEST_F(ELPControlTest, InspectorEditsAnnounceEachObjectAndRunASingleOne) {
    TkvGE& graph = NewGraph();
    TkvGECustomObj* a = graph.ObjectByIndex(graph.AddNode(20, 20, nullptr, -1));
    TkvGECustomObj* b = graph.ObjectByIndex(graph.AddNode(80, 20, nullptr, -1));
    Page().Clear();
    // When several objects change, each gets a modify event and none is run.
    Console().ELP()->ObjectsModified({a, b});
    EXPECT_EQ(Lines().filter("?- eModify(").size(), 2);
    EXPECT_TRUE(Lines().filter("?- eRun(").isEmpty());
    Page().Clear();
    // When a single object changes, it is announced and then run by its Id.
    Console().ELP()->ObjectsModified({a});
    EXPECT_EQ(Lines().filter("?- eModify(").size(), 1);
    EXPECT_TRUE(Lines().contains(QStringLiteral("?- eRun(%1)").arg(a->Id())));
}

}  // namespace
