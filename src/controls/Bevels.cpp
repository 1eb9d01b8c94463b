/*
 * Paints the classic beveled frames: DrawFrameRing draws one ring in two colours, and DrawBevel
 * repeats it inward, shrinking the caller's rectangle so that later painting starts inside the
 * bevel.
 */
#include "controls/Bevels.h"

#include <QPainter>
#include <QPalette>

// Bottom and right are drawn last, so the top-right and bottom-left corner pixels take the
// bottomRight colour.
void DrawFrameRing(QPainter& painter, const QRect& rect, const QColor& topLeft, const QColor& bottomRight) {
    painter.setPen(topLeft);
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    painter.setPen(bottomRight);
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
}

void DrawBevel(QPainter& painter, QRect& rect, TBevelCut cut, int width, const QPalette& palette) {
    if (cut == bvNone) return;
    QColor topLeft = palette.color(QPalette::Light);
    QColor bottomRight = palette.color(QPalette::Dark);
    if (cut == bvLowered) std::swap(topLeft, bottomRight);
    // A space bevel draws its rings in the window colour, so it takes up room without looking
    // raised or lowered.
    if (cut == bvSpace) topLeft = bottomRight = palette.color(QPalette::Window);
    // The loop stops once the rectangle is empty: width 3 on a 4 by 4 rectangle draws two rings,
    // leaving it 0 by 0, and skips the third.
    for (int i = 0; i < width && rect.width() > 0 && rect.height() > 0; ++i) {
        DrawFrameRing(painter, rect, topLeft, bottomRight);
        rect.adjust(1, 1, -1, -1);
    }
}
