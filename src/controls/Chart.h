#pragma once

#include "controls/ChartSeries.h"
#include "controls/WidgetControl.h"
#include "kernel/Persistent.h"

#include <QtCharts/QChartView>

#include <functional>
#include <vector>

class QDateTimeAxis;
class QValueAxis;

// One axis of a chart: scaled to the shown points (Automatic) or to a fixed range. The range of a
// date-time axis is given in date-time values; DateTimeFormat is how its labels show them.
class TChartAxis : public TPersistent {
    VELMORA_CLASS(TChartAxis)
public:
    explicit TChartAxis(TPersistent* owner = nullptr, std::function<void()> onChange = {});

    bool Automatic() const { return automatic_; }
    void SetAutomatic(bool automatic);
    double Minimum() const { return minimum_; }
    void SetMinimum(double minimum);
    double Maximum() const { return maximum_; }
    void SetMaximum(double maximum);
    QString Title() const { return title_; }
    void SetTitle(const QString& title);
    QString DateTimeFormat() const { return dateTimeFormat_; }
    void SetDateTimeFormat(const QString& format);

    void Assign(const TPersistent* source) override;
    TPersistent* GetOwner() const override { return owner_; }

private:
    void Changed();

    TPersistent* owner_;
    std::function<void()> onChange_;
    bool automatic_ = true;
    double minimum_ = 0;
    double maximum_ = 100;
    QString title_;
    QString dateTimeFormat_ = QStringLiteral("hh:mm:ss");
};

// A chart over Qt Charts: a title, a legend, a bottom and a left axis, and the series it owns.
// The bottom axis is a date-time axis while any of its series has date-time X values.
class TChart : public TWidgetControl<QChartView> {
    VELMORA_CLASS(TChart)
public:
    explicit TChart(TComponent* owner = nullptr);
    ~TChart() override;

    int SeriesCount() const { return static_cast<int>(series_.size()); }
    TChartSeries* Series(int index) const { return series_.at(static_cast<size_t>(index)); }

    QString Title() const;
    void SetTitle(const QString& title);
    bool LegendVisible() const;
    void SetLegendVisible(bool visible);
    TBevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevelCut bevel);
    TChartAxis* BottomAxis() const { return bottomAxis_.get(); }
    void SetBottomAxis(TChartAxis* axis) { bottomAxis_->Assign(axis); }
    TChartAxis* LeftAxis() const { return leftAxis_.get(); }
    void SetLeftAxis(TChartAxis* axis) { leftAxis_->Assign(axis); }

    QValueAxis* QtLeftAxis() const { return left_; }
    // The bottom axis now shown: a value axis or a date-time axis.
    QAbstractAxis* QtBottomAxis() const;

    // The series call these: one shows or stops showing it, the others after their points or
    // their kind of X values changed. Axis ranges follow at the next turn of the event loop.
    void AttachSeries(TChartSeries* series);
    void DetachSeries(TChartSeries* series);
    void SeriesChanged();
    void SeriesXKindChanged();
    // Scales the axes now instead of at the next turn of the event loop.
    void RefreshAxes();

protected:
    void Notification(TComponent* component, TOperation operation) override;
    void paintEvent(QPaintEvent* event) override;
    // Called after a series was attached.
    virtual void SeriesAttached(TChartSeries*) {}

private:
    bool DateTimeBottom() const;
    void ShowBottomAxis();
    void ScaleAxis(QAbstractAxis* axis, const TChartAxis& settings, bool horizontal);

    std::vector<TChartSeries*> series_;
    std::unique_ptr<TChartAxis> bottomAxis_;
    std::unique_ptr<TChartAxis> leftAxis_;
    QValueAxis* bottomValue_;
    QDateTimeAxis* bottomTime_;
    QValueAxis* left_;
    TBevelCut bevelOuter_ = bvRaised;
    bool refreshPending_ = false;
};

void RegisterChartClasses();
