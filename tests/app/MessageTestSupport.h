#pragma once

#include "controls/RichEdit.h"
#include "services/EventLog.h"

#include <QDateTime>
#include <QFile>
#include <QTextCursor>

#include <functional>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

// The event log on a fixed clock: the file opens at 09:15:02.000 on program tick `base`, and
// the date is written as "D", so every line reads "D hh:mm:ss:zzz ppp text".
inline void FixLogClock(TkvEventLog& log, const std::function<qint64()>& ticks) {
    log.CurrentDateTime = [] { return QDateTime(QDate(2024, 3, 1), QTime(9, 15, 2)); };
    log.FormatDate = [](const QDate&) { return QStringLiteral("D"); };
    log.TickCount = ticks;
}

// The lines of a closed log file.
inline QStringList LogFileLines(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return {QStringLiteral("<no log file>")};
    QStringList lines = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
    if (lines.last().isEmpty()) lines.removeLast();
    return lines;
}

inline QStringList PaneLines(const TkvRichEdit& pane) {
    QStringList lines;
    for (int i = 0; i < pane.LineCount(); ++i) lines << pane.Line(i);
    return lines;
}

// The colour the character at `position` is painted with.
inline QColor PaneColorAt(const TkvRichEdit& pane, int position) {
    QTextCursor cursor(pane.document());
    cursor.setPosition(position + 1);
    const QBrush brush = cursor.charFormat().foreground();
    return brush.style() == Qt::NoBrush ? pane.palette().color(QPalette::Text) : brush.color();
}
