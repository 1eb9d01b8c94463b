#pragma once

#include "controls/ControlTypes.h"
#include "kernel/Method.h"

#include <QVariant>
#include <QVariantList>

#include <functional>
#include <optional>

class TComponent;

// The sender argument that starts every event handler's argument list.
QVariant SenderArg(TComponent* sender);

TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons = Qt::NoButton);
// The button of a mouse event; nothing for buttons that have no TMouseButton.
std::optional<TMouseButton> MouseButtonOf(Qt::MouseButton button);

// Runs `work` from inside a Qt event handler or slot. Errors must not cross into Qt, so they go to
// the application's error handler instead; answers whether `work` ran to its end.
bool RunGuarded(const std::function<void()>& work);
