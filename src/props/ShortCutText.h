#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// A short cut is 16 bits: the virtual key code in the low byte, 0x2000 Shift, 0x4000 Ctrl,
// 0x8000 Alt. Its text is the modifier names ("Shift+", "Ctrl+", "Alt+") and the key name.
using TShortCut = quint16;

constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;

// The text of a short cut; an empty text for 0 and for keys without a name.
QString ShortCutToText(TShortCut shortCut);
// The short cut of a text, letter case ignored; false when the text names none.
bool TextToShortCut(const QString& text, TShortCut& shortCut);
// The 108 short cuts value lists offer, in order.
const QStringList& OfferedShortCuts();
