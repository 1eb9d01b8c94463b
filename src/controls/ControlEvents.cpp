/*
 * Turns Qt input data into what event handlers receive: the sender argument, a shift-state bit set
 * built from modifiers and buttons, and the matching mouse button. RunGuarded passes any exception
 * thrown by `work` to HandleException and reports it as false.
 */
#include "controls/ControlEvents.h"

#include "controls/Application.h"
#include "kernel/Component.h"
#include "kernel/Exceptions.h"

QVariant SenderArg(TComponent* sender) { return QVariant::fromValue<TComponent*>(sender); }

TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
    TShiftState shift = 0;
    // Example: Shift with the left button held gives ShiftBit(ssShift) | ShiftBit(ssLeft) = 1 | 8
    // = 9.
    if (modifiers & Qt::ShiftModifier) shift |= ShiftBit(ssShift);
    if (modifiers & Qt::AltModifier) shift |= ShiftBit(ssAlt);
    if (modifiers & Qt::ControlModifier) shift |= ShiftBit(ssCtrl);
    if (buttons & Qt::LeftButton) shift |= ShiftBit(ssLeft);
    if (buttons & Qt::RightButton) shift |= ShiftBit(ssRight);
    if (buttons & Qt::MiddleButton) shift |= ShiftBit(ssMiddle);
    return shift;
}

std::optional<TMouseButton> MouseButtonOf(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton: return mbLeft;
    case Qt::RightButton: return mbRight;
    case Qt::MiddleButton: return mbMiddle;
    default: return std::nullopt;
    }
}

bool RunGuarded(const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const std::exception& e) {
        HandleException(e);
    } catch (...) {
        // A throw that is not a std::exception still reaches the handler, as a generic Exception
        // with a fixed message.
        HandleException(Exception(QStringLiteral("Unknown error")));
    }
    return false;
}
