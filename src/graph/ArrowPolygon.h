#pragma once

#include <QPoint>

#include <array>

// The arrow a link carries at its split point, kept in polar form so that placing it costs one
// cosine and sine per point.
struct TGEPolarPoint {
    double angle;
    double radius;
};
using TGEArrowPolygon = std::array<TGEPolarPoint, 5>;

// The small arrow marks links in every state but focused, which gets the large one.
enum TGEArrowKind { geakSmall, geakLarge };

// The arrow template of the kind, stretched by the graph's arrow scales; each radius is rounded
// to the nearest integer (ties to even).
TGEArrowPolygon BuildArrowPolygon(TGEArrowKind kind, double xScale, double yScale);

// An arrow is drawn only on a split segment longer than 30 surface pixels.
bool SegmentCarriesArrow(const QPoint& start, const QPoint& end);

// The five surface points of the arrow at the split point, its tip pointing from start to end.
std::array<QPoint, 5> PlaceArrow(const TGEArrowPolygon& polygon, const QPoint& start, const QPoint& end,
                                 const QPoint& splitPoint);
