#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>

class QAction;
class QActionGroup;
class QMenu;
class QToolBar;
class QWidget;
class TDocuments;
class TMainShell;
class TkvGE;

// Where a selector button dragged from position `from` lands in the graph list, given the
// buttons' rectangles in bar order and the drop point on the bar. On the right half of a button
// other than the last the graph goes after that button's graph; on the left half, or anywhere on
// the last button, before it; outside every button it goes last.
int SelectorDropIndex(const QList<QRect>& buttons, int from, QPoint drop);

// The ways to pick the current graph: the graph selector bar, one button per open graph in
// list order (dragged sideways to reorder the graphs), and the graphs at the end of the Window
// menu, one item per button.
class TGraphSelector : public QObject {
public:
    // A selector button starts dragging once the pointer moved this far horizontally.
    static constexpr int kDragDistance = 4;

    TGraphSelector(TMainShell& shell, TDocuments& documents);

    QToolBar* Bar() const { return bar_; }
    QMenu* WindowMenu() const { return windowMenu_; }
    // The selector button of a graph; none when the graph has none.
    QAction* Button(const TkvGE* graph) const;

    void RebuildBar();
    void RebuildWindowMenu();
    // The graph's button goes; the Window menu follows unless a project or the window is closing
    // all its graphs, which rebuild it once they have.
    void GraphRemoved(TkvGE& graph);
    // The current graph's button is checked.
    void CurrentGraphChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The text of a graph's button hint: its file, or "not saved yet".
    QString ButtonHint(const TkvGE& graph) const;
    bool ButtonEvent(QWidget* button, QEvent* event);

    TMainShell& shell_;
    TDocuments& documents_;
    QToolBar* bar_ = nullptr;
    QActionGroup* group_ = nullptr;
    QMenu* windowMenu_ = nullptr;
    // The Window menu's last item of its own; the graphs follow it.
    QAction* prevDoc_ = nullptr;
    // The button being pressed and where; dragging once it moved far enough.
    QWidget* pressed_ = nullptr;
    QPoint pressPos_;
    bool dragging_ = false;
};
