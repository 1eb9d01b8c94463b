#include "controls/Colors.h"

#include <QGuiApplication>
#include <QPalette>

#include <array>

namespace {

// Palette role standing in for each desktop colour index.
constexpr std::array<QPalette::ColorRole, 25> kSystemRoles = {
    QPalette::Button,           // 0 scroll bar
    QPalette::Window,           // 1 desktop background
    QPalette::Highlight,        // 2 active caption
    QPalette::Mid,              // 3 inactive caption
    QPalette::Window,           // 4 menu
    QPalette::Base,             // 5 window
    QPalette::Shadow,           // 6 window frame
    QPalette::WindowText,       // 7 menu text
    QPalette::Text,             // 8 window text
    QPalette::HighlightedText,  // 9 caption text
    QPalette::Window,           // 10 active border
    QPalette::Window,           // 11 inactive border
    QPalette::Dark,             // 12 application work space
    QPalette::Highlight,        // 13 highlight
    QPalette::HighlightedText,  // 14 highlighted text
    QPalette::Button,           // 15 button face
    QPalette::Dark,             // 16 button shadow
    QPalette::PlaceholderText,  // 17 gray text
    QPalette::ButtonText,       // 18 button text
    QPalette::WindowText,       // 19 inactive caption text
    QPalette::Light,            // 20 button highlight
    QPalette::Shadow,           // 21 3-D dark shadow
    QPalette::Midlight,         // 22 3-D light
    QPalette::ToolTipText,      // 23 info text
    QPalette::ToolTipBase,      // 24 info background
};

}  // namespace

QColor ResolveColor(TColor color) {
    const auto value = static_cast<quint32>(color);
    if ((value & 0xFF000000u) == 0xFF000000u) {
        const quint32 index = value & 0x00FFFFFFu;
        if (index >= kSystemRoles.size()) return {};
        return QGuiApplication::palette().color(QPalette::Active, kSystemRoles[index]);
    }
    return TFont::ColorToQColor(color);
}
