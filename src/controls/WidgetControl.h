#pragma once

#include "controls/Control.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>

// Joins a Qt widget class W and the control base into one object. Qt's parent/child lifetime and
// the component ownership agree in both directions: deleting a parent widget deletes its child
// controls, which leave their owners; freeing a control (by its owner or directly) removes it
// from its parent. The destructor hands over to ControlLeaving first, while the whole object is
// still intact, because Qt may still send events to the widget part afterwards.
template <class W>
class TWidgetControl : public W, public TControl {
public:
    explicit TWidgetControl(TComponent* owner) : W(static_cast<QWidget*>(nullptr)), TControl(owner) { InitWidget(); }
    ~TWidgetControl() override { ControlLeaving(); }

    QWidget* Widget() override { return this; }
    const QWidget* Widget() const override { return this; }

protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::ParentChange) WidgetParentChanged();
        return W::event(event);
    }
    void resizeEvent(QResizeEvent* event) override {
        W::resizeEvent(event);
        WidgetResized();
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (WidgetMouseDown(event)) W::mousePressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (WidgetMouseUp(event)) W::mouseReleaseEvent(event);
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (WidgetMouseMove(event)) W::mouseMoveEvent(event);
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (WidgetKeyDown(event))
            event->accept();
        else
            W::keyPressEvent(event);
    }
    void contextMenuEvent(QContextMenuEvent* event) override {
        if (WidgetContextMenu(event))
            event->accept();
        else
            W::contextMenuEvent(event);
    }
};
