/*
 * Wraps a bar in a frameless scroll area without scroll bars and adds left and right arrow buttons
 * that scroll it by one child's width. An event filter on the bar, its direct children and the
 * viewport calls FitBar whenever the contents or the room change. FitBar widens the bar to its
 * full length, never narrower than the viewport. In arWhenNeeded mode it shows the arrows only
 * while the bar does not fit.
 */
#include "app/BarScroller.h"

#include <QChildEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

TBarScroller::TBarScroller(QWidget* bar, const QString& name, TArrows arrows, QWidget* parent)
    : QWidget(parent), bar_(bar), mode_(arrows) {
    area_ = new QScrollArea;
    area_->setFrameShape(QFrame::NoFrame);
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area_->setWidget(bar);
    arrows_ = new QWidget;
    arrows_->setObjectName(name);
    auto* buttonsLayout = new QHBoxLayout(arrows_);
    buttonsLayout->setContentsMargins(0, 0, 0, 0);
    buttonsLayout->setSpacing(0);
    for (const auto& [arrow, direction] : {std::pair{Qt::LeftArrow, -1}, std::pair{Qt::RightArrow, 1}}) {
        auto* button = new QToolButton;
        button->setArrowType(arrow);
        button->setAutoRaise(true);
        button->setFixedWidth(14);
        // As high as the band, also a band lower than a tool button likes to be.
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
        // C++17 lambdas cannot capture a structured binding, so direction is copied in through an
        // init-capture.
        connect(button, &QToolButton::clicked, this, [this, direction = direction] { ScrollBy(direction); });
        buttonsLayout->addWidget(button);
    }
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(area_, 1);
    layout->addWidget(arrows_);
    // Children added later are caught through ChildAdded, but only direct children of the bar are
    // watched.
    bar->installEventFilter(this);
    for (QWidget* child : bar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) child->installEventFilter(this);
    area_->viewport()->installEventFilter(this);
    FitBar();
}

void TBarScroller::ScrollBy(int direction) {
    QScrollBar* scroll = area_->horizontalScrollBar();
    // One button: the one at the edge the bar moves away from.
    const int edge = direction > 0 ? scroll->value() + area_->viewport()->width() - 1 : scroll->value() - 1;
    QWidget* button = bar_->childAt(edge, bar_->height() / 2);
    const int step = button ? button->width() : bar_->height();
    scroll->setValue(scroll->value() + direction * step);
}

bool TBarScroller::eventFilter(QObject* watched, QEvent* event) {
    // The bar's own size follows from here; a child that changes its size or shows or hides
    // changes the bar's length.
    switch (event->type()) {
        case QEvent::ChildAdded:
            if (watched == bar_)
                if (QObject* child = static_cast<QChildEvent*>(event)->child(); child->isWidgetType())
                    child->installEventFilter(this);
            break;
        case QEvent::LayoutRequest:
        case QEvent::ActionAdded:
        case QEvent::ActionRemoved:
        case QEvent::ActionChanged:
            FitBar();
            break;
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            // The bar's own resize is skipped, because FitBar resizes the bar and would otherwise
            // be called again from its own resize.
            if (watched != bar_) FitBar();
            break;
        default:
            break;
    }
    // Returning false lets every event still reach the widget it was sent to.
    return false;
}

int TBarScroller::FullLength() const {
    const QRect reach = bar_->childrenRect();
    // The length is the wider of the size hint and the children's right edge, e.g. a hint of 200
    // with a child ending at x = 349 gives 350; with no children, the invalid rectangle counts as
    // 0.
    return std::max(bar_->sizeHint().width(), reach.isValid() ? reach.right() + 1 : 0);
}

void TBarScroller::FitBar() {
    const int length = FullLength();
    // The arrows come and go once the layout that resized the band is done with it.
    if (mode_ == arWhenNeeded && (length <= width()) != arrows_->isHidden())
        QMetaObject::invokeMethod(
            this, [this] { arrows_->setHidden(FullLength() <= width()); }, Qt::QueuedConnection);
    const QSize room = area_->viewport()->size();
    // The height follows the viewport, and the width is at least the viewport's, so a short bar
    // still fills the room.
    const QSize wanted(std::max(length, room.width()), room.height());
    if (bar_->size() != wanted) bar_->resize(wanted);
}
