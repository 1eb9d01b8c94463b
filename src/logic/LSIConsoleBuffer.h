#pragma once

// A console kept as lines of text with their colours, for runs without a window.

#include "logic/LSIConsole.h"

#include <QStringList>

#include <vector>

struct TLSIConsoleLine {
    QString text;
    TColor color = kLSILime;
};

// Program output is appended to the last line; a line break in it ends that line, and the
// first output of a goal begins a new one. A line break at the very end opens no empty line:
// the next text, whoever writes it, starts the next line.
class TLSIConsoleBuffer : public TLSIConsole {
public:
    void WriteLine(const QString& text, TColor color) override;
    void WriteOutput(const QString& text) override;
    void WriteOutputChar(QChar ch) override;
    void ArmFirstOutput() override { firstOutput_ = true; }
    bool HasHistoryItem(const QString& goal) const override { return history_.contains(goal); }
    void InsertHistoryItem(const QString& goal) override { history_.prepend(goal); }

    const std::vector<TLSIConsoleLine>& Lines() const { return lines_; }
    // The texts of the lines alone.
    QStringList Texts() const;
    // Newest first.
    const QStringList& History() const { return history_; }
    // Takes out the lines that no later text changes, oldest first: every line but the last, and
    // the last too once a line break ended it; with `all`, the last line in any case. A console
    // that prints lines as they come keeps at most the one still being written.
    std::vector<TLSIConsoleLine> TakeLines(bool all);

private:
    void AppendOutput(QChar ch);
    // No line was ever written, taken or not.
    bool Empty() const { return lines_.empty() && !taken_; }

    std::vector<TLSIConsoleLine> lines_;
    QStringList history_;
    bool taken_ = false;      // lines were taken out
    bool firstOutput_ = false;
    bool lineEnded_ = false;  // the last line was closed by a line break
    bool lastWasCR_ = false;  // a CR LF pair is one line break
};
