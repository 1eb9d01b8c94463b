#pragma once

#include <QPoint>
#include <QtGlobal>

// Conversions between the graph's coordinate spaces: absolute (unscaled graph units), scaled
// (absolute times the per-axis scale) and surface (scaled minus the window origin).

// Absolute coordinates that a graph file gives are kept within -kMaxAbsCoordinate ..
// kMaxAbsCoordinate: sizes and sums over objects at the far ends, scaled and with their images
// and captions around them, then stay well inside 32 bits.
constexpr qint32 kMaxAbsCoordinate = 100'000'000;

// The point moved onto the nearest point within the range on each axis.
QPoint ClampToAbsRange(const QPoint& absolute);

// Nearest integer with ties to the even one. Values beyond the int32 range saturate and NaN
// gives 0, so a degenerate scale cannot produce an undefined conversion.
qint32 RoundHalfEven(double value);

QPoint ToScaled(const QPoint& absolute, double scaleX, double scaleY);
// The point `percent` (0..100) of the way from start to end, each axis rounded to the nearest
// integer (ties to even).
QPoint SplitPoint(const QPoint& start, const QPoint& end, int percent);
QPoint FromScaled(const QPoint& scaled, double scaleX, double scaleY);

// Snaps an absolute point to the nearest corner of the grid cell (cellWidth x cellHeight, in
// scaled units) that holds it at the given scale. The cell is found by truncating division, and
// a point exactly between two lines goes to the right and to the bottom one. An axis whose cell
// size is zero is left as it is.
QPoint SnapToGridCell(const QPoint& absolute, double scaleX, double scaleY, int cellWidth, int cellHeight);
