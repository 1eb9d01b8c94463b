/*
 * Keeps eight handle widgets around a rectangle on a parent widget. Place, SetMode and SetShown
 * store their value and call Layout, the one place that moves, shows or hides handles and sets
 * their cursors. Each handle paints itself from the selector's mode and colours, and in mode 1
 * hands a left press to OnStartResize with its index.
 */
#include "graph/RectSelector.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// Opposite handles share a cursor: 0 and 4 (top-left, bottom-right) take the falling diagonal, 1
// and 5 vertical, 2 and 6 the rising diagonal, 3 and 7 horizontal.
Qt::CursorShape ResizeCursor(int index) {
    switch (index % 4) {
    case 0: return Qt::SizeFDiagCursor;
    case 1: return Qt::SizeVerCursor;
    case 2: return Qt::SizeBDiagCursor;
    default: return Qt::SizeHorCursor;
    }
}

// The centre of handle `index` on the rectangle's edge.
QPoint EdgePoint(const QRect& r, int index) {
    const int left = r.x();
    // x + width is one past QRect::right(), so for a rectangle at x 10, width 20 the right handles
    // centre on 30, the outer edge.
    const int right = r.x() + r.width();
    const int top = r.y();
    const int bottom = r.y() + r.height();
    const int midX = r.x() + r.width() / 2;
    const int midY = r.y() + r.height() / 2;
    switch (index) {
    case 0: return {left, top};
    case 1: return {midX, top};
    case 2: return {right, top};
    case 3: return {right, midY};
    case 4: return {right, bottom};
    case 5: return {midX, bottom};
    case 6: return {left, bottom};
    default: return {left, midY};
    }
}

}  // namespace

TcRectSelectorPoint::TcRectSelectorPoint(TkvRectSelector& selector, int index)
    : QWidget(nullptr), selector_(selector), index_(index) {
    setObjectName(QStringLiteral("RectSelectorPoint%1").arg(index));
    resize(TkvRectSelector::kHandleSize, TkvRectSelector::kHandleSize);
    // The paint event fills the whole widget, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TcRectSelectorPoint::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const TColor fill = selector_.Mode() == 1 ? selector_.FocusColor : selector_.SelectionColor;
    painter.fillRect(rect(), ColorToQColor(fill));
    painter.setPen(ColorToQColor(selector_.BorderColor));
    // Shrunk by one pixel because drawRect covers width + 1 pixels, which would cut off the right
    // and bottom border.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TcRectSelectorPoint::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && selector_.Mode() == 1 && selector_.OnStartResize) {
        // Accepted and returned so the press is not passed on to the parent as well.
        event->accept();
        selector_.OnStartResize(index_);
        return;
    }
    QWidget::mousePressEvent(event);
}

TkvRectSelector::TkvRectSelector() {
    for (int i = 0; i < kCount; ++i) points_[static_cast<size_t>(i)] = new TcRectSelectorPoint(*this, i);
}

TkvRectSelector::~TkvRectSelector() {
    // A handle deleted with its parent widget leaves a null QPointer, and deleting null does
    // nothing.
    for (const auto& point : points_) delete point.data();
}

void TkvRectSelector::SetMode(int mode) {
    if (mode == mode_) return;
    mode_ = mode;
    Layout();
}

void TkvRectSelector::SetShown(bool shown) {
    if (shown == shown_) return;
    shown_ = shown;
    Layout();
}

void TkvRectSelector::Place(QWidget* parent, const QRect& rect) {
    rect_ = rect;
    // Handles are reparented only when the parent changes; setParent hides a widget, and Layout
    // shows it again if needed.
    if (parent != parent_) {
        parent_ = parent;
        for (const auto& point : points_)
            if (point) point->setParent(parent);
    }
    Layout();
}

void TkvRectSelector::Layout() {
    // A destroyed parent leaves parent_ null, which hides every handle.
    const bool visible = shown_ && mode_ != 0 && parent_;
    // Resize handles sit just outside the rectangle, the corner marks of a wider selection on it.
    const int outside = mode_ == 1 ? 2 : 0;
    // In mode 1 a rectangle (10, 10, 20, 20) becomes (8, 8, 24, 24); handle 4 then centres on (32,
    // 32) and its widget sits at (30, 30).
    const QRect around = rect_.adjusted(-outside, -outside, outside, outside);
    for (int i = 0; i < kCount; ++i) {
        TcRectSelectorPoint* point = points_[static_cast<size_t>(i)];
        if (!point) continue;
        const bool corner = i % 2 == 0;
        // Mode 2 keeps only the even indexes, the corners.
        if (!visible || (mode_ == 2 && !corner)) {
            point->hide();
            continue;
        }
        const QPoint centre = EdgePoint(around, i);
        point->move(centre.x() - kHandleSize / 2, centre.y() - kHandleSize / 2);
        if (mode_ == 1)
            point->setCursor(ResizeCursor(i));
        else
            point->unsetCursor();
        point->show();
        // Raised so the handles stay above sibling widgets such as the selected component.
        point->raise();
        point->update();
    }
}
