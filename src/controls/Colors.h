#pragma once

#include "kernel/Font.h"

#include <QColor>

// System colours carry 0xFF in the high byte and the index of a desktop colour in the low byte;
// they follow the platform's palette instead of naming a fixed RGB value.
constexpr TColor SystemColor(int index) { return static_cast<TColor>(0xFF000000u | static_cast<quint32>(index)); }

// The named colours of stored forms, 0x00BBGGRR.
constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;

constexpr TColor clWindow = SystemColor(5);
constexpr TColor clWindowText = SystemColor(8);
constexpr TColor clBtnFace = SystemColor(15);
// No colour at all: nothing is painted.
constexpr TColor clNone = 0x1FFFFFFF;
// Whatever the widget draws by itself.
constexpr TColor clDefault = 0x20000000;

// The colour to paint for `color`: RGB values as they are, system colours from the application
// palette; clNone, clDefault and unknown system indexes give an invalid QColor.
QColor ResolveColor(TColor color);
