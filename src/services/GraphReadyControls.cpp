/*
 * Subclasses of the panel, chart, rich edit, splitter and string grid whose constructors set the
 * sizes, fonts, frames and colours used on graph windows, and a function that registers them. The
 * chart also restyles its axes, repaints its gradient background whenever its appearance changes,
 * and with AaRandomVals fills its series with sample values. Registration publishes the properties
 * these constructors change, with defaults equal to the values the constructors set.
 */
#include "services/GraphReadyControls.h"

#include "kernel/ClassInfo.h"
#include "kernel/TypeInfo.h"

#include <QLinearGradient>
#include <QtCharts/QLegend>
#include <QtCharts/QValueAxis>

namespace {

QFont SmallFont(const char* family) {
    QFont font(QString::fromLatin1(family));
    font.setPointSize(7);
    return font;
}

// Gives an axis a 1-pixel line, a light grey grid and 7-point Times New Roman labels.
void StyleAxis(QAbstractAxis* axis) {
    QPen line = axis->linePen();
    line.setWidth(1);
    axis->setLinePen(line);
    axis->setGridLineColor(QColor(0xC0, 0xC0, 0xC0));
    axis->setLabelsFont(SmallFont("Times New Roman"));
}

}  // namespace

TPanel_::TPanel_(TComponent* owner) : TPanel(owner) {
    SetWidth(148);
    // The panel paints its own background, in the colour it takes from its parent.
    setAutoFillBackground(true);
}

TChart_::TChart_(TComponent* owner) : TChart(owner) {
    // Width 214 and height 118 at the current position, with no outer bevel.
    SetBounds(Left(), Top(), 214, 118);
    SetBevelOuter(bvNone);
    QChart* qtChart = chart();
    qtChart->setMargins(QMargins(0, 3, 1, 0));
    qtChart->setPlotAreaBackgroundBrush(Qt::white);
    qtChart->setPlotAreaBackgroundVisible(true);
    qtChart->setBackgroundPen(QPen(QColor(0xC0, 0xC0, 0xC0)));
    qtChart->setBackgroundRoundness(0);
    QLegend* legend = qtChart->legend();
    legend->setAlignment(Qt::AlignTop);
    legend->setFont(SmallFont("Arial"));
    legend->setMarkerShape(QLegend::MarkerShapeRectangle);
    // The left and bottom axes, then any axis object already among the chart's children, get the
    // same style.
    StyleAxis(QtLeftAxis());
    StyleAxis(QtBottomAxis());
    for (QAbstractAxis* axis : qtChart->findChildren<QAbstractAxis*>()) StyleAxis(axis);
    // Called here so that the gradient is in place before any colour change.
    AppearanceChanged();
}

// The background runs from the chart's colour down to a light cream.
void TChart_::AppearanceChanged() {
    QColor top = ResolveColor(Color());
    // A colour that does not resolve falls back to the palette's window colour.
    if (!top.isValid()) top = palette().color(QPalette::Window);
    // In bounding-box mode the points (0,0) and (0,1) run from the top edge of the chart to its
    // bottom edge, whatever its size.
    QLinearGradient gradient(0, 0, 0, 1);
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, QColor(255, 255, 230));
    chart()->setBackgroundBrush(gradient);
}

void TChart_::FillSeries(TChartSeries* series, bool randomVals) {
    // A series computed by a chart function keeps its points.
    if (series->IsFunctionSeries()) return;
    series->Clear();
    // Each series is filled with its own SampleCount of values.
    if (randomVals) series->FillSampleValues(series->SampleCount());
}

void TChart_::SetAaRandomVals(bool randomVals) {
    // The flag is stored before filling, so series attached later during reading see the new
    // value.
    aaRandomVals_ = randomVals;
    for (int i = 0; i < SeriesCount(); ++i) FillSeries(Series(i), randomVals);
}

void TChart_::SeriesAttached(TChartSeries* series) {
    // Only a series attached while the chart is being read (csReading) gets sample values; a
    // series attached at any other time is left as it is.
    if (HasState(csReading) && aaRandomVals_) FillSeries(series, true);
}

TRichEdit_::TRichEdit_(TComponent* owner) : TkvRichEdit(owner) {
    // Lowered inside a raised edge: the 3-D look of an edit pane.
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    // 7-point Arial, the same size as the chart legend's font.
    Font()->SetName(QStringLiteral("Arial"));
    Font()->SetSize(7);
}

TSplitter_::TSplitter_(TComponent* owner) : TSplitter(owner) {
    // With alNone the splitter is not docked to an edge.
    SetAlign(alNone);
    SetHeight(40);
}

TXStrGrid_::TXStrGrid_(TComponent* owner) : TkvXStrGrid(owner) {
    SetColCount(3);
    SetFixedCols(0);
    SetFixedLineColor(clGray);
    SetBounds(Left(), Top(), 201, 110);
    SetDefaultRowHeight(20);
    // Adds column resizing and cell editing to the grid's default options; the registered Options
    // default is the same value.
    SetOptions(kDefaultGridOptions | GridOptionBit(goColSizing) | GridOptionBit(goEditing));
}

void RegisterGraphReadyClasses() {
    RegisterClass<TPanel_, TPanel>(QStringLiteral("TPanel_"));
    RegisterClass<TChart_, TChart>(QStringLiteral("TChart_"))
        .Property(QStringLiteral("BevelOuter"), Types::BevelCut(), &TChart_::BevelOuter, &TChart_::SetBevelOuter)
        .Default(bvNone)
        .Property(QStringLiteral("AaRandomVals"), Types::Boolean(), &TChart_::AaRandomVals, &TChart_::SetAaRandomVals)
        .Default(false);
    RegisterClass<TRichEdit_, TkvRichEdit>(QStringLiteral("TRichEdit_"))
        .Property(QStringLiteral("ParentFont"), Types::Boolean(), &TRichEdit_::ParentFont, &TRichEdit_::SetParentFont)
        .Default(false);
    RegisterClass<TSplitter_, TSplitter>(QStringLiteral("TSplitter_"))
        .Property(QStringLiteral("Align"), Types::Align(), &TSplitter_::Align, &TSplitter_::SetAlign)
        .Default(alNone);
    RegisterClass<TXStrGrid_, TkvXStrGrid>(QStringLiteral("TXStrGrid_"))
        .Property(QStringLiteral("ColCount"), Types::Integer(), &TXStrGrid_::ColCount, &TXStrGrid_::SetColCount)
        .Default(3)
        .Property(QStringLiteral("DefaultRowHeight"), Types::Integer(), &TXStrGrid_::DefaultRowHeight,
                  &TXStrGrid_::SetDefaultRowHeight)
        .Default(20)
        .Property(QStringLiteral("FixedCols"), Types::Integer(), &TXStrGrid_::FixedCols, &TXStrGrid_::SetFixedCols)
        .Default(0)
        .Property(QStringLiteral("Options"), Types::GridOptions(), &TXStrGrid_::Options, &TXStrGrid_::SetOptions)
        .Default(kDefaultGridOptions | GridOptionBit(goColSizing) | GridOptionBit(goEditing));
}
