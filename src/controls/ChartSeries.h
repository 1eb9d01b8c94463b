#pragma once

#include "controls/SeriesPoints.h"
#include "kernel/Component.h"

#include <QList>
#include <QPointF>
#include <QPointer>

class QAbstractSeries;
class QBarSet;
class QXYSeries;
class TChart;

// A series of a chart: a component owned by its chart and stored inside the chart's block. It
// keeps its points itself (X values as the program gave them: numbers, or date-time values when
// XValuesDateTime is set) and hands them to its Qt series, which draws them on the chart's axes.
// The Qt series takes the points at the next turn of the event loop, all at once: a program that
// writes many points between two turns costs one drawing, not one per point.
class TChartSeries : public TComponent, public TSeriesPoints {
    VELMORA_CLASS(TChartSeries)
public:
    ~TChartSeries() override;

    // The chart that owns the series; nullptr when it has another owner.
    TChart* ParentChart() const;
    QAbstractSeries* QtSeries() const { return qtSeries_; }

    QString Title() const { return title_; }
    void SetTitle(const QString& title);
    // The colour points take unless a program gives one.
    TColor SeriesColor() const { return color_; }
    void SetSeriesColor(TColor color);
    bool XValuesDateTime() const { return dateTime_; }
    void SetXValuesDateTime(bool dateTime);
    // Whether the series is drawn.
    bool Active() const { return active_; }
    void SetActive(bool active);

    int PointCount() const override { return static_cast<int>(points_.size()); }
    double XValue(int index) const;
    double YValue(int index) const;
    void SetXValue(int index, double x) override;
    void SetYValue(int index, double y) override;
    void AddXY(double x, double y) override;
    void Add(double y, const QString& label, TColor color) override;
    // Removes `count` points from the front.
    void DeleteFirst(int count);
    void Clear() override;
    // Replaces the points by `count` sample values, so that an unfed series shows a shape.
    void FillSampleValues(int count);
    // A series computed by a chart function from other series; no series is one yet.
    virtual bool IsFunctionSeries() const { return false; }
    // How many sample values show the series' shape.
    virtual int SampleCount() const { return 25; }
    // Hands the points to the Qt series now instead of at the next turn of the event loop.
    void DrawNow();

    // Colours of single points; empty while no point has its own colour, else one per point
    // (invalid for the series' colour).
    const QList<QColor>& PointColors() const { return pointColors_; }
    // The X value the Qt series and the axes take for a point's X.
    double AxisX(double x) const;

protected:
    // `qtSeries` becomes the series' drawing. The concrete classes call AttachToChart once their
    // drawing side is ready, so that the chart owner, if any, shows the series.
    TChartSeries(TComponent* owner, QAbstractSeries* qtSeries);
    void AttachToChart();

    // The drawing side of each kind of series: every point anew, and the series' colour.
    virtual void DrawAll() = 0;
    virtual void DrawColor(const QColor& color) = 0;

    const QList<QPointF>& Points() const { return points_; }

private:
    void CheckIndex(int index) const;
    void Append(const QPointF& point, const QColor& color);
    // Asks for a drawing at the next turn of the event loop.
    void Changed();

    QPointer<QAbstractSeries> qtSeries_;
    QList<QPointF> points_;
    QList<QColor> pointColors_;
    QString title_;
    TColor color_;
    bool dateTime_ = false;
    bool active_ = true;
    bool drawPending_ = false;
};

// Points joined by lines, or (TAreaSeries) with the area below them filled, or (TPointSeries)
// marked one by one.
class TXYChartSeries : public TChartSeries {
    VELMORA_CLASS(TXYChartSeries)
protected:
    // `drawn` is a line or scatter series, or an area series over its upper line.
    TXYChartSeries(TComponent* owner, QAbstractSeries* drawn);

    void DrawAll() override;
    void DrawColor(const QColor& color) override;

private:
    QXYSeries* line_;
};

class TLineSeries : public TXYChartSeries {
    VELMORA_CLASS(TLineSeries)
public:
    explicit TLineSeries(TComponent* owner = nullptr);
};

class TPointSeries : public TXYChartSeries {
    VELMORA_CLASS(TPointSeries)
public:
    explicit TPointSeries(TComponent* owner = nullptr);
};

class TAreaSeries : public TXYChartSeries {
    VELMORA_CLASS(TAreaSeries)
public:
    explicit TAreaSeries(TComponent* owner = nullptr);
};

// One bar per point, in the order the points came; X values only order the bars.
class TBarSeries : public TChartSeries {
    VELMORA_CLASS(TBarSeries)
public:
    explicit TBarSeries(TComponent* owner = nullptr);

    int SampleCount() const override { return 6; }

protected:
    void DrawAll() override;
    void DrawColor(const QColor& color) override;

private:
    QBarSet* bars_;
};

void RegisterChartSeriesClasses();
