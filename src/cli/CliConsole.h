#pragma once

// The console of the logic commands: each line goes to the output once no later text can change
// it, so that a program's output is seen as it comes and is never held whole in memory.

#include "logic/LSIConsoleBuffer.h"

#include <QTextStream>

class TCliConsole : public TLSIConsole {
public:
    // `color`: each line in its console colour (ANSI escapes).
    TCliConsole(QTextStream& out, bool color);

    void WriteLine(const QString& text, TColor color) override;
    void WriteOutput(const QString& text) override;
    void WriteOutputChar(QChar ch) override;
    void ArmFirstOutput() override { lines_.ArmFirstOutput(); }
    bool HasHistoryItem(const QString& goal) const override { return lines_.HasHistoryItem(goal); }
    void InsertHistoryItem(const QString& goal) override { lines_.InsertHistoryItem(goal); }

    // Prints the line still being written too: a step of the command has ended.
    void PrintAll();

private:
    void Print(const std::vector<TLSIConsoleLine>& lines);
    void PrintFinished();

    TLSIConsoleBuffer lines_;
    QTextStream& out_;
    bool color_;
};
