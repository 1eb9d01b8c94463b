/*
 * Rewrites a text as one printable line, escaping the backslash, CR, LF, TAB and the other control
 * units. A unit that IsFileNameByte picks out is written as the byte it keeps, and every other
 * unit is copied as it stands.
 */
#include "kernel/TextEscape.h"

#include "kernel/FileNames.h"

namespace {

bool IsControl(char16_t ch) { return ch < 0x20 || (ch >= 0x7F && ch <= 0x9F); }

}  // namespace

QString EscapeControls(QStringView text) {
    QString escaped;
    escaped.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar qch = text[i];
        const char16_t ch = qch.unicode();
        switch (ch) {
            case u'\\': escaped += QLatin1String("\\\\"); break;
            case u'\r': escaped += QLatin1String("\\r"); break;
            case u'\n': escaped += QLatin1String("\\n"); break;
            case u'\t': escaped += QLatin1String("\\t"); break;
            default:
                // Control units become \x and two lowercase hex digits, e.g. ESC gives \x1b; a
                // file-name unit first loses 0xDC00, so U+DCE9 gives \xe9.
                if (IsControl(ch))
                    escaped += QStringLiteral("\\x%1").arg(static_cast<uint>(ch), 2, 16, QLatin1Char('0'));
                else if (IsFileNameByte(text, i))
                    escaped += QStringLiteral("\\x%1").arg(static_cast<uint>(ch - 0xDC00), 2, 16, QLatin1Char('0'));
                else
                    escaped += qch;
        }
    }
    return escaped;
}
