#include "app/BarScroller.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>

TBarScroller::TBarScroller(QToolBar* bar, const QString& name, QWidget* parent) : QWidget(parent), bar_(bar) {
    area_ = new QScrollArea;
    area_->setFrameShape(QFrame::NoFrame);
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area_->setWidget(bar);
    auto* buttons = new QWidget;
    buttons->setObjectName(name);
    auto* buttonsLayout = new QHBoxLayout(buttons);
    buttonsLayout->setContentsMargins(0, 0, 0, 0);
    buttonsLayout->setSpacing(0);
    for (const auto& [arrow, direction] : {std::pair{Qt::LeftArrow, -1}, std::pair{Qt::RightArrow, 1}}) {
        auto* button = new QToolButton;
        button->setArrowType(arrow);
        button->setAutoRaise(true);
        button->setFixedWidth(14);
        connect(button, &QToolButton::clicked, this, [this, direction = direction] { ScrollBy(direction); });
        buttonsLayout->addWidget(button);
    }
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(area_, 1);
    layout->addWidget(buttons);
    bar->installEventFilter(this);
    area_->viewport()->installEventFilter(this);
    FitBar();
}

void TBarScroller::ScrollBy(int direction) {
    QScrollBar* scroll = area_->horizontalScrollBar();
    // One button: the one at the edge the bar moves away from.
    const int edge = direction > 0 ? scroll->value() + area_->viewport()->width() - 1 : scroll->value() - 1;
    QWidget* button = bar_->childAt(edge, bar_->height() / 2);
    const int step = button ? button->width() : bar_->iconSize().width();
    scroll->setValue(scroll->value() + direction * step);
}

bool TBarScroller::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::LayoutRequest:
        case QEvent::ActionAdded:
        case QEvent::ActionRemoved:
        case QEvent::ActionChanged:
        case QEvent::Resize:
            if (watched == area_->viewport() || event->type() != QEvent::Resize) FitBar();
            break;
        default:
            break;
    }
    return false;
}

void TBarScroller::FitBar() {
    const QSize room = area_->viewport()->size();
    const QSize wanted(std::max(bar_->sizeHint().width(), room.width()), room.height());
    if (bar_->size() != wanted) bar_->resize(wanted);
}
