#pragma once

#include "graph/GraphEvents.h"
#include "graph/GraphInteraction.h"

#include <Qt>

class QKeyEvent;

// The graph's terms for Qt's input: keys and buttons held, the button pressed, the key code.
TGEShiftState ShiftOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);
TGEMouseButton ButtonOf(Qt::MouseButton button);
// The graph's key code of a key; 0 for keys the graph does not handle.
int KeyCodeOf(const QKeyEvent& event);
