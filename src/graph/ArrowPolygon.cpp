/*
 * Builds and places the small arrows drawn on link segments. BuildArrowPolygon turns a fixed
 * five-point outline into polar form for given scales. SegmentCarriesArrow decides whether a
 * segment is long enough to carry one. PlaceArrow turns the polar points by the segment's
 * direction and shifts them onto the split point.
 */
#include "graph/ArrowPolygon.h"

#include "graph/GraphCoords.h"

#include <cmath>
#include <numbers>

namespace {

using TTemplate = std::array<QPoint, 5>;

// Closed outlines: the last point repeats the first, the tip lies on +x and the notch at (-1, 0).
constexpr TTemplate kSmallArrow{{{4, 0}, {-3, 3}, {-1, 0}, {-3, -3}, {4, 0}}};
constexpr TTemplate kLargeArrow{{{5, 0}, {-4, 3}, {-1, 0}, {-4, -3}, {5, 0}}};

constexpr double kPi = std::numbers::pi;

double PolarAngle(double x, double y) {
    if (x == 0) return kPi / 2;
    if (y == 0) return x >= 0 ? 0 : kPi;
    return std::atan(y / x) + kPi;
}

// Direction of start -> end with y pointing up, in [0, 2 pi).
double Direction(const QPoint& start, const QPoint& end) {
    const double dx = end.x() - start.x();
    const double h = start.y() - end.y();
    // Surface y grows downwards, so h is the negated dy. A segment straight up the screen, (0, 10)
    // to (0, 0), gives h = 10 and pi/2. A segment from (0, 0) to (-10, 0) takes the dx < 0 branch
    // and gives pi.
    if (dx == 0) return h < 0 ? 3 * kPi / 2 : kPi / 2;
    const double m = std::atan(h / dx);
    if (dx < 0) return m + kPi;
    if (h < 0) return m + 2 * kPi;
    return m;
}

}  // namespace

TGEArrowPolygon BuildArrowPolygon(TGEArrowKind kind, double xScale, double yScale) {
    const TTemplate& shape = kind == geakLarge ? kLargeArrow : kSmallArrow;
    TGEArrowPolygon polygon{};
    for (size_t i = 0; i < shape.size(); ++i) {
        const double x = shape[i].x() * xScale;
        const double y = shape[i].y() * yScale;
        // Only the radius is rounded. For example, the small tip (4, 0) at x scale 2 becomes angle
        // 0 and radius 8.
        polygon[i] = {PolarAngle(x, y), static_cast<double>(RoundHalfEven(std::sqrt(x * x + y * y)))};
    }
    return polygon;
}

bool SegmentCarriesArrow(const QPoint& start, const QPoint& end) {
    const double dx = end.x() - start.x();
    const double dy = end.y() - start.y();
    // Squared lengths are compared, so no root is taken; a segment of exactly 30 pixels gets no
    // arrow.
    return dx * dx + dy * dy > 30.0 * 30.0;
}

std::array<QPoint, 5> PlaceArrow(const TGEArrowPolygon& polygon, const QPoint& start, const QPoint& end,
                                 const QPoint& splitPoint) {
    const double m = Direction(start, end);
    std::array<QPoint, 5> points;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const double a = polygon[i].angle - m;
        points[i] = {RoundHalfEven(std::cos(a) * polygon[i].radius + splitPoint.x()),
                     RoundHalfEven(std::sin(a) * polygon[i].radius + splitPoint.y())};
    }
    return points;
}
