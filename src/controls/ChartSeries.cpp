#include "controls/ChartSeries.h"

#include "controls/Chart.h"
#include "kernel/ClassInfo.h"
#include "kernel/DateTimeValue.h"
#include "kernel/Exceptions.h"

#include <QRandomGenerator>
#include <QScopeGuard>
#include <QtCharts/QAreaSeries>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>

namespace {

// The colours new series take in turn.
const TColor kSeriesColors[] = {clRed, clGreen, clYellow, clBlue, clGray, clFuchsia, clTeal, clNavy,
                                clMaroon, clLime, clOlive, clPurple, clSilver, clAqua};

TColor NextSeriesColor(const TComponent* owner) {
    const auto* chart = dynamic_cast<const TChart*>(owner);
    const int index = chart ? chart->SeriesCount() : 0;
    return kSeriesColors[index % std::size(kSeriesColors)];
}

}  // namespace

TChartSeries::TChartSeries(TComponent* owner, QAbstractSeries* qtSeries)
    : TComponent(owner), qtSeries_(qtSeries), color_(NextSeriesColor(owner)) {}

void TChartSeries::AttachToChart() {
    if (auto* chart = ParentChart()) chart->AttachSeries(this);
}

TChartSeries::~TChartSeries() {
    if (auto* chart = ParentChart()) chart->DetachSeries(this);
    // An area series does not own the line over it: that goes after the area.
    auto* area = qobject_cast<QAreaSeries*>(qtSeries_.data());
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

void TChartSeries::SetSeriesColor(TColor color) {
    if (color == color_) return;
    const QColor drawn = ResolveColor(color);
    if (!drawn.isValid()) throw EPropertyError(QStringLiteral("A series needs a colour it can draw"));
    color_ = color;
    DrawColor(drawn);
}

void TChartSeries::SetXValuesDateTime(bool dateTime) {
    if (dateTime == dateTime_) return;
    dateTime_ = dateTime;
    DrawAll();
    if (auto* chart = ParentChart()) chart->SeriesXKindChanged();
}

void TChartSeries::SetActive(bool active) {
    if (active == active_) return;
    active_ = active;
    qtSeries_->setVisible(active);
    Changed();
}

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
    DrawReplace(index, QPointF(AxisX(x), points_[index].y()));
    Changed();
}

void TChartSeries::SetYValue(int index, double y) {
    CheckIndex(index);
    points_[index].setY(y);
    DrawReplace(index, QPointF(AxisX(points_[index].x()), y));
    Changed();
}

void TChartSeries::AddXY(double x, double y) {
    points_.append(QPointF(x, y));
    DrawAppend(QPointF(AxisX(x), y), QColor());
    Changed();
}

void TChartSeries::Add(double y, const QString&, TColor color) {
    const double x = PointCount();
    points_.append(QPointF(x, y));
    const QColor drawn = color == color_ ? QColor() : ResolveColor(color);
    DrawAppend(QPointF(AxisX(x), y), drawn);
    Changed();
}

void TChartSeries::DeleteFirst(int count) {
    count = std::clamp(count, 0, PointCount());
    if (count == 0) return;
    points_.remove(0, count);
    DrawRemoveFirst(count);
    Changed();
}

void TChartSeries::Clear() {
    if (points_.isEmpty()) return;
    points_.clear();
    DrawAll();
    Changed();
}

void TChartSeries::FillSampleValues(int count) {
    BeginUpdate();
    const auto end = qScopeGuard([this] { EndUpdate(); });
    points_.clear();
    const double start = dateTime_ ? NowDateTime() : 0;
    const double step = dateTime_ ? 1000 / kMSecsPerDay : 1;
    double y = QRandomGenerator::global()->bounded(100);
    for (int i = 0; i < count; ++i) {
        points_.append(QPointF(start + i * step, y));
        y = std::max(0.0, y + QRandomGenerator::global()->bounded(21) - 10);
    }
    DrawAll();
}

void TChartSeries::EndUpdate() {
    if (updating_ > 0 && --updating_ == 0) Changed();
}

void TChartSeries::Changed() {
    if (updating_ > 0) return;
    if (auto* chart = ParentChart()) chart->SeriesChanged();
}

namespace {

QXYSeries* LineOf(QAbstractSeries* drawn) {
    if (auto* area = qobject_cast<QAreaSeries*>(drawn)) return area->upperSeries();
    return qobject_cast<QXYSeries*>(drawn);
}

QAreaSeries* NewAreaSeries() { return new QAreaSeries(new QLineSeries); }

}  // namespace

TXYChartSeries::TXYChartSeries(TComponent* owner, QAbstractSeries* drawn)
    : TChartSeries(owner, drawn), line_(LineOf(drawn)) {
    DrawColor(ResolveColor(SeriesColor()));
    AttachToChart();
}

void TXYChartSeries::DrawAppend(const QPointF& point, const QColor& color) {
    line_->append(point);
    if (color.isValid()) line_->setPointConfiguration(line_->count() - 1, QXYSeries::PointConfiguration::Color, color);
}

void TXYChartSeries::DrawReplace(int index, const QPointF& point) { line_->replace(index, point); }

void TXYChartSeries::DrawRemoveFirst(int count) { line_->removePoints(0, count); }

void TXYChartSeries::DrawAll() {
    QList<QPointF> drawn;
    drawn.reserve(Points().size());
    for (const QPointF& p : Points()) drawn.append(QPointF(AxisX(p.x()), p.y()));
    line_->replace(drawn);
}

void TXYChartSeries::DrawColor(const QColor& color) {
    line_->setColor(color);
    if (auto* area = qobject_cast<QAreaSeries*>(QtSeries())) {
        area->setColor(color);
        area->setBorderColor(color.darker());
    }
}

TLineSeries::TLineSeries(TComponent* owner) : TXYChartSeries(owner, new QLineSeries) {}

TPointSeries::TPointSeries(TComponent* owner) : TXYChartSeries(owner, new QScatterSeries) {}

TAreaSeries::TAreaSeries(TComponent* owner) : TXYChartSeries(owner, NewAreaSeries()) {}

TBarSeries::TBarSeries(TComponent* owner) : TChartSeries(owner, new QBarSeries), bars_(new QBarSet(QString())) {
    static_cast<QBarSeries*>(QtSeries())->append(bars_);
    DrawColor(ResolveColor(SeriesColor()));
    AttachToChart();
}

void TBarSeries::DrawAppend(const QPointF& point, const QColor&) { bars_->append(point.y()); }

void TBarSeries::DrawReplace(int index, const QPointF& point) { bars_->replace(index, point.y()); }

void TBarSeries::DrawRemoveFirst(int count) { bars_->remove(0, count); }

void TBarSeries::DrawAll() {
    bars_->remove(0, bars_->count());
    QList<qreal> values;
    values.reserve(Points().size());
    for (const QPointF& p : Points()) values.append(p.y());
    bars_->append(values);
}

void TBarSeries::DrawColor(const QColor& color) { bars_->setColor(color); }

void RegisterChartSeriesClasses() {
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
