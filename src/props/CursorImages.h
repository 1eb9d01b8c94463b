#pragma once

#include "controls/Cursors.h"

#include <QRect>

class QPainter;

// Draws a picture of a standard cursor (crDefault shows the arrow) into `box`, in black outline on
// white as the system shows it; other numbers draw nothing.
void DrawCursorImage(QPainter& painter, TCursor cursor, const QRect& box);
