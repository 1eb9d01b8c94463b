/*
 * Converts points between absolute and scaled graph units, clamps absolute points to the allowed
 * range, snaps them to grid corners and interpolates along a segment. Every conversion rounds
 * through RoundHalfEven, so results stay within int32 and a NaN becomes 0. SnapToGridCell scales
 * the point, snaps each axis in 64 bits, saturates it and scales back.
 */
#include "graph/GraphCoords.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

QPoint ClampToAbsRange(const QPoint& absolute) {
    return {std::clamp(absolute.x(), -kMaxAbsCoordinate, kMaxAbsCoordinate),
            std::clamp(absolute.y(), -kMaxAbsCoordinate, kMaxAbsCoordinate)};
}

qint32 RoundHalfEven(double value) {
    if (std::isnan(value)) return 0;
    // nearbyint follows the default rounding mode: to nearest, ties to even.
    const double rounded = std::nearbyint(value);
    // The int32 limits are exact as doubles, so these comparisons catch every value out of range,
    // infinities included.
    if (rounded >= static_cast<double>(std::numeric_limits<qint32>::max())) return std::numeric_limits<qint32>::max();
    if (rounded <= static_cast<double>(std::numeric_limits<qint32>::min())) return std::numeric_limits<qint32>::min();
    return static_cast<qint32>(rounded);
}

QPoint ToScaled(const QPoint& absolute, double scaleX, double scaleY) {
    return {RoundHalfEven(absolute.x() * scaleX), RoundHalfEven(absolute.y() * scaleY)};
}

// A zero scale gives an infinity or NaN here, and that saturates or becomes 0.
QPoint FromScaled(const QPoint& scaled, double scaleX, double scaleY) {
    return {RoundHalfEven(scaled.x() / scaleX), RoundHalfEven(scaled.y() / scaleY)};
}

namespace {

// The nearer of the two cell edges around `v`; the far edge wins a tie.
qint64 SnapAxis(qint64 v, qint64 cell) {
    // Example: v=12, cell=5 gives low=10 and high=15; the distances 2 and 3 pick 10. For v=5,
    // cell=10 the distances tie at 5, so 10 is chosen. The sum in high is taken in 64 bits so it
    // cannot overflow near the int32 limits.
    const qint64 low = (v / cell) * cell;
    const qint64 high = low + cell;
    return std::llabs(v - low) < std::llabs(v - high) ? low : high;
}

qint32 Saturate(qint64 v) {
    if (v > std::numeric_limits<qint32>::max()) return std::numeric_limits<qint32>::max();
    if (v < std::numeric_limits<qint32>::min()) return std::numeric_limits<qint32>::min();
    return static_cast<qint32>(v);
}

}  // namespace

QPoint SnapToGridCell(const QPoint& absolute, double scaleX, double scaleY, int cellWidth, int cellHeight) {
    const QPoint scaled = ToScaled(absolute, scaleX, scaleY);
    // A zero cell is skipped, which also avoids dividing by it.
    const qint32 x = cellWidth != 0 ? Saturate(SnapAxis(scaled.x(), cellWidth)) : scaled.x();
    const qint32 y = cellHeight != 0 ? Saturate(SnapAxis(scaled.y(), cellHeight)) : scaled.y();
    return FromScaled({x, y}, scaleX, scaleY);
}

QPoint SplitPoint(const QPoint& start, const QPoint& end, int percent) {
    // Example: start (0,0), end (3,5), percent 50: 1.5 rounds to 2 and 2.5 rounds to 2, giving
    // (2,2).
    const double p = percent / 100.0;
    return {start.x() + RoundHalfEven(p * (end.x() - start.x())), start.y() + RoundHalfEven(p * (end.y() - start.y()))};
}
