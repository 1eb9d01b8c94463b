/*
 * Converts TColor values to QColor, to text and back. Fixed colours unpack straight from their
 * 0x00BBGGRR bits, while system colours index kSystemRoles to pick a role from the application
 * palette at the time of the call, so they follow the platform's current palette. Text is matched
 * against the identifiers known to Types::Color() first, and otherwise read or written as
 * hexadecimal or decimal numbers.
 */
#include "kernel/Colors.h"

#include "kernel/Exceptions.h"
#include "kernel/TextEscape.h"
#include "kernel/TypeInfo.h"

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

// Built on the first call and shared afterwards; C++ runs the initialisation of a function-local
// static only once, even with concurrent first calls.
const TIdentMap& ColorIdents() {
    static const TIdentMap idents = {
        {QStringLiteral("clBlack"), clBlack},
        {QStringLiteral("clMaroon"), clMaroon},
        {QStringLiteral("clGreen"), clGreen},
        {QStringLiteral("clOlive"), clOlive},
        {QStringLiteral("clNavy"), clNavy},
        {QStringLiteral("clPurple"), clPurple},
        {QStringLiteral("clTeal"), clTeal},
        {QStringLiteral("clGray"), clGray},
        {QStringLiteral("clSilver"), clSilver},
        {QStringLiteral("clRed"), clRed},
        {QStringLiteral("clLime"), clLime},
        {QStringLiteral("clYellow"), clYellow},
        {QStringLiteral("clBlue"), clBlue},
        {QStringLiteral("clFuchsia"), clFuchsia},
        {QStringLiteral("clAqua"), clAqua},
        {QStringLiteral("clWhite"), clWhite},
        {QStringLiteral("clMoneyGreen"), clMoneyGreen},
        {QStringLiteral("clSkyBlue"), clSkyBlue},
        {QStringLiteral("clCream"), clCream},
        {QStringLiteral("clMedGray"), clMedGray},
        {QStringLiteral("clActiveBorder"), clActiveBorder},
        {QStringLiteral("clActiveCaption"), clActiveCaption},
        {QStringLiteral("clAppWorkSpace"), clAppWorkSpace},
        {QStringLiteral("clBackground"), clBackground},
        {QStringLiteral("clBtnFace"), clBtnFace},
        {QStringLiteral("clBtnHighlight"), clBtnHighlight},
        {QStringLiteral("clBtnShadow"), clBtnShadow},
        {QStringLiteral("clBtnText"), clBtnText},
        {QStringLiteral("clCaptionText"), clCaptionText},
        {QStringLiteral("clDefault"), clDefault},
        {QStringLiteral("clGradientActiveCaption"), clGradientActiveCaption},
        {QStringLiteral("clGradientInactiveCaption"), clGradientInactiveCaption},
        {QStringLiteral("clGrayText"), clGrayText},
        {QStringLiteral("clHighlight"), clHighlight},
        {QStringLiteral("clHighlightText"), clHighlightText},
        {QStringLiteral("clHotLight"), clHotLight},
        {QStringLiteral("clInactiveBorder"), clInactiveBorder},
        {QStringLiteral("clInactiveCaption"), clInactiveCaption},
        {QStringLiteral("clInactiveCaptionText"), clInactiveCaptionText},
        {QStringLiteral("clInfoBk"), clInfoBk},
        {QStringLiteral("clInfoText"), clInfoText},
        {QStringLiteral("clMenu"), clMenu},
        {QStringLiteral("clMenuBar"), clMenuBar},
        {QStringLiteral("clMenuHighlight"), clMenuHighlight},
        {QStringLiteral("clMenuText"), clMenuText},
        {QStringLiteral("clNone"), clNone},
        {QStringLiteral("clScrollBar"), clScrollBar},
        {QStringLiteral("cl3DDkShadow"), cl3DDkShadow},
        {QStringLiteral("cl3DLight"), cl3DLight},
        {QStringLiteral("clWindow"), clWindow},
        {QStringLiteral("clWindowFrame"), clWindowFrame},
        {QStringLiteral("clWindowText"), clWindowText},
    };
    return idents;
}

QColor ColorToQColor(TColor color) {
    const auto value = static_cast<quint32>(color);
    // Any non-zero high byte marks a system or special colour, which has no RGB of its own; e.g.
    // clSkyBlue 0xF0CAA6 passes and gives red 0xA6, green 0xCA, blue 0xF0.
    if (value & 0xFF000000u) return {};
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

QColor ResolveColor(TColor color) {
    const auto value = static_cast<quint32>(color);
    // Only a high byte of exactly 0xFF selects the palette; clNone (0x1FFFFFFF) and clDefault
    // (0x20000000) fall through to ColorToQColor, which returns an invalid QColor for them.
    if ((value & 0xFF000000u) == 0xFF000000u) {
        const quint32 index = value & 0x00FFFFFFu;
        // The table covers indexes 0 to 24, so clHotLight (26) and the later desktop colours
        // resolve to an invalid QColor.
        if (index >= kSystemRoles.size()) return {};
        // The Active group is read whatever the state of the window being painted.
        return QGuiApplication::palette().color(QPalette::Active, kSystemRoles[index]);
    }
    return ColorToQColor(color);
}

QString ColorToText(TColor color) {
    QString ident;
    if (IntToIdent(Types::Color(), color, ident)) return ident;
    // The value is printed as unsigned, so a system colour without a name keeps its high byte:
    // SystemColor(25) gives $FF000019.
    return QStringLiteral("$%1").arg(static_cast<quint32>(color), 8, 16, QLatin1Char('0')).toUpper();
}

TColor ColorFromText(const QString& text) {
    const QString trimmed = text.trimmed();
    qint32 named = 0;
    // Identifiers are tried before numbers, on the text with surrounding whitespace removed.
    if (IdentToInt(Types::Color(), trimmed, named)) return named;
    bool ok = false;
    // The 64-bit parse lets both the signed and the unsigned reading of the 32 bits through:
    // -16777201 and 4278190095 are both 0xFF00000F, which is clBtnFace.
    const qint64 value = trimmed.startsWith(QLatin1Char('$')) ? trimmed.mid(1).toLongLong(&ok, 16)
                                                              : trimmed.toLongLong(&ok, 10);
    // Values needing more than 32 bits, such as $100000000, are refused; the message quotes the
    // untrimmed text with control characters escaped.
    if (!ok || value < INT32_MIN || value > UINT32_MAX)
        throw EConvertError(QStringLiteral("'%1' is not a valid colour").arg(EscapeControls(text)));
    return static_cast<TColor>(static_cast<quint32>(value));
}

TColor ColorFromQColor(const QColor& color) {
    // Alpha is dropped and the high byte stays zero, so the result is always a fixed colour:
    // QColor(255, 128, 0) gives 0x0080FF.
    return static_cast<TColor>(static_cast<quint32>(color.red()) | (static_cast<quint32>(color.green()) << 8) |
                               (static_cast<quint32>(color.blue()) << 16));
}
