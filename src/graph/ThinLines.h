#pragma once

#include <QPoint>

class QImage;
class QPainter;

// One-pixel solid lines set straight into the 32-bit raster image a painter draws on. A graph's
// links and arrows are thousands of such lines, and setting their pixels here is several times
// quicker than the painter's general stroker. Whatever this cannot draw exactly (other devices,
// transforms other than whole-pixel shifts, clipping, blending, translucent or wide or dashed pens) goes to the painter.
//
// Pixels follow the midpoint rule: along the longer axis every pixel from one end to the other,
// both ends included; across it the nearest pixel, halves rounding away from the line's start
// when it runs left to right (top to bottom for steep lines).
class TThinLines {
public:
    explicit TThinLines(QPainter& painter);

    // Draws the polyline with the painter's current pen.
    void Polyline(const QPoint* points, int count);
    void Line(const QPoint& from, const QPoint& to);

private:
    // Whether the current state allows setting pixels directly; then the pen's pixel value and
    // the painter's whole-pixel shift.
    bool Direct(quint32& pixel, QPoint& shift) const;
    void SetLine(QPoint from, QPoint to, quint32 pixel);

    QPainter& painter_;
    QImage* image_ = nullptr;
};
