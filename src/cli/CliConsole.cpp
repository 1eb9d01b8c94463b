/*
 * Sends the logic console's text to the output stream line by line: each write goes into the line
 * buffer, then every line the buffer reports as finished is printed and flushed at once. PrintAll
 * also takes the line still open, so a step's last partial line shows when the step ends.
 */
#include "cli/CliConsole.h"

#include "cli/CliEscape.h"
#include "kernel/Colors.h"

TCliConsole::TCliConsole(QTextStream& out, bool color) : out_(out), color_(color) {}

void TCliConsole::WriteLine(const QString& text, TColor color) {
    lines_.WriteLine(text, color);
    PrintFinished();
}

void TCliConsole::WriteOutput(const QString& text) {
    lines_.WriteOutput(text);
    PrintFinished();
}

void TCliConsole::WriteOutputChar(QChar ch) {
    lines_.WriteOutputChar(ch);
    PrintFinished();
}

void TCliConsole::PrintAll() { Print(lines_.TakeLines(true)); }

void TCliConsole::PrintFinished() { Print(lines_.TakeLines(false)); }

// Flushed at once: a goal may run long after the line it printed.
void TCliConsole::Print(const std::vector<TLSIConsoleLine>& lines) {
    // An empty batch returns before the flush, so a write that finishes no line prints nothing.
    if (lines.empty()) return;
    for (const TLSIConsoleLine& line : lines) {
        if (color_) {
            const QColor rgb = ColorToQColor(line.color);
            // A 24-bit foreground escape, e.g. red 255,0,0 gives ESC[38;2;255;0;0m; the reset
            // after the text keeps the colour off the next line.
            out_ << QStringLiteral("\x1b[38;2;%1;%2;%3m").arg(rgb.red()).arg(rgb.green()).arg(rgb.blue())
                 << EscapeControls(line.text) << "\x1b[0m\n";
        } else
            out_ << EscapeControls(line.text) << '\n';
    }
    out_.flush();
}
