#pragma once

// Where the logic server interface writes: the console lines, the text Prolog programs print
// and the history of the query box.

#include "kernel/Colors.h"

#include <QString>

// Console colours.
constexpr TColor kLSIOrange = 0x000080FF;     // errors, "busy"
constexpr TColor kLSILime = clLime;           // goals and solutions
constexpr TColor kLSIYellow = clYellow;       // "yes" and "no"
constexpr TColor kLSILightBlue = 0x00FFC4C4;  // what the Prolog program prints

class TLSIConsole {
public:
    virtual ~TLSIConsole() = default;

    // Adds the text as a new line at the end of the console, in the colour.
    virtual void WriteLine(const QString& text, TColor color) = 0;
    // Text the Prolog program wrote (the engine's string and character callbacks).
    virtual void WriteOutput(const QString& text) = 0;
    virtual void WriteOutputChar(QChar ch) = 0;
    // A goal starts: the first text it prints goes on a fresh line.
    virtual void ArmFirstOutput() = 0;

    virtual bool HasHistoryItem(const QString& goal) const = 0;
    // Puts the goal first in the query history.
    virtual void InsertHistoryItem(const QString& goal) = 0;
};
