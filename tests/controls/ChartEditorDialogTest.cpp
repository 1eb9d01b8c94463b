/*
 * Drives TChartEditorDialog as a user would, finding its widgets by object name and checking that
 * each edit reaches the TChart the dialog was built on. Line edits apply when editing finishes,
 * and a value the chart refuses is written back into the edit. Picking another kind for a series
 * rebuilds it as the new class, keeping its name, colour and points.
 */
#include "controls/ChartEditorDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtCharts/QValueAxis>

#include <gtest/gtest.h>

namespace {

class ChartEditorDialogTest : public ::testing::Test {
protected:
    // Finds a child widget by object name and type. A missing widget fails the test with its name
    // reported, but nullptr is still returned to the caller.
    template <class W>
    W* Field(const char* name) {
        auto* widget = dialog.findChild<W*>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // Types `text` into the line edit and leaves it, as a user does.
    void Enter(const char* name, const QString& text) {
        QLineEdit* edit = Field<QLineEdit>(name);
        edit->setText(text);
        // Emitting editingFinished by hand is what makes the dialog read the new text, as if focus
        // had left the edit.
        emit edit->editingFinished();
    }

    TChart chart;
    // Declared after chart because members are built in declaration order and the dialog is given
    // the chart's address.
    TChartEditorDialog dialog{&chart};
};

}  // namespace

TEST_F(ChartEditorDialogTest, SeriesAreAddedRenamedColouredGivenAnotherKindAndDeleted) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("TChart Editor"));
    Field<QComboBox>("Kind")->setCurrentIndex(0);
    Field<QPushButton>("Add")->click();
    Field<QPushButton>("Add")->click();
    ASSERT_EQ(chart.SeriesCount(), 2);
    EXPECT_EQ(chart.Series(0)->Name(), QStringLiteral("Series1"));
    EXPECT_EQ(chart.Series(1)->Name(), QStringLiteral("Series2"));
    // Adding a series selects it, so the edits below go to the second series.
    EXPECT_EQ(Field<QListWidget>("Series")->currentRow(), 1);

    Enter("Name", QStringLiteral("Pressure"));
    Enter("SeriesTitle", QStringLiteral("Pressure, bar"));
    Enter("SeriesColor", QStringLiteral("clNavy"));
    TChartSeries* second = chart.Series(1);
    EXPECT_EQ(second->Name(), QStringLiteral("Pressure"));
    EXPECT_EQ(second->Title(), QStringLiteral("Pressure, bar"));
    EXPECT_EQ(second->SeriesColor(), clNavy);
    // The list shows the name followed by the kind in brackets; Kind index 0 made a line series.
    EXPECT_EQ(Field<QListWidget>("Series")->item(1)->text(), QStringLiteral("Pressure (Line)"));

    // A value the series refuses is put back.
    Enter("SeriesColor", QStringLiteral("no colour"));
    EXPECT_EQ(second->SeriesColor(), clNavy);
    EXPECT_EQ(Field<QLineEdit>("SeriesColor")->text(), QStringLiteral("clNavy"));
    // Series names must be unique within the chart, so this rename is refused and the second
    // series keeps its name.
    Enter("Name", QStringLiteral("Series1"));  // taken by the first series
    EXPECT_EQ(second->Name(), QStringLiteral("Pressure"));

    second->AddXY(1, 2);
    // The activated signal, the one a user's pick sends, is emitted directly; index 1 turns the
    // selected series into a TBarSeries.
    emit Field<QComboBox>("Kind")->activated(1);
    ASSERT_EQ(chart.SeriesCount(), 2);
    auto* bars = dynamic_cast<TBarSeries*>(chart.Series(1));
    ASSERT_NE(bars, nullptr);
    EXPECT_EQ(bars->Name(), QStringLiteral("Pressure"));
    EXPECT_EQ(bars->SeriesColor(), clNavy);
    EXPECT_EQ(bars->PointCount(), 1);

    Field<QListWidget>("Series")->setCurrentRow(0);
    Field<QPushButton>("Delete")->click();
    ASSERT_EQ(chart.SeriesCount(), 1);
    // After the first series is deleted, the bar series that replaced the second one is at index
    // 0.
    EXPECT_EQ(chart.Series(0), bars);
}

TEST_F(ChartEditorDialogTest, TitlesAxesAndLegendApplyToTheChart) {
    Enter("ChartTitle", QStringLiteral("Boiler"));
    EXPECT_EQ(chart.Title(), QStringLiteral("Boiler"));
    Field<QCheckBox>("Legend")->setChecked(false);
    EXPECT_FALSE(chart.LegendVisible());

    Field<QCheckBox>("LeftAutomatic")->setChecked(false);
    EXPECT_FALSE(chart.LeftAxis()->Automatic());
    Enter("LeftMinimum", QStringLiteral("-10"));
    Enter("LeftMaximum", QStringLiteral("250.5"));
    Enter("LeftTitle", QStringLiteral("bar"));
    EXPECT_EQ(chart.LeftAxis()->Minimum(), -10);
    EXPECT_EQ(chart.LeftAxis()->Maximum(), 250.5);
    EXPECT_EQ(chart.LeftAxis()->Title(), QStringLiteral("bar"));
    EXPECT_EQ(chart.QtLeftAxis()->max(), 250.5);

    Enter("LeftMaximum", QStringLiteral("lots"));
    EXPECT_EQ(chart.LeftAxis()->Maximum(), 250.5);
    // The refused text "lots" is replaced in the edit by the maximum that was kept, 250.5.
    EXPECT_EQ(Field<QLineEdit>("LeftMaximum")->text(), QStringLiteral("250.5"));

    Enter("BottomFormat", QStringLiteral("hh:mm"));
    EXPECT_EQ(chart.BottomAxis()->DateTimeFormat(), QStringLiteral("hh:mm"));
    EXPECT_TRUE(chart.BottomAxis()->Automatic());
    // While the bottom axis is automatic, its minimum field stays disabled.
    EXPECT_FALSE(Field<QLineEdit>("BottomMinimum")->isEnabled());
}
