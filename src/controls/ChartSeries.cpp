/*
 * Keeps a series' points in its own list and draws them into a Qt Charts line, scatter, area or
 * bar series chosen by the subclass. Each change to the points schedules a single draw for the
 * next turn of the event loop. That draw rebuilds everything through the subclass's DrawAll and
 * then tells the owning chart, so its axes follow. Subclass constructors set the colour and attach
 * to the chart themselves, once the Qt series exists. Per-point colours live beside the points
 * and, once any is kept, hold one entry per point.
 */
#include "controls/ChartSeries.h"

#include "controls/Chart.h"
#include "kernel/ClassInfo.h"
#include "kernel/DateTimeValue.h"
#include "kernel/Exceptions.h"

#include <QRandomGenerator>
#include <QTimer>
#include <QtCharts/QAreaSeries>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>

namespace {

// The colours new series take in turn.
const TColor kSeriesColors[] = {clRed, clGreen, clYellow, clBlue, clGray, clFuchsia, clTeal, clNavy,
                                clMaroon, clLime, clOlive, clPurple, clSilver, clAqua};

// The new series is not attached yet, so the count is of those before it: the fifteenth series,
// with 14 attached, wraps to index 0. An owner that is no chart gives the first colour.
TColor NextSeriesColor(const TComponent* owner) {
    const auto* chart = dynamic_cast<const TChart*>(owner);
    const int index = chart ? chart->SeriesCount() : 0;
    return kSeriesColors[index % std::size(kSeriesColors)];
}

}  // namespace

TChartSeries::TChartSeries(TComponent* owner, QAbstractSeries* qtSeries)
    : TComponent(owner), qtSeries_(qtSeries), color_(NextSeriesColor(owner)) {}

// Called at the end of each subclass constructor, once the Qt series is set up.
void TChartSeries::AttachToChart() {
    if (auto* chart = ParentChart()) chart->AttachSeries(this);
}

TChartSeries::~TChartSeries() {
    if (auto* chart = ParentChart()) chart->DetachSeries(this);
    // An area series does not own the line over it: that goes after the area.
    auto* area = qobject_cast<QAreaSeries*>(qtSeries_.data());
    // The upper line is fetched while the area still exists, then deleted after it.
    QLineSeries* upper = area ? area->upperSeries() : nullptr;
    delete qtSeries_.data();
    delete upper;
}

TChart* TChartSeries::ParentChart() const { return dynamic_cast<TChart*>(Owner()); }

void TChartSeries::SetTitle(const QString& title) {
    if (title == title_) return;
    title_ = title;
    qtSeries_->setName(title);
}

// A colour that does not resolve to a valid QColor is refused before anything changes.
void TChartSeries::SetSeriesColor(TColor color) {
    if (color == color_) return;
    const QColor drawn = ResolveColor(color);
    if (!drawn.isValid()) throw EPropertyError(QStringLiteral("A series needs a colour it can draw"));
    color_ = color;
    DrawColor(drawn);
}

// The chart hears of the new kind before the redraw is queued, so it can swap its bottom axis;
// stored points stay as they are and only their drawn X changes.
void TChartSeries::SetXValuesDateTime(bool dateTime) {
    if (dateTime == dateTime_) return;
    dateTime_ = dateTime;
    if (auto* chart = ParentChart()) chart->SeriesXKindChanged();
    Changed();
}

void TChartSeries::SetActive(bool active) {
    if (active == active_) return;
    active_ = active;
    qtSeries_->setVisible(active);
    if (auto* chart = ParentChart()) chart->SeriesChanged();
}

// Date-time X values are drawn as milliseconds, the unit of a Qt date-time axis; other values pass
// through.
double TChartSeries::AxisX(double x) const { return dateTime_ ? static_cast<double>(DateTimeToMSecs(x)) : x; }

void TChartSeries::CheckIndex(int index) const {
    if (index < 0 || index >= PointCount())
        throw EListError(QStringLiteral("Point index out of bounds (%1)").arg(index));
}

double TChartSeries::XValue(int index) const {
    CheckIndex(index);
    return points_.at(index).x();
}

double TChartSeries::YValue(int index) const {
    CheckIndex(index);
    return points_.at(index).y();
}

void TChartSeries::SetXValue(int index, double x) {
    CheckIndex(index);
    points_[index].setX(x);
    Changed();
}

void TChartSeries::SetYValue(int index, double y) {
    CheckIndex(index);
    points_[index].setY(y);
    Changed();
}

// Per-point colours are only kept once a valid one arrives, padded with invalid ones to line up.
// Three plain points and then a red one give three invalid entries with red at index 3, and every
// later point gets an entry.
void TChartSeries::Append(const QPointF& point, const QColor& color) {
    points_.append(point);
    if (color.isValid() || !pointColors_.isEmpty()) {
        pointColors_.resize(points_.size() - 1);
        pointColors_.append(color);
    }
    Changed();
}

void TChartSeries::AddXY(double x, double y) { Append(QPointF(x, y), QColor()); }

void TChartSeries::Add(double y, const QString&, TColor color) {
    // The label is ignored and X is the point's index; a colour equal to the series colour is
    // stored as none.
    Append(QPointF(PointCount(), y), color == color_ ? QColor() : ResolveColor(color));
}

void TChartSeries::DeleteFirst(int count) {
    // The count is clamped, e.g. 10 with 4 points removes all 4.
    count = std::clamp(count, 0, PointCount());
    if (count == 0) return;
    points_.remove(0, count);
    if (!pointColors_.isEmpty()) pointColors_.remove(0, count);
    Changed();
}

void TChartSeries::Clear() {
    if (points_.isEmpty()) return;
    points_.clear();
    pointColors_.clear();
    Changed();
}

// Replaces the points with a random walk that starts at 0 to 99 and moves -10 to +10 per point,
// never below 0. Date-time series start now, stepping 1000 divided by kMSecsPerDay; others start
// at 0 and step 1.
void TChartSeries::FillSampleValues(int count) {
    points_.clear();
    pointColors_.clear();
    const double start = dateTime_ ? NowDateTime() : 0;
    const double step = dateTime_ ? 1000 / kMSecsPerDay : 1;
    double y = QRandomGenerator::global()->bounded(100);
    for (int i = 0; i < count; ++i) {
        points_.append(QPointF(start + i * step, y));
        y = std::max(0.0, y + QRandomGenerator::global()->bounded(21) - 10);
    }
    Changed();
}

void TChartSeries::Changed() {
    // Many changes in one turn of the event loop draw once. The Qt series is the timer's context,
    // so the draw is dropped if that series is deleted first.
    if (drawPending_) return;
    drawPending_ = true;
    QTimer::singleShot(0, qtSeries_.data(), [this] { DrawNow(); });
}

void TChartSeries::DrawNow() {
    // The flag is cleared before drawing so a change made while drawing queues another draw.
    drawPending_ = false;
    DrawAll();
    if (auto* chart = ParentChart()) chart->SeriesChanged();
}

namespace {

// An area draws its points through its upper line, so that line receives them.
QXYSeries* LineOf(QAbstractSeries* drawn) {
    if (auto* area = qobject_cast<QAreaSeries*>(drawn)) return area->upperSeries();
    return qobject_cast<QXYSeries*>(drawn);
}

QAreaSeries* NewAreaSeries() { return new QAreaSeries(new QLineSeries); }

}  // namespace

TXYChartSeries::TXYChartSeries(TComponent* owner, QAbstractSeries* drawn)
    : TChartSeries(owner, drawn), line_(LineOf(drawn)) {
    // Set here because the base constructor cannot reach this class's DrawColor.
    DrawColor(ResolveColor(SeriesColor()));
    AttachToChart();
}

void TXYChartSeries::DrawAll() {
    QList<QPointF> drawn;
    drawn.reserve(Points().size());
    for (const QPointF& p : Points()) drawn.append(QPointF(AxisX(p.x()), p.y()));
    // Points are replaced as a whole first, because point configurations are set by index into the
    // new points.
    line_->replace(drawn);
    for (int i = 0; i < PointColors().size(); ++i)
        if (PointColors().at(i).isValid())
            line_->setPointConfiguration(i, QXYSeries::PointConfiguration::Color, PointColors().at(i));
}

void TXYChartSeries::DrawColor(const QColor& color) {
    line_->setColor(color);
    if (auto* area = qobject_cast<QAreaSeries*>(QtSeries())) {
        // An area fills with the series colour and outlines it in a darker shade.
        area->setColor(color);
        area->setBorderColor(color.darker());
    }
}

TLineSeries::TLineSeries(TComponent* owner) : TXYChartSeries(owner, new QLineSeries) {}

TPointSeries::TPointSeries(TComponent* owner) : TXYChartSeries(owner, new QScatterSeries) {}

TAreaSeries::TAreaSeries(TComponent* owner) : TXYChartSeries(owner, NewAreaSeries()) {}

// One bar set holds all values; bars are placed by index, so X values are not drawn.
TBarSeries::TBarSeries(TComponent* owner) : TChartSeries(owner, new QBarSeries), bars_(new QBarSet(QString())) {
    static_cast<QBarSeries*>(QtSeries())->append(bars_);
    DrawColor(ResolveColor(SeriesColor()));
    AttachToChart();
}

void TBarSeries::DrawAll() {
    bars_->remove(0, bars_->count());
    QList<qreal> values;
    values.reserve(Points().size());
    for (const QPointF& p : Points()) values.append(p.y());
    bars_->append(values);
}

void TBarSeries::DrawColor(const QColor& color) { bars_->setColor(color); }

void RegisterChartSeriesClasses() {
    // SeriesColor has no default, since each new series takes its colour from its place in the
    // chart.
    RegisterClass<TChartSeries, TComponent>(QStringLiteral("TChartSeries"))
        .Property(QStringLiteral("Active"), Types::Boolean(), &TChartSeries::Active, &TChartSeries::SetActive)
        .Default(true)
        .Property(QStringLiteral("SeriesColor"), Types::Color(), &TChartSeries::SeriesColor,
                  &TChartSeries::SetSeriesColor)
        .NoDefault()
        .Property(QStringLiteral("Title"), Types::String(), &TChartSeries::Title, &TChartSeries::SetTitle)
        .Property(QStringLiteral("XValuesDateTime"), Types::Boolean(), &TChartSeries::XValuesDateTime,
                  &TChartSeries::SetXValuesDateTime)
        .Default(false);
    RegisterClass<TXYChartSeries, TChartSeries>(QStringLiteral("TXYChartSeries"));
    RegisterClass<TLineSeries, TXYChartSeries>(QStringLiteral("TLineSeries"));
    RegisterClass<TPointSeries, TXYChartSeries>(QStringLiteral("TPointSeries"));
    RegisterClass<TAreaSeries, TXYChartSeries>(QStringLiteral("TAreaSeries"));
    RegisterClass<TBarSeries, TChartSeries>(QStringLiteral("TBarSeries"));
}
