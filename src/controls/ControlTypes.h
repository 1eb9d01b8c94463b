#pragma once

#include <QtGlobal>

class TTypeInfo;

// Where a control docks inside its parent's client area.
enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

enum TMouseButton { mbLeft, mbRight, mbMiddle };

// Keys and buttons held during an input event; bit i stands for the flag with ordinal i.
enum TShiftFlag { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = quint32;
constexpr TShiftState ShiftBit(TShiftFlag f) { return 1u << static_cast<int>(f); }

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TPosition {
    poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly,
    poScreenCenter, poDesktopCenter, poMainFormCenter, poOwnerFormCenter
};
// What happens to a form whose close went ahead.
enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
enum TAlignment { taLeftJustify, taRightJustify, taCenter };

// Raises EPropertyError when `value` is not an ordinal of the enumeration `type`; setters of
// enumerated properties call it, since the property machinery hands them any integer.
void CheckEnumValue(const TTypeInfo* type, qint64 value);

namespace Types {
const TTypeInfo* Align();
const TTypeInfo* FormBorderStyle();
const TTypeInfo* WindowState();
const TTypeInfo* Position();
const TTypeInfo* BevelCut();
const TTypeInfo* Alignment();
// Event types: handlers get the sender first, then the values named in the comment.
const TTypeInfo* MouseEvent();       // Button, Shift, X, Y
const TTypeInfo* MouseMoveEvent();   // Shift, X, Y
const TTypeInfo* KeyEvent();         // Key, Shift; a result of 0 consumes the key
const TTypeInfo* CloseQueryEvent();  // CanClose; a Boolean result decides
const TTypeInfo* CloseEvent();       // Action; an integer result replaces it
}  // namespace Types
