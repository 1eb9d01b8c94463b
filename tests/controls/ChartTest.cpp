/*
 * Tests TChart and its series. Each series is a component of the chart and has a Qt Charts series
 * in the chart's drawing. Points added to a series reach that drawing on the next turn of the
 * event loop, or at once on DrawNow. RefreshAxes fits automatic axes to the points, and X values
 * taken as date-times replace the bottom value axis with a QDateTimeAxis.
 */
#include "controls/Chart.h"
#include "kernel/DateTimeValue.h"
#include "kernel/Exceptions.h"

#include <QCoreApplication>
#include <QtCharts/QDateTimeAxis>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include <gtest/gtest.h>

TEST(Chart, SeriesAreTheChartsComponentsAndItsDrawings) {
    TChart chart;
    auto* line = new TLineSeries(&chart);
    auto* bars = new TBarSeries(&chart);
    ASSERT_EQ(chart.SeriesCount(), 2);
    EXPECT_EQ(line->ParentChart(), &chart);
    EXPECT_EQ(chart.chart()->series().size(), 2);
    EXPECT_NE(line->SeriesColor(), bars->SeriesColor());  // each new series its own colour
    // Deleting a series removes it both from the chart's list and from the Qt drawing.
    delete bars;
    EXPECT_EQ(chart.SeriesCount(), 1);
    EXPECT_EQ(chart.chart()->series().size(), 1);
}

TEST(Chart, PointsReachTheDrawingAtTheNextTurnOfTheEventLoop) {
    TChart chart;
    auto* line = new TLineSeries(&chart);
    auto* drawn = qobject_cast<QLineSeries*>(line->QtSeries());
    ASSERT_NE(drawn, nullptr);
    line->AddXY(1, 10);
    line->AddXY(2, 30);
    line->SetSeriesColor(clNavy);
    line->Add(20, QStringLiteral("third"), clRed);
    // Points are batched, so nothing has been drawn until events are processed.
    EXPECT_EQ(drawn->count(), 0);
    QCoreApplication::processEvents();
    ASSERT_EQ(drawn->count(), 3);
    EXPECT_EQ(drawn->at(2), QPointF(2, 20));  // a value's X is its index
    ASSERT_EQ(line->PointColors().size(), 3);
    EXPECT_EQ(line->PointColors().at(2), QColor(Qt::red));
    // A point added without a colour is stored with an invalid QColor.
    EXPECT_FALSE(line->PointColors().at(0).isValid());

    line->SetYValue(0, 5);
    // Point 0 gets Y 5 and is then dropped, so the first point left is (2, 30); DrawNow sends the
    // change without waiting for the event loop.
    line->DeleteFirst(1);
    line->DrawNow();
    ASSERT_EQ(drawn->count(), 2);
    EXPECT_EQ(drawn->at(0), QPointF(2, 30));
    // Only indexes 0 and 1 remain, so index 2 and index -1 both throw EListError.
    EXPECT_THROW(line->SetXValue(2, 0), EListError);
    EXPECT_THROW(line->XValue(-1), EListError);
    line->Clear();
    line->DrawNow();
    EXPECT_EQ(drawn->count(), 0);
}

TEST(Chart, AxesScaleToThePointsOrKeepTheirFixedRange) {
    TChart chart;
    auto* line = new TLineSeries(&chart);
    line->AddXY(-5, 2);
    line->AddXY(15, 8);
    // Automatic axes take exactly the extremes of the points: X from -5 to 15 and Y from 2 to 8.
    chart.RefreshAxes();
    auto* bottom = qobject_cast<QValueAxis*>(chart.QtBottomAxis());
    ASSERT_NE(bottom, nullptr);
    EXPECT_EQ(bottom->min(), -5);
    EXPECT_EQ(bottom->max(), 15);
    EXPECT_EQ(chart.QtLeftAxis()->min(), 2);
    EXPECT_EQ(chart.QtLeftAxis()->max(), 8);

    chart.LeftAxis()->SetAutomatic(false);
    chart.LeftAxis()->SetMinimum(0);
    chart.LeftAxis()->SetMaximum(50);
    EXPECT_EQ(chart.QtLeftAxis()->min(), 0);
    EXPECT_EQ(chart.QtLeftAxis()->max(), 50);
    // An infinite maximum is refused with EPropertyError.
    EXPECT_THROW(chart.LeftAxis()->SetMaximum(qInf()), EPropertyError);
}

TEST(Chart, DateTimeXValuesPutADateTimeAxisAtTheBottom) {
    TChart chart;
    auto* line = new TLineSeries(&chart);
    const double start = 46000.25;  // 06:00 on a day in 2025
    line->SetXValuesDateTime(true);
    line->AddXY(start, 1);
    // 60000 / kMSecsPerDay is one minute as a fraction of a day, so the axis range checked below
    // is 60000 ms.
    line->AddXY(start + 60000 / kMSecsPerDay, 2);
    line->DrawNow();
    chart.RefreshAxes();
    auto* bottom = qobject_cast<QDateTimeAxis*>(chart.QtBottomAxis());
    ASSERT_NE(bottom, nullptr);
    EXPECT_TRUE(chart.chart()->axes(Qt::Horizontal).contains(bottom));
    // The date-time axis replaces the value axis instead of being added beside it, so there is one
    // horizontal axis.
    EXPECT_EQ(chart.chart()->axes(Qt::Horizontal).size(), 1);
    EXPECT_EQ(bottom->min().toMSecsSinceEpoch(), DateTimeToMSecs(start));
    EXPECT_EQ(bottom->max().toMSecsSinceEpoch() - bottom->min().toMSecsSinceEpoch(), 60000);
    EXPECT_EQ(bottom->min().time().hour(), 6);
    // Converting to milliseconds and back returns the value to within 1e-9 of a day.
    EXPECT_NEAR(MSecsToDateTime(DateTimeToMSecs(start)), start, 1e-9);

    line->SetXValuesDateTime(false);
    // Turning date-time X values off brings back a value axis, again as the only horizontal axis.
    EXPECT_NE(qobject_cast<QValueAxis*>(chart.QtBottomAxis()), nullptr);
    EXPECT_EQ(chart.chart()->axes(Qt::Horizontal).size(), 1);
}
