#pragma once

#include "kernel/IntegerIdents.h"

#include <QColor>
#include <QtGlobal>

// Colour value laid out 0x00BBGGRR (red in the low byte). System colours carry 0xFF in the high
// byte and the index of a desktop colour in the low byte; they follow the platform's palette
// instead of naming a fixed RGB value. A non-zero high byte marks a system or special colour.
using TColor = qint32;

constexpr TColor SystemColor(int index) { return static_cast<TColor>(0xFF000000u | static_cast<quint32>(index)); }

// The twenty fixed colours.
constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clMoneyGreen = 0xC0DCC0;
constexpr TColor clSkyBlue = 0xF0CAA6;
constexpr TColor clCream = 0xF0FBFF;
constexpr TColor clMedGray = 0xA4A0A0;

// The desktop colours, by their index.
constexpr TColor clScrollBar = SystemColor(0);
constexpr TColor clBackground = SystemColor(1);
constexpr TColor clActiveCaption = SystemColor(2);
constexpr TColor clInactiveCaption = SystemColor(3);
constexpr TColor clMenu = SystemColor(4);
constexpr TColor clWindow = SystemColor(5);
constexpr TColor clWindowFrame = SystemColor(6);
constexpr TColor clMenuText = SystemColor(7);
constexpr TColor clWindowText = SystemColor(8);
constexpr TColor clCaptionText = SystemColor(9);
constexpr TColor clActiveBorder = SystemColor(10);
constexpr TColor clInactiveBorder = SystemColor(11);
constexpr TColor clAppWorkSpace = SystemColor(12);
constexpr TColor clHighlight = SystemColor(13);
constexpr TColor clHighlightText = SystemColor(14);
constexpr TColor clBtnFace = SystemColor(15);
constexpr TColor clBtnShadow = SystemColor(16);
constexpr TColor clGrayText = SystemColor(17);
constexpr TColor clBtnText = SystemColor(18);
constexpr TColor clInactiveCaptionText = SystemColor(19);
constexpr TColor clBtnHighlight = SystemColor(20);
constexpr TColor cl3DDkShadow = SystemColor(21);
constexpr TColor cl3DLight = SystemColor(22);
constexpr TColor clInfoText = SystemColor(23);
constexpr TColor clInfoBk = SystemColor(24);
constexpr TColor clHotLight = SystemColor(26);
constexpr TColor clGradientActiveCaption = SystemColor(27);
constexpr TColor clGradientInactiveCaption = SystemColor(28);
constexpr TColor clMenuHighlight = SystemColor(29);
constexpr TColor clMenuBar = SystemColor(30);

// No colour at all: nothing is painted.
constexpr TColor clNone = 0x1FFFFFFF;
// Whatever the widget draws by itself.
constexpr TColor clDefault = 0x20000000;

// The colour identifiers in the order lists show them: the fixed colours, then the special and
// system colours by name.
const TIdentMap& ColorIdents();

// The RGB value of a fixed colour; an invalid QColor for system and special colours.
QColor ColorToQColor(TColor color);
// The colour to paint for `color`: fixed colours as they are, system colours from the application
// palette; clNone, clDefault and unknown system indexes give an invalid QColor.
QColor ResolveColor(TColor color);

// The colour's identifier (clBtnFace), or "$" and eight hexadecimal digits for a colour without one.
QString ColorToText(TColor color);
// An identifier, a decimal number or "$" and hexadecimal digits; anything else raises EConvertError.
TColor ColorFromText(const QString& text);
// The fixed colour of an RGB value.
TColor ColorFromQColor(const QColor& color);
