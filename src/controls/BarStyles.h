#pragma once

#include "kernel/Colors.h"

#include <QString>

class TkvXPColorMap;

// The flat look of the program's menu bars, tool bars and menus, as style sheets.

// A menu bar or a tool bar with the menus that drop from it, in the colours of the map: the bar
// in its base colour, the hot item in the selected colours framed in the shadow colour, checked
// and pressed buttons in the highlight colour, the dropped menus in the menu colour.
QString XPColorMapStyleSheet(const TkvXPColorMap& map);

// A popup menu whose hot item is drawn in `selection` and whose items are `itemHeight` pixels high.
QString PopupMenuStyleSheet(TColor selection, int itemHeight);
