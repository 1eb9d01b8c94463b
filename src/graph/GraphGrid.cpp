#include "graph/GraphGrid.h"

#include "graph/GraphViewState.h"

namespace {

// Mask bits: 1 shows level-3 lines in the level-2 colour, 2 shows level-2 lines in the
// level-1 colour, 4 hides level-1 lines; together they shift and hide the coarser levels too.
constexpr int kMaskCoarse = 1;
constexpr int kMaskMiddle = 2;
constexpr int kMaskFine = 4;

// The colour level (0..2) a line of `level` is drawn in under the mask; -1 when hidden.
int ColourLevel(int level, int mask) {
    while (level > 0) {
        const int shiftBit = level == 2 ? kMaskCoarse : kMaskMiddle;
        if (!(mask & shiftBit)) return level;
        --level;
    }
    return (mask & kMaskFine) ? -1 : 0;
}

}  // namespace

std::vector<TGEGridLine> GridLines(const TGEViewState& view, int extent, bool horizontal) {
    std::vector<TGEGridLine> lines;
    const auto square = [&](int level) { return horizontal ? view.BackSquareHeight(level) : view.BackSquareWidth(level); };
    const qint64 fine = square(0);
    if (fine <= 0) return lines;
    const qint64 origin = horizontal ? view.WinY() : view.WinX();
    const qint64 first = (-origin) % fine;
    const qint64 count = extent / fine + 1;
    const int mask = view.BackSquareLinesDrawMask();
    lines.reserve(static_cast<size_t>(count));
    for (qint64 i = 0; i < count; ++i) {
        const qint64 at = first + i * fine;
        const qint64 absolute = at + origin;
        int level = 0;
        if (square(2) != 0 && absolute % square(2) == 0)
            level = 2;
        else if (square(1) != 0 && absolute % square(1) == 0)
            level = 1;
        const int colourLevel = ColourLevel(level, mask);
        if (colourLevel < 0) continue;
        lines.push_back({static_cast<int>(at), view.BackLineColor(colourLevel), view.BackLineWidth(level)});
    }
    return lines;
}
