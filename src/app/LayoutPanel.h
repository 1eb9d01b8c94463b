#pragma once

#include "controls/Panel.h"

#include <QRect>
#include <QString>

// A borderless panel of the window's layout, named, placed and aligned in its parent.
inline TPanel* AddLayoutPanel(TControl* owner, TControl* parent, const QString& name, const QRect& bounds,
                              TAlign align) {
    auto* panel = new TPanel(owner);
    panel->SetName(name);
    panel->SetBevelOuter(bvNone);
    panel->SetBounds(bounds.left(), bounds.top(), bounds.width(), bounds.height());
    panel->SetAlign(align);
    panel->SetParent(parent);
    return panel;
}
