#pragma once

#include "kernel/Colors.h"

#include <vector>

class TGEViewState;

// One line of the background grid: its place across the surface, colour and pen width.
struct TGEGridLine {
    int at;
    TColor color;
    int width;
};

// The grid lines of one direction over a surface `extent` pixels across (its height for the
// horizontal lines, its width for the vertical ones). The grid is anchored to the window origin
// and does not scale; each line takes the level of the coarsest square size that divides its
// scaled position, and the draw mask moves a level to a finer colour or leaves the line out.
std::vector<TGEGridLine> GridLines(const TGEViewState& view, int extent, bool horizontal);
