#pragma once

#include "controls/ControlTypes.h"

#include <QRect>

class QColor;
class QPainter;
class QPalette;

// A one-pixel ring along the edges of `rect`: `topLeft` on the top and left edges, `bottomRight`
// on the bottom and right ones.
void DrawFrameRing(QPainter& painter, const QRect& rect, const QColor& topLeft, const QColor& bottomRight);

// Draws `width` rings inside `rect`, light on the top and left edges and dark on the bottom and
// right ones for a raised cut (the other way round for a lowered one), and shrinks `rect` by them.
void DrawBevel(QPainter& painter, QRect& rect, TBevelCut cut, int width, const QPalette& palette);
