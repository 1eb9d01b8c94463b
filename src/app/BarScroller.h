#pragma once

#include <QWidget>

class QScrollArea;
class QToolBar;

// A bar longer than its band scrolls sideways inside it: two arrow buttons at the band's right
// end scroll it by one button in their direction.
class TBarScroller : public QWidget {
public:
    // Takes the bar into a scroll area that fills the band left of the buttons.
    TBarScroller(QToolBar* bar, const QString& name, QWidget* parent = nullptr);

    // Scrolls by one button to the right (1) or to the left (-1).
    void ScrollBy(int direction);
    QScrollArea* Area() const { return area_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The bar keeps its full length, so that it scrolls instead of folding its buttons away.
    void FitBar();

    QToolBar* bar_;
    QScrollArea* area_;
};
