/*
 * Draws pictures of the standard cursors as polygons and lines on a 32 by 32 grid, which
 * DrawCursorImage scales to the target box. The small helpers build shapes in grid units, and
 * Outlined and Lines set the pen and brush each shape uses. The save and restore around the switch
 * keep those settings, and any transform a helper adds, from leaking to the caller.
 */
#include "props/CursorImages.h"

#include <QFont>
#include <QPainter>
#include <QPolygonF>

#include <cmath>

namespace {

// Shapes are drawn on a 32 x 32 grid and scaled to the box.
constexpr double kGrid = 32;

QPolygonF Arrow(double x, double y, double size) {
    // The arrow is laid out in sixteenths of `size`: for Arrow(4, 2, 22), s is 1.375, the tip sits
    // at (4, 2) and the shaft's left edge ends at (4, 24).
    const double s = size / 16;
    return QPolygonF({{x, y},
                      {x, y + 16 * s},
                      {x + 4 * s, y + 12 * s},
                      {x + 7 * s, y + 18 * s},
                      {x + 9 * s, y + 17 * s},
                      {x + 6 * s, y + 11 * s},
                      {x + 11 * s, y + 11 * s}});
}

// A double-headed arrow through the grid's centre at `degrees`.
QPolygonF TwoWayArrow(double degrees) {
    const QPolygonF shape({{-12, 0}, {-6, -6}, {-6, -2}, {6, -2}, {6, -6}, {12, 0}, {6, 6}, {6, 2}, {-6, 2}, {-6, 6}});
    QTransform turn;
    // Qt applies the rotation to each point first: at 90 degrees the tip (12, 0) goes to (0, 12)
    // and then to (16, 28). Since y grows downward, -45 points one head up and to the right.
    turn.translate(16, 16).rotate(degrees);
    return turn.map(shape);
}

QPolygonF UpArrow() { return QPolygonF({{16, 3}, {25, 13}, {19, 13}, {19, 29}, {13, 29}, {13, 13}, {7, 13}}); }

QPolygonF HourGlass(double x, double y, double size) {
    // With HourGlass(8, 4, 24), s is 1.5 and the waist points sit at (18.5, 16) and (15.5, 16).
    const double s = size / 16;
    return QPolygonF({{x, y}, {x + 12 * s, y}, {x + 7 * s, y + 8 * s}, {x + 12 * s, y + 16 * s}, {x, y + 16 * s},
                      {x + 5 * s, y + 8 * s}});
}

void Outlined(QPainter& painter, const QPolygonF& shape) {
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawPolygon(shape);
}

void Lines(QPainter& painter, std::initializer_list<QLineF> lines, double width = 2) {
    painter.setPen(QPen(Qt::black, width));
    for (const QLineF& line : lines) painter.drawLine(line);
}

void NoEntry(QPainter& painter, const QPointF& centre, double radius) {
    painter.setPen(QPen(Qt::black, 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, radius, radius);
    // d puts the slash's ends on the circle at 45 degrees: for radius 11, d is about 7.78.
    const double d = radius / std::sqrt(2.0);
    painter.drawLine(QPointF(centre.x() - d, centre.y() - d), QPointF(centre.x() + d, centre.y() + d));
}

void SplitBars(QPainter& painter, bool horizontal) {
    QTransform turn;
    // Shifting right by 32 and turning by 90 degrees maps (x, y) to (32 - y, x). The vertical bars
    // become horizontal, and the arrow point (2, 16) lands at (16, 2).
    if (!horizontal) turn.translate(32, 0).rotate(90);
    painter.setTransform(turn, true);
    Lines(painter, {QLineF(13, 4, 13, 28), QLineF(19, 4, 19, 28)});
    Outlined(painter, QPolygonF({{2, 16}, {9, 10}, {9, 22}}));
    Outlined(painter, QPolygonF({{30, 16}, {23, 10}, {23, 22}}));
}

}  // namespace

void DrawCursorImage(QPainter& painter, TCursor cursor, const QRect& box) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.translate(box.topLeft());
    // Shapes keep their grid coordinates: a 16 by 16 box scales each by 0.5, so grid point (16,
    // 16) lands at (8, 8) from the box's corner.
    painter.scale(box.width() / kGrid, box.height() / kGrid);
    switch (cursor) {
    case crDefault:
    case crArrow: Outlined(painter, Arrow(4, 2, 22)); break;
    case crCross: Lines(painter, {QLineF(16, 3, 16, 29), QLineF(3, 16, 29, 16)}); break;
    case crIBeam: Lines(painter, {QLineF(16, 5, 16, 27), QLineF(11, 5, 21, 5), QLineF(11, 27, 21, 27)}); break;
    case crSizeNESW: Outlined(painter, TwoWayArrow(-45)); break;
    case crSizeNS: Outlined(painter, TwoWayArrow(90)); break;
    case crSizeNWSE: Outlined(painter, TwoWayArrow(45)); break;
    case crSizeWE: Outlined(painter, TwoWayArrow(0)); break;
    case crSize:
    case crSizeAll:
        Outlined(painter, TwoWayArrow(0));
        Outlined(painter, TwoWayArrow(90));
        break;
    case crUpArrow: Outlined(painter, UpArrow()); break;
    case crHourGlass:
    case crSQLWait: Outlined(painter, HourGlass(8, 4, 24)); break;
    case crDrag:
    case crMultiDrag:
        Outlined(painter, Arrow(2, 2, 18));
        // The rectangles reuse the black pen and white brush that Outlined has just set; for
        // crMultiDrag the second rectangle is drawn later and overlaps the first.
        painter.drawRect(QRectF(14, 20, 10, 8));
        if (cursor == crMultiDrag) painter.drawRect(QRectF(18, 16, 10, 8));
        break;
    case crNoDrop:
        Outlined(painter, Arrow(2, 2, 18));
        NoEntry(painter, QPointF(22, 22), 7);
        break;
    case crNo: NoEntry(painter, QPointF(16, 16), 11); break;
    case crHSplit: SplitBars(painter, true); break;
    case crVSplit: SplitBars(painter, false); break;
    case crAppStart:
        Outlined(painter, Arrow(2, 2, 18));
        Outlined(painter, HourGlass(18, 14, 14));
        break;
    case crHelp:
        Outlined(painter, Arrow(2, 2, 18));
        painter.setPen(Qt::black);
        // The point size is taken in the scaled grid units, so the glyph shrinks along with the
        // box.
        painter.setFont(QFont(painter.font().family(), 12, QFont::Bold));
        painter.drawText(QRectF(16, 12, 14, 18), Qt::AlignCenter, QStringLiteral("?"));
        break;
    case crHandPoint:
        Outlined(painter, QPolygonF({{11, 2},  {15, 2},  {15, 12}, {25, 14}, {27, 18}, {25, 29},
                                     {12, 29}, {5, 19},  {7, 16},  {11, 19}}));
        break;
    default: break;
    }
    painter.restore();
}
