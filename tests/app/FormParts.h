#pragma once

#include "kernel/Component.h"

#include <QString>

// A part of a window by the name its stored form gives it; none when the window has no part of
// that name and class.
template <class T>
T* Part(const TComponent& window, const char* name) {
    return dynamic_cast<T*>(window.FindComponent(QString::fromLatin1(name)));
}
