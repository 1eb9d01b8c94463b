/*
 * Translates Qt input into the graph's own codes: modifiers and held buttons into a shift set, a
 * pressed button into a graph button, and a key into a graph key code.
 */
#include "graph/GraphInput.h"

#include <QKeyEvent>

TGEShiftState ShiftOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
    TGEShiftState shift = 0;
    if (modifiers & Qt::ShiftModifier) shift |= gessShift;
    if (modifiers & Qt::ControlModifier) shift |= gessCtrl;
    if (buttons & Qt::LeftButton) shift |= gessLeft;
    if (buttons & Qt::RightButton) shift |= gessRight;
    return shift;
}

TGEMouseButton ButtonOf(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton: return gembLeft;
        case Qt::RightButton: return gembRight;
        // Every button other than left and right is treated as the middle one.
        default: return gembMiddle;
    }
}

int KeyCodeOf(const QKeyEvent& event) {
    const bool keypad = (event.modifiers() & Qt::KeypadModifier) != 0;
    switch (event.key()) {
        case Qt::Key_Delete: return gekDelete;
        case Qt::Key_Insert: return gekInsert;
        case Qt::Key_Left: return gekLeft;
        case Qt::Key_Up: return gekUp;
        case Qt::Key_Right: return gekRight;
        case Qt::Key_Down: return gekDown;
        case Qt::Key_C: return gekC;
        case Qt::Key_V: return gekV;
        case Qt::Key_X: return gekX;
        // Plus and minus count only from the keypad; the main keyboard's keys answer 0, the code
        // for a key the graph does not handle.
        case Qt::Key_Plus: return keypad ? gekNumPlus : 0;
        case Qt::Key_Minus: return keypad ? gekNumMinus : 0;
        default: return 0;
    }
}
