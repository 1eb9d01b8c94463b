/*
 * Filters mouse presses for the whole application and turns a Ctrl+left press inside the given
 * window into a pick of the nearest enclosing TControl. The inspector's answer decides whether the
 * press is consumed.
 */
#include "app/ControlPicker.h"

#include "app/MainFormInspector.h"
#include "controls/Control.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

TControlPicker::TControlPicker(QWidget& window, TControl* view, TMainInspector& inspector)
    : window_(window), view_(view), inspector_(inspector) {
    qApp->installEventFilter(this);
}

bool TControlPicker::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonPress) return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton || !(mouse->modifiers() & Qt::ControlModifier)) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != &window_) return false;
    // The nearest control of ours under the pointer; the graph view handles its own clicks.
    TControl* control = nullptr;
    for (QWidget* w = widget; w && !control; w = w->parentWidget()) control = dynamic_cast<TControl*>(w);
    // A control with its own mouse-down handler keeps its Ctrl+click.
    if (!control || control == view_ || control->OnMouseDown.Assigned()) return false;
    // The click is consumed only when the inspector took the control; otherwise it is delivered as
    // usual.
    return inspector_.PickObject(control);
}
