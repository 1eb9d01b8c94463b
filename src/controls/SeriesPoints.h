#pragma once

// What Prolog programs need of a chart series. A series they fill is a component (so that it has
// a handle and a name) that also offers this interface; the chart series offer it.

#include "kernel/Colors.h"

#include <QString>

class TSeriesPoints {
public:
    virtual ~TSeriesPoints() = default;

    virtual int PointCount() const = 0;
    // Each change repaints the series.
    virtual void SetXValue(int index, double x) = 0;
    virtual void SetYValue(int index, double y) = 0;
    // Appends the point with an empty label in the series' own colour.
    virtual void AddXY(double x, double y) = 0;
    // Appends the value (its X is its index) with a label and a colour (0x00BBGGRR).
    virtual void Add(double y, const QString& label, TColor color) = 0;
    virtual void Clear() = 0;
};
