/*
 * Builds Qt style sheets for the flat bars and menus: the colours of the map or the given colours
 * are resolved to hex names and filled into rule templates, and the menu item rules are shared
 * between the bar sheet and the popup sheet.
 */
#include "controls/BarStyles.h"

#include "controls/KvXPColorMap.h"

namespace {

// Resolves a possibly symbolic colour to a concrete one and writes it as a "#rrggbb" name for the
// sheet.
QString Css(TColor color) { return ResolveColor(color).name(); }

// The items of a menu; a height of 0 leaves it to the font.
QString MenuItemRules(TColor selection, TColor selectedFont, TColor disabled, int itemHeight) {
    // A positive height sets a minimum item height with no vertical padding; otherwise 4 pixels of
    // padding above and below leave the height to the font.
    const QString height = itemHeight > 0 ? QStringLiteral("padding: 0px 24px; min-height: %1px;").arg(itemHeight)
                                          : QStringLiteral("padding: 4px 24px;");
    // The disabled colour fills both %4 slots: it colours disabled item text and draws the
    // separator line.
    return QStringLiteral(
               "QMenu::item { %1 }"
               "QMenu::item:selected { background: %2; color: %3; }"
               "QMenu::item:disabled { color: %4; }"
               "QMenu::separator { height: 1px; background: %4; margin: 3px 6px; }")
        .arg(height, Css(selection), Css(selectedFont), Css(disabled));
}

}  // namespace

// The font colour (%2) also colours tool buttons and menus. The shadow colour (%5) frames hot,
// checked and pressed items and borders the menus, and the highlight colour (%6) fills checked and
// pressed buttons.
QString XPColorMapStyleSheet(const TkvXPColorMap& map) {
    return QStringLiteral(
               "QMenuBar, QToolBar { background: %1; color: %2; border: none; spacing: 1px; }"
               "QMenuBar::item { background: transparent; padding: 2px 7px; border: 1px solid transparent; }"
               "QMenuBar::item:selected, QMenuBar::item:pressed { background: %3; color: %4; border-color: %5; }"
               "QToolButton { background: transparent; color: %2; border: 1px solid transparent; padding: 1px; }"
               "QToolButton:checked { background: %6; border-color: %5; }"
               "QToolButton:hover { background: %3; color: %4; border-color: %5; }"
               "QToolButton:pressed { background: %6; border-color: %5; }"
               "QToolButton:disabled { color: %7; }"
               "QMenu { background: %8; color: %2; border: 1px solid %5; }")
               .arg(Css(map.Color()), Css(map.FontColor()), Css(map.SelectedColor()), Css(map.SelectedFontColor()),
                    Css(map.ShadowColor()), Css(map.HighlightColor()), Css(map.DisabledColor()), Css(map.MenuColor())) +
           MenuItemRules(map.SelectedColor(), map.SelectedFontColor(), map.DisabledColor(), 0);
}

// A popup keeps the system colours for menu text and disabled items; only the hot item's
// background comes from the caller.
QString PopupMenuStyleSheet(TColor selection, int itemHeight) {
    return MenuItemRules(selection, clMenuText, clGrayText, itemHeight);
}
