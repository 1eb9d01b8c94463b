#pragma once

#include <QCursor>
#include <QtGlobal>

#include <optional>

// Cursor numbers: 0 is the default cursor of the control, negative numbers the standard shapes,
// positive numbers cursors that the application registers (RegisterCursor).
using TCursor = qint16;

constexpr TCursor crDefault = 0;
constexpr TCursor crNone = -1;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crSize = -5;
constexpr TCursor crSizeNESW = -6;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeNWSE = -8;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crUpArrow = -10;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crDrag = -12;
constexpr TCursor crNoDrop = -13;
constexpr TCursor crHSplit = -14;
constexpr TCursor crVSplit = -15;
constexpr TCursor crMultiDrag = -16;
constexpr TCursor crSQLWait = -17;
constexpr TCursor crNo = -18;
constexpr TCursor crAppStart = -19;
constexpr TCursor crHelp = -20;
constexpr TCursor crHandPoint = -21;
constexpr TCursor crSizeAll = -22;

// Makes `cursor` available under the positive number `id` (replacing an earlier one).
void RegisterCursor(TCursor id, const QCursor& cursor);
// The Qt cursor for a cursor number; nothing for crDefault and for unregistered numbers, which
// leave the widget's own cursor.
std::optional<QCursor> QtCursor(TCursor cursor);
