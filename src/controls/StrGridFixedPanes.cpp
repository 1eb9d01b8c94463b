/*
 * Makes the three panes as frameless, unfocusable table views over the grid's model and delegate,
 * then on each Place call sizes and scrolls them from the grid. Place makes the panes the first
 * time it finds the grid scrolled and keeps them from then on. Each call clips the fixed block to
 * the viewport, copies the scroll offsets and raises the panes. Repaint and IndexAt do nothing
 * until the panes exist.
 */
#include "controls/StrGridFixedPanes.h"

#include "controls/StrGrid.h"

#include <QHeaderView>
#include <QScrollBar>

// A view that shows cells and does nothing else: the grid selects, edits and scrolls.
class TStrGridFixedPanes::TPane : public QTableView {
public:
    explicit TPane(TkvXStrGrid* grid) : QTableView(grid) {
        // Clicks on a fixed cell fall through to the grid underneath, so the grid selects and
        // edits that cell itself.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setModel(grid->model());
        setItemDelegate(grid->itemDelegate());
        setFocusPolicy(Qt::NoFocus);
        setSelectionMode(NoSelection);
        setEditTriggers(NoEditTriggers);
        setFrameShape(QFrame::NoFrame);
        setShowGrid(false);
        setWordWrap(false);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
            header->hide();
            header->setMinimumSectionSize(0);
        }
        FollowDefaultSizes(grid);
        // Widths are copied once here; later changes arrive one section at a time through
        // sectionResized.
        for (int col = 0; col < grid->columnCount(); ++col) setColumnWidth(col, grid->columnWidth(col));
        // Sizes follow the grid's, one section at a time as they change.
        connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this,
                [this](int col, int, int size) { horizontalHeader()->resizeSection(col, size); });
        connect(grid->verticalHeader(), &QHeaderView::sectionResized, this,
                [this](int row, int, int size) { verticalHeader()->resizeSection(row, size); });
        hide();
    }

    // New sections take the grid's default sizes.
    void FollowDefaultSizes(const TkvXStrGrid* grid) {
        for (const auto& [own, its] : {std::pair{horizontalHeader(), grid->horizontalHeader()},
                                       std::pair{verticalHeader(), grid->verticalHeader()}})
            if (own->defaultSectionSize() != its->defaultSectionSize())
                own->setDefaultSectionSize(its->defaultSectionSize());
    }
};

TStrGridFixedPanes::TStrGridFixedPanes(TkvXStrGrid* grid) : grid_(grid) {}

void TStrGridFixedPanes::Place() {
    if (!left_) {
        // While nothing is scrolled the grid's own fixed cells are already in place, so no panes
        // are made yet.
        if (grid_->verticalScrollBar()->value() == 0 && grid_->horizontalScrollBar()->value() == 0) return;
        left_ = new TPane(grid_);
        top_ = new TPane(grid_);
        corner_ = new TPane(grid_);
    }
    int width = 0;
    // The fixed counts are capped by the real counts: FixedCols 3 on a two-column grid sums two
    // widths.
    for (int col = 0; col < std::min(grid_->FixedCols(), grid_->columnCount()); ++col) width += grid_->columnWidth(col);
    int height = 0;
    for (int row = 0; row < std::min(grid_->FixedRows(), grid_->rowCount()); ++row) height += grid_->rowHeight(row);
    const QRect area = grid_->viewport()->geometry();
    width = std::min(width, area.width());
    height = std::min(height, area.height());
    left_->setGeometry(area.x(), area.y(), width, area.height());
    top_->setGeometry(area.x(), area.y(), area.width(), height);
    corner_->setGeometry(area.x(), area.y(), width, height);
    // The left pane only scrolls vertically and the top pane only horizontally, so each keeps
    // showing the fixed cells; the corner never scrolls.
    left_->verticalScrollBar()->setValue(grid_->verticalScrollBar()->value());
    top_->horizontalScrollBar()->setValue(grid_->horizontalScrollBar()->value());
    for (TPane* pane : {left_, top_, corner_}) {
        pane->FollowDefaultSizes(grid_);
        // A pane of zero width or height stays hidden, such as the left and corner panes when
        // FixedCols is 0, and IndexAt then skips it.
        pane->setVisible(pane->width() > 0 && pane->height() > 0);
        pane->raise();
    }
}

void TStrGridFixedPanes::Repaint() {
    if (!left_) return;
    for (TPane* pane : {left_, top_, corner_}) pane->viewport()->update();
}

QModelIndex TStrGridFixedPanes::IndexAt(const QPoint& pos) const {
    if (!left_) return {};
    // The corner overlaps both edge panes, so it is asked first. Each pane's origin is the
    // viewport's, so `pos` needs no translation.
    for (const TPane* pane : {corner_, top_, left_})
        if (pane->isVisible() && pane->rect().contains(pos)) return pane->indexAt(pos);
    return {};
}
