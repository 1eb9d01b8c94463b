#include "logic/LSIConsoleBuffer.h"

void TLSIConsoleBuffer::WriteLine(const QString& text, TColor color) {
    lines_.push_back({text, color});
    lineEnded_ = false;
    lastWasCR_ = false;
}

void TLSIConsoleBuffer::WriteOutput(const QString& text) {
    if (text.isEmpty()) return;
    if (firstOutput_) {
        firstOutput_ = false;
        lineEnded_ = !lines_.empty();
    }
    for (const QChar ch : text) AppendOutput(ch);
}

void TLSIConsoleBuffer::WriteOutputChar(QChar ch) { WriteOutput(QString(ch)); }

void TLSIConsoleBuffer::AppendOutput(QChar ch) {
    const bool crLf = lastWasCR_ && ch == u'\n';
    lastWasCR_ = ch == u'\r';
    if (crLf) return;
    if (ch == u'\r' || ch == u'\n') {
        if (lines_.empty()) lines_.push_back({QString(), kLSILightBlue});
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
