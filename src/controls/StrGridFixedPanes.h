#pragma once

#include <QTableView>

class TkvXStrGrid;

// Keeps a grid's fixed rows at the top and its fixed columns at the left while the other cells
// scroll: three views over the grid's own model and painter lie over the edges of its viewport,
// the top one following the horizontal scrolling, the left one the vertical, the corner still.
// The mouse passes through them to the grid, which asks them which cell lies under a point.
// Until the grid first scrolls its fixed cells stand in place, so the panes are made only then.
class TStrGridFixedPanes {
public:
    explicit TStrGridFixedPanes(TkvXStrGrid* grid);

    // Places the panes after the fixed counts, the sizes or the scroll position changed.
    void Place();
    void Repaint();
    // The cell a pane shows at `pos` (the grid's viewport coordinates); invalid outside them.
    QModelIndex IndexAt(const QPoint& pos) const;

private:
    class TPane;

    TkvXStrGrid* grid_;
    TPane* left_ = nullptr;
    TPane* top_ = nullptr;
    TPane* corner_ = nullptr;
};
