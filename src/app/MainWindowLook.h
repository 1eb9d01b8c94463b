#pragma once

#include "controls/ControlTypes.h"
#include "kernel/Colors.h"

#include <QRect>
#include <QString>

class TControl;
class TkvTabSet;

// The main window's colours (0x00BBGGRR).
constexpr TColor kSelectedTabColor = 10337772;
constexpr TColor kUnselectedTabColor = 14279927;
constexpr TColor kToolBarSelectionColor = 10337772;
constexpr TColor kGraphSelectorSelectionColor = 11070366;
// Checked buttons of the bars; also the colour the bars' maps keep for unused items.
constexpr TColor kBarHighlightColor = 15921906;
// Items of the popup menus.
constexpr int kPopupItemHeight = 25;

// A tab set that switches the pages of a dock: the current tab in the selected colour, the others
// in the unselected one, each with its field of `multiHint` as its hint.
TkvTabSet* AddToolsTabSet(TControl* owner, TControl* parent, const QString& name, const QString& tabs,
                          const QString& multiHint, const QRect& bounds, TAlign align);
