/*
 * Checks graph-ready classes created through the class registry. A table of class, property and
 * expected value is compared with what a fresh instance reports through a TkvRTTIPrcssr. Charts
 * are then written to text and read back, showing that their series, axis settings, title and a
 * trend buffer's series link survive. A further test shows AaRandomVals filling series when set
 * and emptying them when cleared, including after reading.
 */
#include "controls/ChartSeries.h"
#include "kernel/ClassInfo.h"
#include "kernel/RTTIPrcssr.h"
#include "kernel/RTTIPrcssrStreaming.h"
#include "controls/KvButtons.h"
#include "controls/KvGauge.h"
#include "services/GraphReadyControls.h"
#include "services/TrendBuf.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A row names a class, one of its properties and the expected value. When text is set, the row is
// a string compare; otherwise ordinal is compared.
struct TDefaultRow {
    const char* cls;
    const char* prop;
    qint64 ordinal;  // for ordinal properties
    const char* text = nullptr;  // for text properties
};

// The default grid options plus editing and column sizing, which is what TXStrGrid_'s Options must
// hold.
constexpr TGridOptions kGraphGridOptions = kDefaultGridOptions | GridOptionBit(goEditing) | GridOptionBit(goColSizing);

// What a new instance of each graph-ready class and own widget class answers for the values its
// constructor sets and for the published defaults: these are part of the stored forms.
const TDefaultRow kDefaults[] = {
    {"TPanel_", "Width", 148},
    {"TPanel_", "ParentColor", true},
    {"TChart_", "Width", 214},
    {"TChart_", "Height", 118},
    {"TChart_", "BevelOuter", bvNone},
    {"TChart_", "ParentColor", true},
    {"TChart_", "AaRandomVals", false},
    {"TChart_", "LegendVisible", true},
    {"TRichEdit_", "ParentFont", false},
    {"TSplitter_", "Align", alNone},
    {"TSplitter_", "Height", 40},
    {"TXStrGrid_", "ColCount", 3},
    {"TXStrGrid_", "FixedCols", 0},
    {"TXStrGrid_", "FixedLineColor", clGray},
    {"TXStrGrid_", "Width", 201},
    {"TXStrGrid_", "Height", 110},
    {"TXStrGrid_", "DefaultRowHeight", 20},
    {"TXStrGrid_", "Options", kGraphGridOptions},
    {"TkvTrendBuf", "Active", false},
    {"TkvTrendBuf", "Depth", 120000},
    {"TkvTrendBuf", "Options", 0},
    {"TkvBtn", "ForeColor", clBtnText},
    {"TkvBtn", "HoverColor", clBtnFace},
    {"TkvBtn", "ParentColor", true},
    {"TkvBtn", "Color", clBtnFace},
    {"TkvSpeedBtn", "BevelWidth", 1},
    {"TkvSpeedBtn", "Color", 12632256},
    {"TkvSpeedBtn", "ParentColor", true},
    {"TkvSpeedBtn", "Style", bsAutoDetect},
    {"TkvComboBox", "ReadOnly", false},
    {"TkvComboBox", "DropDownAutoWidth", true},
    {"TkvComboBox", "Visible", true},
    {"TkvComboBox", "Enabled", true},
    {"TkvComboBox", "Text", 0, ""},
    {"TkvComboBox", "Ctl3D", true},
    {"TkvGauge", "Kind", gkHorizontalBar},
    {"TkvGauge", "ShowText", true},
    {"TkvGauge", "BorderStyle", bsSingle},
    {"TkvGauge", "ForeColor", 0},
    {"TkvGauge", "BackColor", 16777215},
    {"TkvGauge", "MinValue", 0},
    {"TkvGauge", "MaxValue", 100},
    {"TkvGauge", "Progress", 0},
    {"TkvGauge", "Width", 100},
    {"TkvGauge", "Height", 100},
    {"TkvTabSet", "MultiHint", 0, ""},
    {"TkvTabSet", "Hint", 0, ""},
};

}  // namespace

TEST(GraphReady, NewInstancesCarryTheirClassesDefaults) {
    for (const TDefaultRow& row : kDefaults) {
        // The trace names class and property, so a failing row is identified in the output.
        SCOPED_TRACE(std::string(row.cls) + "." + row.prop);
        // Each row builds its own unowned instance by registered class name, so no row sees
        // changes made for another row.
        std::unique_ptr<TPersistent> instance(ClassRegistry::Get(QString::fromLatin1(row.cls))->Create(nullptr));
        TkvRTTIPrcssr processor;
        processor.Attach(dynamic_cast<TComponent*>(instance.get()));
        const QString prop = QString::fromLatin1(row.prop);
        // ASSERT stops the test at a missing property, rather than reading a value that does not
        // exist.
        ASSERT_TRUE(processor.PropExists(prop));
        if (row.text)
            EXPECT_EQ(processor.GetStrPropValue(prop).toStdString(), row.text);
        else
            EXPECT_EQ(processor.GetOrdPropValue(prop), row.ordinal);
    }
    // The font and the trend buffer's Value are checked directly because they are not rows of the
    // table.
    TRichEdit_ edit;
    EXPECT_EQ(edit.Font()->Name(), QStringLiteral("Arial"));
    EXPECT_EQ(edit.Font()->Size(), 7);
    TkvTrendBuf buffer;
    EXPECT_EQ(buffer.Value(), 0);
}

// The series are the chart's own components: they are written inside the chart's block and come
// back with their settings.
TEST(GraphReady, ChartSeriesAreStoredWithTheChart) {
    TChart_ chart;
    chart.SetName(QStringLiteral("Chart1"));
    // A series created with the chart as owner is one of the chart's components, so it is written
    // inside the chart's block.
    auto* line = new TLineSeries(&chart);
    line->SetName(QStringLiteral("Series1"));
    line->SetTitle(QStringLiteral("Pressure"));
    line->SetSeriesColor(clNavy);
    line->SetXValuesDateTime(true);
    auto* bars = new TBarSeries(&chart);
    bars->SetName(QStringLiteral("Series2"));
    chart.BottomAxis()->SetAutomatic(false);
    chart.BottomAxis()->SetMaximum(250);
    chart.SetTitle(QStringLiteral("Trend"));

    const QString text = ComponentToText(&chart);
    std::unique_ptr<TComponent> read(ComponentFromText(text));
    auto* copy = dynamic_cast<TChart_*>(read.get());
    ASSERT_NE(copy, nullptr) << text.toStdString();
    // Series come back in creation order: the line first, then the bars.
    ASSERT_EQ(copy->SeriesCount(), 2);
    auto* copiedLine = dynamic_cast<TLineSeries*>(copy->Series(0));
    ASSERT_NE(copiedLine, nullptr);
    EXPECT_EQ(copiedLine->Name(), QStringLiteral("Series1"));
    EXPECT_EQ(copiedLine->Title(), QStringLiteral("Pressure"));
    EXPECT_EQ(copiedLine->SeriesColor(), clNavy);
    EXPECT_TRUE(copiedLine->XValuesDateTime());
    EXPECT_NE(dynamic_cast<TBarSeries*>(copy->Series(1)), nullptr);
    EXPECT_FALSE(copy->BottomAxis()->Automatic());
    EXPECT_EQ(copy->BottomAxis()->Maximum(), 250);
    EXPECT_EQ(copy->Title(), QStringLiteral("Trend"));
    // Writing the copy again gives identical text, so a round trip neither loses nor adds anything
    // that is written.
    EXPECT_EQ(ComponentToText(copy), text);
}

TEST(GraphReady, RandomValuesFillTheSeriesAndClearingEmptiesThem) {
    TChart_ chart;
    auto* line = new TLineSeries(&chart);
    auto* bars = new TBarSeries(&chart);
    line->AddXY(1, 1);
    chart.SetAaRandomVals(true);
    // With AaRandomVals on, every series holds exactly SampleCount points, including the line that
    // already had one point added by hand.
    EXPECT_EQ(line->PointCount(), line->SampleCount());
    EXPECT_EQ(bars->PointCount(), bars->SampleCount());
    // Switching AaRandomVals off empties every series.
    chart.SetAaRandomVals(false);
    EXPECT_EQ(line->PointCount(), 0);
    EXPECT_EQ(bars->PointCount(), 0);

    // A chart read with AaRandomVals shows its series' shapes before any program feeds them.
    chart.SetAaRandomVals(true);
    line->SetName(QStringLiteral("Series1"));
    // AaRandomVals is stored with the chart, so reading it back fills the copy's series again.
    std::unique_ptr<TComponent> read(ComponentFromText(ComponentToText(&chart)));
    auto* copy = dynamic_cast<TChart_*>(read.get());
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->SeriesCount(), 2);
    EXPECT_EQ(copy->Series(0)->PointCount(), copy->Series(0)->SampleCount());
}

// A trend buffer names its series by the chart's name and the series' own, and finds it again
// when both are read back.
TEST(GraphReady, ATrendBufferFindsItsSeriesAfterReading) {
    TPanel_ window;
    window.SetName(QStringLiteral("Window1"));
    auto* chart = new TChart_(&window);
    chart->SetName(QStringLiteral("Chart1"));
    chart->SetParent(&window);
    auto* line = new TLineSeries(chart);
    line->SetName(QStringLiteral("Series1"));
    // The buffer is owned by the window, not by the chart, so its link to the series crosses
    // components.
    auto* buffer = new TkvTrendBuf(&window);
    buffer->SetName(QStringLiteral("TrendBuf1"));
    buffer->SetDepth(60000);
    buffer->SetOptions(TrendBufOptionBit(tboDontDraw));
    buffer->SetSeries(line);

    const QString text = ComponentToText(&window);
    // The link is written as the chart's name, a dot, and the series' name.
    EXPECT_TRUE(text.contains(QStringLiteral("Series = Chart1.Series1"))) << text.toStdString();
    std::unique_ptr<TComponent> read(ComponentFromText(text));
    ASSERT_NE(read, nullptr);
    auto* readBuffer = dynamic_cast<TkvTrendBuf*>(read->FindComponent(QStringLiteral("TrendBuf1")));
    auto* readChart = dynamic_cast<TChart_*>(read->FindComponent(QStringLiteral("Chart1")));
    ASSERT_NE(readBuffer, nullptr);
    ASSERT_NE(readChart, nullptr);
    ASSERT_EQ(readChart->SeriesCount(), 1);
    // After reading, the link points to the read chart's series object, not to the original.
    EXPECT_EQ(readBuffer->Series(), readChart->Series(0));
    EXPECT_EQ(readBuffer->Depth(), 60000u);
    EXPECT_EQ(readBuffer->Options(), TrendBufOptionBit(tboDontDraw));
    EXPECT_TRUE(readChart->Series(0)->XValuesDateTime());
}
