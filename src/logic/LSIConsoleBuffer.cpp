/*
 * Lines from WriteLine and characters of program output share lines_. lineEnded_ decides whether
 * the next character starts a new light-blue line. taken_ lets Empty remember lines that TakeLines
 * already removed.
 */
#include "logic/LSIConsoleBuffer.h"

void TLSIConsoleBuffer::WriteLine(const QString& text, TColor color) {
    lines_.push_back({text, color});
    // The new line stays open, so program output without ArmFirstOutput is appended to it.
    lineEnded_ = false;
    lastWasCR_ = false;
}

void TLSIConsoleBuffer::WriteOutput(const QString& text) {
    if (text.isEmpty()) return;
    if (firstOutput_) {
        firstOutput_ = false;
        lineEnded_ = !Empty();
    }
    for (const QChar ch : text) AppendOutput(ch);
}

void TLSIConsoleBuffer::WriteOutputChar(QChar ch) { WriteOutput(QString(ch)); }

void TLSIConsoleBuffer::AppendOutput(QChar ch) {
    // CR followed by LF counts once: "a\r\nb" gives the lines "a" and "b".
    const bool crLf = lastWasCR_ && ch == u'\n';
    lastWasCR_ = ch == u'\r';
    if (crLf) return;
    if (ch == u'\r' || ch == u'\n') {
        if (Empty()) lines_.push_back({QString(), kLSILightBlue});
        lineEnded_ = true;
        return;
    }
    if (lines_.empty() || lineEnded_) {
        lines_.push_back({QString(), kLSILightBlue});
        lineEnded_ = false;
    }
    lines_.back().text += ch;
}

QStringList TLSIConsoleBuffer::Texts() const {
    QStringList texts;
    for (const TLSIConsoleLine& line : lines_) texts << line.text;
    return texts;
}

std::vector<TLSIConsoleLine> TLSIConsoleBuffer::TakeLines(bool all) {
    // An open last line stays behind: with three lines two are taken, and with none qMax keeps the
    // count at 0.
    const size_t count = all || lineEnded_ ? lines_.size() : qMax<size_t>(lines_.size(), 1) - 1;
    std::vector<TLSIConsoleLine> taken(std::make_move_iterator(lines_.begin()),
                                       std::make_move_iterator(lines_.begin() + static_cast<std::ptrdiff_t>(count)));
    lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(count));
    taken_ = taken_ || count > 0;
    return taken;
}
