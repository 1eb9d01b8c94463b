#pragma once

#include "graph/GraphTypes.h"

#include <QPen>

class QPainter;
class TTypeInfo;

namespace Types {
// TPenStyle: psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame.
const TTypeInfo* PenStyle();
// TBrushStyle: bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross.
const TTypeInfo* BrushStyle();
}  // namespace Types

// Pen styles of stored forms, by their ordinal: solid, dash, dot, dash-dot, dash-dot-dot, clear
// (nothing drawn) and inside-frame (solid).
Qt::PenStyle QtPenStyle(int style);
// Brush styles by their TBrushStyle ordinal; an unknown one fills solid.
Qt::BrushStyle QtBrushStyle(int style);

// Sets the painter up to draw with the pen's raster operation: the binary operations map to the
// painter's raster composition modes on raster devices. Elsewhere (vector pictures) the pen draws
// plainly, in black or white for pmBlack and pmWhite. Answers false for pmNop, which draws
// nothing. `pen` may take the colour the operation needs.
bool ApplyPenMode(QPainter& painter, TPenMode mode, QPen& pen);
