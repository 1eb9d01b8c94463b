/*
 * Tests the series predicates seriesAddXY, seriesAdd, seriesSetXY and seriesClear. They run
 * against TPlainSeries, which keeps its points in a vector and logs every X or Y change, and
 * against a chart's TLineSeries. The fixture places Series1 on the graph under handle S. The tests
 * check stored points, out-of-range indexes, handles that are not live series, and errors that
 * fail the goal with one orange console line.
 */
#include "HostTestSupport.h"

#include "logic/LSLibrary.h"
#include "controls/Chart.h"
#include "controls/SeriesPoints.h"

#include "kernel/Exceptions.h"

#include <vector>

namespace {

// A series kept as a list of points, as a chart keeps it.
class TPlainSeries : public TComponent, public TSeriesPoints {
public:
    // AddXY takes no color, so points it adds get this one, which lets a test tell them from
    // points added by Add.
    static constexpr TColor kOwnColor = 0x00336699;

    struct TPoint {
        double x = 0;
        double y = 0;
        QString label;
        TColor color = 0;
        bool operator==(const TPoint&) const = default;
    };

    using TComponent::TComponent;

    int PointCount() const override { return static_cast<int>(points.size()); }
    void SetXValue(int index, double x) override {
        // at() throws on a bad index, so a call that reaches here out of range would show as an
        // exception.
        points.at(static_cast<size_t>(index)).x = x;
        changes << QStringLiteral("x%1").arg(index);
    }
    void SetYValue(int index, double y) override {
        points.at(static_cast<size_t>(index)).y = y;
        changes << QStringLiteral("y%1").arg(index);
    }
    void AddXY(double x, double y) override { points.push_back({x, y, QString(), kOwnColor}); }
    void Add(double y, const QString& label, TColor color) override {
        // An Add point's X is its index: with two points already stored, the next one gets X = 2.
        points.push_back({static_cast<double>(points.size()), y, label, color});
    }
    void Clear() override {
        // Setting broken makes Clear throw, so the test can check that the exception text reaches
        // the console.
        if (broken) throw Exception(QStringLiteral("the chart has no axis"));
        points.clear();
    }

    std::vector<TPoint> points;
    // Counting these entries shows whether seriesSetXY touched the series at all.
    QStringList changes;  // each change repaints the series
    bool broken = false;
};

class HostSeries : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        series = new TPlainSeries(graph->Components().Container());
        series->SetName(QStringLiteral("Series1"));
        // The series is reached in goals as {S}.
        handles[QStringLiteral("S")] = Handle(series);
    }

    TPlainSeries* series = nullptr;
};

using TPoint = TPlainSeries::TPoint;

TEST_F(HostSeries, ProgramsFillASeriesFoundByName) {
    // A lowercase name still finds Series1; S =:= {S} confirms getOR answered the registered
    // handle.
    ASSERT_TRUE(Holds("getOR({G}, `series1`, S), S =:= {S}, seriesAddXY(S, 1.5, 2), seriesAddXY(S, 3, -4.25)"));
    // Color 255 is stored as 0x000000FF and 16777215 as 0x00FFFFFF, with "" as an empty label.
    ASSERT_TRUE(Holds("seriesAdd({S}, 7, `Peak`, 255), seriesAdd({S}, 8, \"\", 16777215)"));
    const std::vector<TPoint> filled{{1.5, 2, "", TPlainSeries::kOwnColor},
                                     {3, -4.25, "", TPlainSeries::kOwnColor},
                                     {2, 7, "Peak", 0x000000FF},
                                     {3, 8, "", 0x00FFFFFF}};
    EXPECT_EQ(series->points, filled);

    ASSERT_TRUE(Holds("seriesSetXY({S}, 1, 10, 20)"));
    EXPECT_EQ(series->points[1], (TPoint{10, 20, "", TPlainSeries::kOwnColor}));
    // Setting a point changes X and then Y, logged as "x1" then "y1".
    EXPECT_EQ(series->changes, (QStringList{"x1", "y1"}));

    // An index outside the points changes nothing, and the predicate still succeeds.
    for (const char* index : {"4", "-1", "1000"}) {
        EXPECT_TRUE(Holds(QStringLiteral("seriesSetXY({S}, %1, 0, 0)").arg(index))) << index;
        // Index 4 equals the point count, so like -1 and 1000 it is out of range; the predicate
        // skips the call without failing.
        EXPECT_EQ(series->changes.size(), 2) << index;
    }

    ASSERT_TRUE(Holds("seriesClear({S})"));
    EXPECT_TRUE(series->points.empty());
    EXPECT_TRUE(Holds("seriesSetXY({S}, 0, 1, 1)"));
    // After the clear, index 0 is out of range too.
    EXPECT_EQ(series->changes.size(), 2);
}

// The series of a chart placed on the graph are the chart's own components: getOR finds them by
// name all the same, and the series predicates fill them.
TEST_F(HostSeries, AChartsSeriesIsFoundByNameAndFilled) {
    auto* chart = new TChart(graph->Components().Container());
    chart->SetName(QStringLiteral("Chart1"));
    // This series belongs to the chart, not to the graph's container, yet getOR still finds it.
    auto* line = new TLineSeries(chart);
    line->SetName(QStringLiteral("Temperature"));
    handles[QStringLiteral("L")] = Handle(line);
    ASSERT_TRUE(Holds("getOR({G}, `temperature`, L), L =:= {L}, seriesAddXY(L, 1, 20.5), seriesAdd(L, 21, `b`, 255)"));
    ASSERT_EQ(line->PointCount(), 2);
    EXPECT_EQ(line->XValue(0), 1);
    EXPECT_EQ(line->YValue(1), 21);
    EXPECT_EQ(line->XValue(1), 1);  // a value's X is its index
    ASSERT_TRUE(Holds("seriesSetXY({L}, 0, 5, 6), seriesClear({L})"));
    EXPECT_EQ(line->PointCount(), 0);
    // An unknown series name gives 0 rather than failing.
    EXPECT_TRUE(Holds("getOR({G}, `NoSuchSeries`, 0)"));
}

TEST_F(HostSeries, OnlyALiveSeriesIsFilled) {
    const int from = LineCount();
    // A node, a plain component, the graph, a freed handle and 0 are not series, so each goal
    // fails.
    for (const char* goal : {"seriesAddXY({N}, 1, 1)", "seriesAdd({B}, 1, `a`, 0)", "seriesClear({G})",
                             "seriesSetXY({X}, 0, 1, 1)", "seriesClear(0)"})
        EXPECT_FALSE(Holds(goal)) << goal;
    // The goal text is built while S is still registered, so the handle stays in it after the
    // series is deleted.
    const QString freed = Goal("seriesAddXY({S}, 1, 1)");
    delete series;
    TTerm term = 0;
    EXPECT_FALSE(lsi.Engine()->ExecStr(term, freed));
    // None of these failures wrote a console line.
    EXPECT_EQ(LineCount(), from);
}

TEST_F(HostSeries, ErrorsAndBadArgumentsFailWithTheirMessage) {
    series->AddXY(1, 1);
    // The one point stays in place because the broken Clear throws before it can remove anything.
    series->broken = true;
    const struct {
        const char* goal;
        QString message;
    } cases[] = {
        {"seriesClear({S})", "the chart has no axis"},
        {"seriesAddXY({S}, one, 1)",
         QStringLiteral(": %1 parameter 2 of seriesAddXY/3 is not a number").arg(lsErrConversion)},
        {"seriesSetXY({S}, 0.5, 1, 1)",
         QStringLiteral(": %1 parameter 2 of seriesSetXY/4 is not a 32-bit integer").arg(lsErrConversion)},
        {"seriesAdd({S}, 1, `a`, red)",
         QStringLiteral(": %1 parameter 4 of seriesAdd/4 is not a 32-bit integer").arg(lsErrConversion)},
        {"length(Cs, 256), maplist(=(0'a), Cs), string_codes(Label, Cs), seriesAdd({S}, 1, Label, 0)",
         QStringLiteral(": %1 parameter 3 of seriesAdd/4 has 256 characters, more than 255").arg(lsErrTextTooLong)},
    };
    for (const auto& c : cases) {
        const int from = LineCount();
        EXPECT_FALSE(Holds(c.goal)) << c.goal;
        EXPECT_EQ(LinesFrom(from), QStringList{c.message}) << c.goal;
        EXPECT_EQ(console.Lines().back().color, kLSIOrange) << c.goal;
    }
    // No failing case added a point or cleared the series.
    EXPECT_EQ(series->points.size(), 1u);
    EXPECT_TRUE(Holds("length(Cs, 255), maplist(=(0'a), Cs), string_codes(Label, Cs), seriesAdd({S}, 1, Label, 0)"));
    EXPECT_EQ(series->points.back().label, QString(255, QLatin1Char('a')));
}

}  // namespace
