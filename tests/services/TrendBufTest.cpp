/*
 * Tests TkvTrendBuf, which stamps each written value with its clock and adds the point to a chart
 * line series, keeping a ring of Depth slots of time and value. The fixture gives the buffer a
 * clock returning now, a depth of 1000 and the series. WriteAfter moves now on in the clock's day
 * units and then writes. Ms turns a point's X back into milliseconds from kStart. Tests cover
 * trimming to the window, a clock set back, suppressed drawing, handlers, depth limits and text
 * writes through TkvRTTIPrcssr.
 */
#include "controls/Chart.h"
#include "controls/ChartSeries.h"
#include "kernel/DateTimeValue.h"
#include "kernel/Exceptions.h"
#include "kernel/RTTIPrcssr.h"
#include "services/TrendBuf.h"

#include <gtest/gtest.h>

namespace {

// A buffer of a small depth on a chart's line series, stamped by a clock the test moves.
class TrendBufTest : public ::testing::Test {
protected:
    static constexpr double kStart = 46000.5;  // a day in 2025, at noon

    void SetUp() override {
        series = new TLineSeries(&chart);
        buffer.SetClock([this] { return now; });
        buffer.SetDepth(kDepth);
        buffer.SetSeries(series);
    }

    // Moves the clock on by `ms` and writes `value`.
    void WriteAfter(double ms, double value) {
        // A step of ms milliseconds is ms/kMSecsPerDay in the clock's day units.
        now += ms / kMSecsPerDay;
        buffer.SetValue(value);
    }

    // For example, a point written 100 ms after kStart gives back 100.
    static double Ms(double x) { return (x - kStart) * kMSecsPerDay; }

    static constexpr quint32 kDepth = 1000;  // a 1 s window of 1000 slots
    double now = kStart;
    TChart chart;
    TLineSeries* series = nullptr;
    TkvTrendBuf buffer;
};

}  // namespace

TEST_F(TrendBufTest, TheFirstValueAddsOnePointStampedWithTheTime) {
    // Attaching the series has already switched it to date-time X values.
    EXPECT_TRUE(series->XValuesDateTime());
    WriteAfter(10, 3.5);
    ASSERT_EQ(series->PointCount(), 1);
    EXPECT_DOUBLE_EQ(series->XValue(0), now);
    EXPECT_EQ(series->YValue(0), 3.5);
    EXPECT_EQ(buffer.Value(), 3.5);
}

TEST_F(TrendBufTest, EveryWriteAppendsOnePointInOrder) {
    for (int i = 1; i <= 5; ++i) WriteAfter(100, i);
    ASSERT_EQ(series->PointCount(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(Ms(series->XValue(i)), 100.0 * (i + 1), 1e-3);
        EXPECT_EQ(series->YValue(i), i + 1);
    }
}

TEST_F(TrendBufTest, PointsLeavingTheWindowGoButOneBeforeItsStart) {
    for (int i = 1; i <= 30; ++i) WriteAfter(100, i);  // 3 s of values through a 1 s window
    // 30 writes 100 ms apart span 3000 ms and the window is the last 1000 ms, so about 11 points
    // fit. With the one kept before the start, that gives at most 12.
    const double windowStart = now - kDepth / kMSecsPerDay;
    ASSERT_GE(series->PointCount(), 2);
    EXPECT_LT(series->XValue(0), windowStart);
    EXPECT_GE(series->XValue(1), windowStart);
    EXPECT_EQ(series->YValue(series->PointCount() - 1), 30);
    EXPECT_LE(series->PointCount(), 12);
}

TEST_F(TrendBufTest, TheRingWrapsAndTheSeriesKeepsReceivingPoints) {
    buffer.SetDepth(4);  // a 4 ms window of 4 slots
    for (int i = 1; i <= 10; ++i) WriteAfter(1, i);
    EXPECT_EQ(series->YValue(series->PointCount() - 1), 10);
    EXPECT_LE(series->PointCount(), 6);
    // Each slot holds two doubles, time and value, so a 4-slot ring takes 4*2*8 = 64 bytes.
    EXPECT_EQ(buffer.RingBytes(), 4 * 2 * sizeof(double));
}

TEST_F(TrendBufTest, AClockSetBackBeforeTheLastPointEmptiesTheSeries) {
    WriteAfter(100, 1);
    WriteAfter(100, 2);
    // This write is stamped 400 ms before the previous point.
    WriteAfter(-500, 3);
    EXPECT_EQ(series->PointCount(), 0);
    WriteAfter(10, 4);
    ASSERT_GE(series->PointCount(), 1);
    EXPECT_EQ(series->YValue(series->PointCount() - 1), 4);
}

TEST_F(TrendBufTest, DontDrawRecordsAndTheNextWriteAfterClearingShowsEverything) {
    WriteAfter(10, 1);
    buffer.SetOptions(TrendBufOptionBit(tboDontDraw));
    WriteAfter(10, 2);
    WriteAfter(10, 3);
    // Only the point written before DontDraw is on the series, while Value still follows each
    // write.
    EXPECT_EQ(series->PointCount(), 1);
    EXPECT_EQ(buffer.Value(), 3);
    buffer.SetOptions(0);
    WriteAfter(10, 4);
    // Clearing the option adds nothing by itself; the next write brings in the recorded 2 and 3
    // together with 4.
    ASSERT_EQ(series->PointCount(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(series->YValue(i), i + 1);
}

TEST_F(TrendBufTest, AHandlerThatProcessesThePointsKeepsThemOut) {
    int seen = 0;
    buffer.OnBeforeAddXY.Code = [&](const QVariantList& args) {
        ++seen;
        EXPECT_EQ(args.size(), 7);
        EXPECT_EQ(args.at(3).toDouble(), 5);
        // Returning true keeps the point off the series. The written value arrives as argument 3
        // of seven.
        return QVariant(true);
    };
    WriteAfter(10, 5);
    WriteAfter(10, 5);
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(series->PointCount(), 0);
}

TEST_F(TrendBufTest, DepthRebuildsTheRingOnlyWhenItChanges) {
    WriteAfter(10, 1);
    // Setting the same depth keeps the ring, so the point stays.
    buffer.SetDepth(kDepth);
    EXPECT_EQ(series->PointCount(), 1);
    // A new depth clears the series and frees the ring until the next value arrives.
    buffer.SetDepth(50);
    EXPECT_EQ(series->PointCount(), 0);
    EXPECT_EQ(buffer.RingBytes(), 0u);
    // Zero raises Exception and leaves the depth at 50.
    EXPECT_THROW(buffer.SetDepth(0), Exception);
    EXPECT_EQ(buffer.Depth(), 50u);
}

// The ring takes memory as values arrive, never more than Depth slots, and a Depth above the
// largest window is refused wherever it is set.
TEST_F(TrendBufTest, TheRingGrowsWithTheValuesWithinABoundedDepth) {
    buffer.SetDepth(TkvTrendBuf::kMaxDepth);
    EXPECT_EQ(buffer.RingBytes(), 0u);
    for (int i = 1; i <= 3; ++i) WriteAfter(1, i);
    // Three values at the largest depth take a 16-slot ring, so memory grows in steps rather than
    // reaching Depth at once.
    EXPECT_EQ(buffer.RingBytes(), 16 * 2 * sizeof(double));
    EXPECT_EQ(series->PointCount(), 3);
    buffer.SetDepth(50);
    for (int i = 1; i <= 120; ++i) WriteAfter(1, i);
    // After 120 values at depth 50, the ring holds 50 slots.
    EXPECT_EQ(buffer.RingBytes(), 50 * 2 * sizeof(double));
    EXPECT_EQ(series->YValue(series->PointCount() - 1), 120);

    TkvRTTIPrcssr processor;
    processor.Attach(&buffer);
    for (const char* depth : {"3600001", "100000000", "0"}) {
        try {
            processor.SetPropFromText(QStringLiteral("Depth"), QString::fromLatin1(depth));
            ADD_FAILURE() << depth << " was taken";
        } catch (const Exception& e) {
            // Text values above 3600000, and 0, raise with the same message and leave both depth
            // and ring unchanged.
            EXPECT_EQ(e.Message(), QStringLiteral("Depth must be from 1 to 3600000: %1").arg(depth));
        }
        EXPECT_EQ(buffer.Depth(), 50u);
        EXPECT_EQ(buffer.RingBytes(), 50 * 2 * sizeof(double));
    }
    TkvTrendBuf_ published;
    // The published class raises EPropertyError instead and keeps its depth of 120000.
    EXPECT_THROW(published.SetDepth(TkvTrendBuf::kMaxDepth + 1), EPropertyError);
    EXPECT_EQ(published.Depth(), 120000u);
}

TEST_F(TrendBufTest, ValueWrittenAsTextThroughTheProcessorRecordsAPoint) {
    TkvRTTIPrcssr processor;
    processor.Attach(&buffer);
    // Moves the clock on a thousandth of a day, 86400 ms, before the write.
    now += 0.001;
    // SetPropFromText returns 0 when the value is taken.
    ASSERT_EQ(processor.SetPropFromText(QStringLiteral("Value"), QStringLiteral("12.25")), 0);
    ASSERT_EQ(series->PointCount(), 1);
    EXPECT_EQ(series->YValue(0), 12.25);
}

TEST_F(TrendBufTest, WithoutASeriesOnlyTheValueIsKept) {
    TkvTrendBuf alone;
    alone.SetValue(7);
    EXPECT_EQ(alone.Value(), 7);
    EXPECT_EQ(alone.Series(), nullptr);
}

TEST_F(TrendBufTest, NothingIsDrawnWhileTheBoundControlIsHidden) {
    buffer.SetBoundControl(&chart);
    WriteAfter(10, 1);
    chart.SetVisible(false);
    WriteAfter(10, 2);
    WriteAfter(10, 3);
    // While the bound control is hidden, writes are recorded but not added. Once it is visible
    // again, the next write adds 2, 3 and 4 in order.
    EXPECT_EQ(series->PointCount(), 1);
    chart.SetVisible(true);
    WriteAfter(10, 4);
    ASSERT_EQ(series->PointCount(), 4);
    EXPECT_EQ(series->YValue(1), 2);
}
