#pragma once

#include "kernel/Colors.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <array>
#include <functional>

class TkvRectSelector;

// One handle of a selector: a small window on the selected component's parent that paints as a
// filled square and, in the selector's resize mode, starts a resize when pressed.
class TcRectSelectorPoint : public QWidget {
public:
    TcRectSelectorPoint(TkvRectSelector& selector, int index);

    int Index() const { return index_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    TkvRectSelector& selector_;
    int index_;
};

// The eight handles around a selected component's rectangle: 0 top-left, 1 top-middle,
// 2 top-right, 3 right-middle, 4 bottom-right, 5 bottom-middle, 6 bottom-left, 7 left-middle.
// Mode 0 hides them; mode 1 (the component alone is selected) shows all eight just outside the
// rectangle in the focus colour, each with the resize cursor of its direction; mode 2 (several
// items selected) shows the four corners on the rectangle in the selection colour.
class TkvRectSelector {
public:
    static constexpr int kHandleSize = 5;
    static constexpr int kCount = 8;

    TkvRectSelector();
    ~TkvRectSelector();
    TkvRectSelector(const TkvRectSelector&) = delete;
    TkvRectSelector& operator=(const TkvRectSelector&) = delete;

    int Mode() const { return mode_; }
    void SetMode(int mode);
    // The rectangle on `parent` (in its coordinates) the handles surround; none takes them off.
    void Place(QWidget* parent, const QRect& rect);
    QRect Rect() const { return rect_; }
    // Whether the handles show while the mode asks for them.
    bool Shown() const { return shown_; }
    void SetShown(bool shown);
    TcRectSelectorPoint* Point(int index) const { return points_.at(static_cast<size_t>(index)); }

    TColor FocusColor = clBlack;
    TColor SelectionColor = clGray;
    TColor BorderColor = clBlack;

    // A left press on handle `index` in mode 1.
    std::function<void(int index)> OnStartResize;

private:
    friend class TcRectSelectorPoint;
    void Layout();

    std::array<QPointer<TcRectSelectorPoint>, kCount> points_{};
    QPointer<QWidget> parent_;
    QRect rect_;
    int mode_ = 0;
    bool shown_ = true;
};
