/*
 * Draws charts on a Qt chart view: each TChartAxis holds the settings of one axis and calls back
 * into the chart when they change, and the chart keeps its series list in step with the components
 * that own it through Notification. The bottom is a value axis or a date-time axis; the chart puts
 * the date-time one in use while any series has date-time X values and keeps the unused one
 * parented to the Qt chart. Changes to the series are gathered into one deferred RefreshAxes,
 * which ranges both axes from the data or from the settings.
 */
#include "controls/Chart.h"

#include "controls/Bevels.h"
#include "kernel/ClassInfo.h"
#include "kernel/DateTimeValue.h"
#include "kernel/Exceptions.h"
#include "kernel/PropList.h"

#include <QDateTime>
#include <QPainter>
#include <QScopeGuard>
#include <QTimer>
#include <QtCharts/QDateTimeAxis>
#include <QtCharts/QLegend>
#include <QtCharts/QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

// The callback runs after each real change; the chart passes one that rescales its axes.
TChartAxis::TChartAxis(TPersistent* owner, std::function<void()> onChange)
    : owner_(owner), onChange_(std::move(onChange)) {}

void TChartAxis::Changed() {
    if (onChange_) onChange_();
}

void TChartAxis::SetAutomatic(bool automatic) {
    if (automatic == automatic_) return;
    automatic_ = automatic;
    Changed();
}

// Only finite numbers are accepted, and setting the value already held fires nothing.
void TChartAxis::SetMinimum(double minimum) {
    if (!std::isfinite(minimum)) throw EPropertyError(QStringLiteral("An axis minimum must be a finite number"));
    if (minimum == minimum_) return;
    minimum_ = minimum;
    Changed();
}

void TChartAxis::SetMaximum(double maximum) {
    if (!std::isfinite(maximum)) throw EPropertyError(QStringLiteral("An axis maximum must be a finite number"));
    if (maximum == maximum_) return;
    maximum_ = maximum;
    Changed();
}

void TChartAxis::SetTitle(const QString& title) {
    if (title == title_) return;
    title_ = title;
    Changed();
}

void TChartAxis::SetDateTimeFormat(const QString& format) {
    if (format == dateTimeFormat_) return;
    dateTimeFormat_ = format;
    Changed();
}

// A source that is not an axis goes to the base class. Otherwise every declared property is copied
// with the callback taken out, and Changed fires once at the end.
void TChartAxis::Assign(const TPersistent* source) {
    const auto* axis = dynamic_cast<const TChartAxis*>(source);
    if (!axis) return TPersistent::Assign(source);
    {
        // The chart redraws its axes once, when every value is copied.
        const std::function<void()> onChange = std::exchange(onChange_, {});
        // The guard puts the callback back even when a setter throws partway through the copy.
        const auto restore = qScopeGuard([&] { onChange_ = onChange; });
        AssignDeclaredProps(axis, this, StaticClass());
    }
    Changed();
}

// Both axis settings objects rescale this chart when they change.
TChart::TChart(TComponent* owner)
    : TWidgetControl<QChartView>(owner),
      bottomAxis_(std::make_unique<TChartAxis>(this, [this] { RefreshAxes(); })),
      leftAxis_(std::make_unique<TChartAxis>(this, [this] { RefreshAxes(); })),
      bottomValue_(new QValueAxis),
      bottomTime_(new QDateTimeAxis),
      left_(new QValueAxis) {
    // The chart starts with the value axis at the bottom; ShowBottomAxis swaps the date-time one
    // in when a series needs it.
    chart()->addAxis(bottomValue_, Qt::AlignBottom);
    chart()->addAxis(left_, Qt::AlignLeft);
    // The date-time axis waits outside the chart until a series needs it.
    bottomTime_->setParent(chart());
    setRenderHint(QPainter::Antialiasing);
    SetBounds(0, 0, 400, 250);
    // Gives the axes their empty-data ranges before any series arrives.
    RefreshAxes();
}

TChart::~TChart() {
    // The series leave first, while the Qt chart still holds their drawings.
    DestroyComponents();
}

QString TChart::Title() const { return chart()->title(); }

void TChart::SetTitle(const QString& title) {
    if (title == Title()) return;
    chart()->setTitle(title);
}

bool TChart::LegendVisible() const { return chart()->legend()->isVisible(); }

void TChart::SetLegendVisible(bool visible) { chart()->legend()->setVisible(visible); }

void TChart::SetBevelOuter(TBevelCut bevel) {
    CheckEnumValue(Types::BevelCut(), bevel);
    if (bevel == bevelOuter_) return;
    bevelOuter_ = bevel;
    viewport()->update();
    update();
}

// The date-time axis is in use as soon as any series reports date-time X values.
QAbstractAxis* TChart::QtBottomAxis() const {
    return DateTimeBottom() ? static_cast<QAbstractAxis*>(bottomTime_) : bottomValue_;
}

bool TChart::DateTimeBottom() const {
    return std::any_of(series_.begin(), series_.end(), [](const TChartSeries* s) { return s->XValuesDateTime(); });
}

// A series already in the list is ignored, so repeated notifications do not add it twice.
void TChart::AttachSeries(TChartSeries* series) {
    if (std::find(series_.begin(), series_.end(), series) != series_.end()) return;
    series_.push_back(series);
    QAbstractSeries* drawn = series->QtSeries();
    chart()->addSeries(drawn);
    ShowBottomAxis();
    // Every series shares the one left value axis.
    drawn->attachAxis(left_);
    SeriesAttached(series);
    SeriesChanged();
}

// The drawing is removed only while it still sits on this Qt chart. While the chart is being
// destroyed the axes are left alone.
void TChart::DetachSeries(TChartSeries* series) {
    const auto it = std::find(series_.begin(), series_.end(), series);
    if (it == series_.end()) return;
    series_.erase(it);
    QAbstractSeries* drawn = series->QtSeries();
    if (drawn && drawn->chart() == chart()) chart()->removeSeries(drawn);
    if (!HasState(csDestroying)) ShowBottomAxis();
    SeriesChanged();
}

// Puts the bottom axis of the right kind on the chart and every series on it.
void TChart::ShowBottomAxis() {
    QAbstractAxis* shown = QtBottomAxis();
    QAbstractAxis* hidden = shown == bottomTime_ ? static_cast<QAbstractAxis*>(bottomValue_) : bottomTime_;
    // Removing an axis releases the chart's ownership of it, so it is parented back to the chart
    // and stays alive for a later swap.
    if (chart()->axes(Qt::Horizontal).contains(hidden)) {
        chart()->removeAxis(hidden);
        hidden->setParent(chart());
    }
    if (!chart()->axes(Qt::Horizontal).contains(shown)) chart()->addAxis(shown, Qt::AlignBottom);
    // Also attaches the series added since the last swap.
    for (TChartSeries* series : series_)
        if (!series->QtSeries()->attachedAxes().contains(shown)) series->QtSeries()->attachAxis(shown);
}

void TChart::SeriesXKindChanged() {
    ShowBottomAxis();
    SeriesChanged();
}

// Changes made in one event pass give a single refresh; the timer's context is the Qt chart, so
// the call is dropped if the chart is gone first.
void TChart::SeriesChanged() {
    if (refreshPending_) return;
    refreshPending_ = true;
    QTimer::singleShot(0, chart(), [this] { RefreshAxes(); });
}

// With automatic settings the range runs from the lowest to the highest value among the points of
// active series, horizontal values passing through each series' AxisX. Manual settings give the
// range directly, converted to milliseconds for a date-time axis.
void TChart::ScaleAxis(QAbstractAxis* axis, const TChartAxis& settings, bool horizontal) {
    const bool dateTime = axis == bottomTime_;
    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    if (settings.Automatic()) {
        for (const TChartSeries* series : series_) {
            if (!series->Active()) continue;
            for (int i = 0; i < series->PointCount(); ++i) {
                const double v = horizontal ? series->AxisX(series->XValue(i)) : series->YValue(i);
                low = std::min(low, v);
                high = std::max(high, v);
            }
        }
        // low stays at infinity only when no active series has a point. A value axis then shows 0
        // to 100, and a date-time axis shows one minute from now.
        if (low > high) {  // nothing shown: a range that still shows the axis
            low = dateTime ? static_cast<double>(QDateTime::currentMSecsSinceEpoch()) : 0;
            high = low + (dateTime ? 60000 : 100);
        } else if (low == high) {
            // A single value v gives v to v + 1, or one second from v on a date-time axis, so the
            // range is never empty.
            high = low + (dateTime ? 1000 : 1);
        }
    } else {
        low = dateTime ? static_cast<double>(DateTimeToMSecs(settings.Minimum())) : settings.Minimum();
        high = dateTime ? static_cast<double>(DateTimeToMSecs(settings.Maximum())) : settings.Maximum();
    }
    axis->setTitleText(settings.Title());
    if (dateTime) {
        bottomTime_->setFormat(settings.DateTimeFormat());
        bottomTime_->setRange(QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(low)),
                              QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(high)));
    } else {
        // Any axis that is not the date-time one is a QValueAxis here.
        static_cast<QValueAxis*>(axis)->setRange(low, high);
    }
}

void TChart::RefreshAxes() {
    // Cleared first, so a change made during the refresh schedules another.
    refreshPending_ = false;
    ScaleAxis(QtBottomAxis(), *bottomAxis_, true);
    ScaleAxis(left_, *leftAxis_, false);
}

// A series that is being removed is detached; any other notification about a series attaches it,
// which does nothing for one already listed.
void TChart::Notification(TComponent* component, TOperation operation) {
    TWidgetControl<QChartView>::Notification(component, operation);
    auto* series = dynamic_cast<TChartSeries*>(component);
    if (!series) return;
    if (operation == TOperation::opRemove)
        DetachSeries(series);
    else
        AttachSeries(series);
}

// The bevel is painted over the chart's own drawing, one ring wide, onto the viewport.
void TChart::paintEvent(QPaintEvent* event) {
    QChartView::paintEvent(event);
    if (bevelOuter_ == bvNone) return;
    QPainter painter(viewport());
    QRect area = viewport()->rect().adjusted(0, 0, -1, -1);
    DrawBevel(painter, area, bevelOuter_, 1, palette());
}

void RegisterChartClasses() {
    RegisterClass<TChartAxis, TPersistent>(QStringLiteral("TChartAxis"))
        .Property(QStringLiteral("Automatic"), Types::Boolean(), &TChartAxis::Automatic, &TChartAxis::SetAutomatic)
        .Default(true)
        .Property(QStringLiteral("DateTimeFormat"), Types::String(), &TChartAxis::DateTimeFormat,
                  &TChartAxis::SetDateTimeFormat)
        .Property(QStringLiteral("Maximum"), Types::Double(), &TChartAxis::Maximum, &TChartAxis::SetMaximum)
        .Property(QStringLiteral("Minimum"), Types::Double(), &TChartAxis::Minimum, &TChartAxis::SetMinimum)
        .Property(QStringLiteral("Title"), Types::String(), &TChartAxis::Title, &TChartAxis::SetTitle);
    RegisterChartSeriesClasses();
    // The bevel defaults to raised and the legend to shown, so only values that differ from these
    // need storing.
    RegisterClass<TChart, TControl>(QStringLiteral("TChart"))
        .Property(QStringLiteral("BevelOuter"), Types::BevelCut(), &TChart::BevelOuter, &TChart::SetBevelOuter)
        .Default(bvRaised)
        .Property(QStringLiteral("BottomAxis"), TChartAxis::StaticClass()->TypeInfo(), &TChart::BottomAxis,
                  &TChart::SetBottomAxis)
        .Property(QStringLiteral("LeftAxis"), TChartAxis::StaticClass()->TypeInfo(), &TChart::LeftAxis,
                  &TChart::SetLeftAxis)
        .Property(QStringLiteral("LegendVisible"), Types::Boolean(), &TChart::LegendVisible, &TChart::SetLegendVisible)
        .Default(true)
        .Property(QStringLiteral("Title"), Types::String(), &TChart::Title, &TChart::SetTitle);
}
