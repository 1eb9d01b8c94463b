#pragma once

#include <QWidget>

class QScrollArea;

// A bar longer than its band scrolls sideways inside it: two arrow buttons at the band's right
// end scroll it by one button in their direction. A tool bar is as long as its buttons ask, any
// other bar as far as its children reach.
class TBarScroller : public QWidget {
public:
    enum TArrows { arAlways, arWhenNeeded };

    // Takes the bar into a scroll area that fills the band left of the buttons. With
    // arWhenNeeded the buttons show only while the band is shorter than the bar.
    TBarScroller(QWidget* bar, const QString& name, TArrows arrows = arAlways, QWidget* parent = nullptr);

    // Scrolls by one button to the right (1) or to the left (-1).
    void ScrollBy(int direction);
    QScrollArea* Area() const { return area_; }
    bool ArrowsShown() const { return !arrows_->isHidden(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int FullLength() const;
    // The bar keeps its full length, so that it scrolls instead of folding its buttons away.
    void FitBar();

    QWidget* bar_;
    QScrollArea* area_;
    QWidget* arrows_;
    TArrows mode_;
};
