#include "app/ControlPicker.h"

#include "app/MainForm.h"
#include "app/MainFormInspector.h"
#include "app/PaintPanel.h"
#include "controls/Control.h"

#include <QApplication>
#include <QMouseEvent>

TControlPicker::TControlPicker(T_Frm_Main& main) : main_(main) { qApp->installEventFilter(this); }

bool TControlPicker::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonPress) return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton || !(mouse->modifiers() & Qt::ControlModifier)) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != &main_ || !main_.Inspector()) return false;
    // The nearest control of ours under the pointer; the graph view handles its own clicks.
    TControl* control = nullptr;
    for (QWidget* w = widget; w && !control; w = w->parentWidget()) control = dynamic_cast<TControl*>(w);
    if (!control || control == main_.kvPntPnl_GE || control->OnMouseDown.Assigned()) return false;
    return main_.Inspector()->PickObject(control);
}
