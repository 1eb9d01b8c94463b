/*
 * Drives the demo project's control graph from start to end. The test makes the graph current
 * through its toolbar button and starts the run with F9. Timers that fire while that key press is
 * still blocked sample the chart's point count, click the pump button and stop the run with
 * Ctrl+F2. Because the F9 press returns only when the run has ended, every check comes after it.
 * Two samples show that the event loop kept serving the window during the run.
 */
#include "ProgramFixture.h"

#include "app/AppStateWords.h"
#include "app/MainForm.h"
#include "app/MainFormDocuments.h"
#include "controls/ChartSeries.h"
#include "controls/KvButtons.h"
#include "graph/Graph.h"
#include "graph/GraphObject.h"
#include "services/GraphReadyControls.h"

#include <QAction>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QtCharts/QXYSeries>

namespace {

using ControlGraphRunTest = ProgramFixture;

// Finds a component on the graph's component container by name; the cast gives null when the
// component found is not a T.
template <class T>
T* Placed(TkvGE& graph, const char* name) {
    return dynamic_cast<T*>(graph.Components().Container()->FindComponent(QLatin1String(name)));
}

TEST_F(ControlGraphRunTest, ItsELPChartsWhileTheWindowRunsItsButtonSwitchesThePumpAndStopELPEndsIt) {
    RunProgram({DemoProject()}, [this](T_Frm_Main& main) {
        TMainFormDocuments& documents = *main.Documents();
        TkvGE* control = documents.Documents().FindGraph(DemoFolder() + "control.vgr");
        ASSERT_NE(control, nullptr);
        // Clicking the graph's selector button makes it the current graph, so the run and the
        // clicks below act on it.
        QTest::mouseClick(documents.Selector().Bar()->widgetForAction(documents.Selector().Button(control)),
                          Qt::LeftButton);
        ASSERT_EQ(documents.Documents().CurrentGraph(), control);

        auto* chart = Placed<TChart_>(*control, "Chrt_Level");
        auto* button = Placed<TkvBtn>(*control, "Btn_Pump");
        auto* pump = dynamic_cast<TkvGECustomObj*>(control->FindObjectByName("Pump"));
        ASSERT_TRUE(chart && button && pump);
        // The chart's first series as a Qt series, whose point count is sampled; it must be empty
        // before the run starts.
        const auto* shown = qobject_cast<QXYSeries*>(chart->Series(0)->QtSeries());
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->count(), 0);

        QList<int> points;
        QString pumpWhileRunning;
        bool runChecked = false;
        QElapsedTimer sinceStop;
        // At 600 ms into the run this records the first sample and whether Run shows as checked.
        // It then clicks the pump button at (20, 10) inside it and reads back the caption that the
        // button's click handler gave the pump node.
        QTimer::singleShot(600, [&] {
            points << shown->count();
            runChecked = Action(main, TCommandId::Run)->isChecked();
            QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
            pumpWhileRunning = pump->Caption();
        });
        // At 1200 ms this takes the second sample and starts timing the Ctrl+F2 that stops the
        // run.
        QTimer::singleShot(1200, [&] {
            points << shown->count();
            sinceStop.start();
            QTest::keyClick(&main, Qt::Key_F2, Qt::ControlModifier);
        });
        // Run ELP returns when the program has ended.
        QTest::keyClick(&main, Qt::Key_F9);
        // Stays -1 when the second timer never fired, which the check on stopTook below then
        // fails.
        const qint64 stopTook = sinceStop.isValid() ? sinceStop.elapsed() : -1;

        // There are two samples only if both timers fired while the F9 press was blocked in the
        // run.
        ASSERT_EQ(points.size(), 2) << "the window answered while the program ran";
        EXPECT_GE(points[0], 1) << "points arrive in the chart";
        EXPECT_GT(points[1], points[0]);
        EXPECT_TRUE(runChecked);
        EXPECT_EQ(pumpWhileRunning, "Pump: on") << "onClick changed the node's caption through setOP";
        EXPECT_GE(stopTook, 0);
        EXPECT_LT(stopTook, 1000) << "Stop ELP ends the run within a second";
        // Once stopped, the graph no longer runs, the running state word is cleared and Run is
        // unchecked again.
        EXPECT_FALSE(control->Running());
        EXPECT_FALSE(main.StateWords().HasAppState(asELPRunning));
        EXPECT_FALSE(Action(main, TCommandId::Run)->isChecked());
    });
}

}  // namespace
