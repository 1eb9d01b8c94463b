/*
 * Opens the demo project's control graph in the shown main window and checks it end to end. It
 * covers the components placed on the surface and their settings, and a run of the ELP program
 * that feeds the chart, gauge and panel until stopped. It also covers the pump button switching a
 * graph node, and a save and reopen that keeps all of it. The fixture first copies the demo
 * folder's files into a temporary project, so saving never touches the fixtures. It then opens the
 * project and makes the control graph current. Helpers find placed components by name and describe
 * them as text.
 */
#include "ConsoleTestSupport.h"
#include "TestPaths.h"

#include "app/AppStateWords.h"
#include "controls/ChartSeries.h"
#include "controls/KvButtons.h"
#include "controls/KvGauge.h"
#include "graph/GraphObject.h"
#include "services/GraphReadyControls.h"
#include "services/TrendBuf.h"
#include "FormParts.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSet>
#include <QtCharts/QXYSeries>

namespace {

// The demo project copied into a temporary folder and opened in the shown main window, with its
// control graph current.
class ControlGraphTest : public ConsoleFixture {
protected:
    void SetUp() override {
        ConsoleFixture::SetUp();
        // The demo sits two levels above the fixtures folder.
        const QDir demo(FixturesDir() + QStringLiteral("/../../examples/demo"));
        for (const QString& name : demo.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(demo.filePath(name), project.filePath(name))) << name.toStdString();
        OpenControlGraph();
    }

    void OpenControlGraph() {
        ASSERT_EQ(Docs().Open(project.filePath(QStringLiteral("demo.vpr"))), TOpenResult::Done);
        control = Docs().FindGraph(project.filePath(QStringLiteral("control.vgr")));
        ASSERT_NE(control, nullptr);
        Docs().SetCurrentGraph(control);
    }

    template <class T>
    T* Placed(const char* name) const {
        // Searches the graph's component container by name; the result is null when no component
        // has that name or it is of another class.
        return dynamic_cast<T*>(control->Components().Container()->FindComponent(QLatin1String(name)));
    }
    TChartSeries* Series() const { return Placed<TChart_>("Chrt_Level")->Series(0); }
    TkvGECustomObj* PumpNode() const { return dynamic_cast<TkvGECustomObj*>(control->FindObjectByName("Pump")); }
    void ClickPumpButton() { QTest::mouseClick(Placed<TkvBtn>("Btn_Pump"), Qt::LeftButton, {}, QPoint(20, 10)); }

    // Each placed component as "name: class on parent", children after their parents.
    QStringList Components() const {
        QStringList found;
        // The recursion lists each component's own components right after it. Controls whose
        // parent is the main view report "surface", and components that are not controls report
        // "-".
        const std::function<void(TComponent*)> describe = [&](TComponent* component) {
            const auto* placed = dynamic_cast<TControl*>(component);
            const QString parent = !placed ? QStringLiteral("-")
                                   : placed->Parent() == &main.View() ? QStringLiteral("surface")
                                                                          : placed->Parent()->Name();
            found << QStringLiteral("%1: %2 on %3").arg(component->Name(), component->ClassName(), parent);
            for (int i = 0; i < component->ComponentCount(); ++i) describe(component->Components(i));
        };
        for (int i = 0; i < control->Components().Container()->ComponentCount(); ++i)
            describe(control->Components().Container()->Components(i));
        return found;
    }
    QStringList GridTexts() const {
        const auto* grid = Placed<TXStrGrid_>("StrGrd_SetPoints");
        QStringList rows;
        for (int row = 0; row < grid->RowCount(); ++row) {
            QStringList cells;
            // Cell takes the column first.
            for (int col = 0; col < grid->ColCount(); ++col) cells << grid->Cell(col, row);
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }

    QTemporaryDir project;
    TkvGE* control = nullptr;
};

// The series and the trend buffer follow the chart in the walk and are not controls, hence "on -".
const QStringList kComponents{
    "Chrt_Level: TChart_ on surface", "Srs_Level: TLineSeries on -",     "TrndBf_Level: TkvTrendBuf on -",
    "Pnl_Level: TPanel_ on surface",  "Gg_Level: TkvGauge on surface",   "Btn_Pump: TkvBtn on surface",
    "StrGrd_SetPoints: TXStrGrid_ on surface"};
const QStringList kGridTexts{"Set point|Value|Unit", "High level|80|%", "Low level|20|%", "Pump flow|12|l/min",
                             "Sample time|200|ms"};

TEST_F(ControlGraphTest, TheControlGraphShowsItsComponentsTheirSeriesAndTheSetPoints) {
    QStringList loading;
    for (int i = 0; i < Part<TkvRichEdit>(main, "RchEdt_Msgs")->LineCount(); ++i)
        if (Part<TkvRichEdit>(main, "RchEdt_Msgs")->Line(i).contains(QStringLiteral(".vgr"))) loading << Part<TkvRichEdit>(main, "RchEdt_Msgs")->Line(i);
    // Three graph files are loaded, each logged with "...OK".
    EXPECT_EQ(loading.filter(QStringLiteral("...OK")).size(), 3) << loading.join('\n').toStdString();
    EXPECT_EQ(Components(), kComponents);
    EXPECT_EQ(GridTexts(), kGridTexts);
    for (const char* name : {"Chrt_Level", "Pnl_Level", "Gg_Level", "Btn_Pump", "StrGrd_SetPoints"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Placed<TControl>(name)->Widget()->isVisible());
        // isVisible also needs every ancestor shown, while isHidden reads only this widget's own
        // flag.
        EXPECT_FALSE(Placed<TControl>(name)->Widget()->isHidden());
    }

    const auto* chart = Placed<TChart_>("Chrt_Level");
    EXPECT_FALSE(chart->LeftAxis()->Automatic());
    EXPECT_EQ(chart->LeftAxis()->Maximum(), 100);
    EXPECT_EQ(Series()->Title(), "Level, %");
    EXPECT_EQ(Series()->SeriesColor(), clNavy);
    EXPECT_TRUE(Series()->XValuesDateTime());
    const auto* buffer = Placed<TkvTrendBuf>("TrndBf_Level");
    EXPECT_EQ(buffer->Series(), Series());
    EXPECT_EQ(buffer->Depth(), 60000u);
    EXPECT_EQ(Placed<TkvBtn>("Btn_Pump")->Caption(), "Start pump");
    // Outside design mode, a click acts on the button instead of selecting it for editing.
    EXPECT_FALSE(control->ViewState().HasJobMode(gejmDesignMode)) << "the button takes clicks at once";
}

TEST_F(ControlGraphTest, RunningItsELPFeedsTheChartAndTheGaugeUntilStopELPEndsIt) {
    auto* gauge = Placed<TkvGauge>("Gg_Level");
    QSet<int> gaugeValues;
    QTimer sampler;
    sampler.callOnTimeout([&] { gaugeValues.insert(gauge->Progress()); });
    sampler.start(50);
    int pointsWhileRunning = 0;
    QString pumpWhileRunning;
    QElapsedTimer sinceStop;
    // The timers fire while the Run action below is still inside the running program, since that
    // call returns only once the program ends.
    After(300, [&] {
        ClickPumpButton();  // the click's goal nests in the running program's delay
        pumpWhileRunning = PumpNode()->Caption();
    });
    After(900, [&] {
        pointsWhileRunning = Series()->PointCount();
        sinceStop.start();
        // Ctrl+F2 is the Stop ELP shortcut. The timer started here is read after Run returns, so
        // it measures how long stopping took.
        QTest::keyClick(&main, Qt::Key_F2, Qt::ControlModifier);
    });
    Action(TCommandId::Run)->trigger();
    const qint64 stopTook = sinceStop.elapsed();

    // By 900 ms at least three points had reached the chart, and the gauge, sampled every 50 ms,
    // had shown at least two values.
    EXPECT_GE(pointsWhileRunning, 3);
    EXPECT_GE(gaugeValues.size(), 2);
    EXPECT_EQ(pumpWhileRunning, "Pump: on");
    EXPECT_LT(stopTook, 1000);
    EXPECT_FALSE(control->Running());
    EXPECT_FALSE(main.StateWords().HasAppState(asELPRunning));
    // The last value shows on the chart's line, the gauge and the panel.
    const double last = Series()->YValue(Series()->PointCount() - 1);
    EXPECT_DOUBLE_EQ(last, Placed<TkvTrendBuf>("TrndBf_Level")->Value());
    // The gauge holds the rounded value, so a last value of 47.6 shows as 48.
    EXPECT_EQ(gauge->Progress(), qRound(last));
    EXPECT_TRUE(Placed<TPanel_>("Pnl_Level")->Caption().startsWith(QStringLiteral("Level: ")));
    QTest::qWait(10);
    // After a short wait, the Qt series behind the chart holds as many points as the wrapper
    // reports.
    EXPECT_EQ(qobject_cast<QXYSeries*>(Series()->QtSeries())->count(), Series()->PointCount());
}

TEST_F(ControlGraphTest, ThePumpButtonSwitchesThePumpNodesCaptionAndColour) {
    const struct {
        const char* caption;
        TColor ring;
        const char* button;
    } states[] = {{"Pump: on", clGreen, "Stop pump"}, {"Pump: off", clRed, "Start pump"}};
    for (const auto& state : states) {
        SCOPED_TRACE(state.caption);
        ClickPumpButton();
        EXPECT_EQ(PumpNode()->Caption(), state.caption);
        EXPECT_EQ(PumpNode()->FrameColor(0), state.ring);
        EXPECT_EQ(Placed<TkvBtn>("Btn_Pump")->Caption(), state.button);
    }
}

TEST_F(ControlGraphTest, SavingAndReopeningGivesBackTheComponentsTheirSettingsAndTexts) {
    ClickPumpButton();
    // Column 1 of row 1 is the high level's value, 80 in the demo.
    Placed<TXStrGrid_>("StrGrd_SetPoints")->SetCell(1, 1, QStringLiteral("85"));
    ASSERT_TRUE(Docs().SaveGraph(control));
    // Closing and reopening means everything below is read back from the saved file.
    Docs().CloseProject();
    OpenControlGraph();

    EXPECT_EQ(Components(), kComponents);
    QStringList texts = kGridTexts;
    texts[1] = QStringLiteral("High level|85|%");
    EXPECT_EQ(GridTexts(), texts);
    EXPECT_EQ(Series()->Title(), "Level, %");
    EXPECT_EQ(Placed<TkvTrendBuf>("TrndBf_Level")->Series(), Series());
    EXPECT_EQ(PumpNode()->Caption(), "Pump: on");
    EXPECT_EQ(PumpNode()->FrameColor(0), clGreen);
    EXPECT_EQ(Placed<TkvBtn>("Btn_Pump")->Caption(), "Stop pump");
}

}  // namespace
