#pragma once

#include <QString>

// A text as one printable line: a backslash is written as \\, CR, LF and TAB as \r, \n and \t,
// and every other control character (below U+0020, U+007F and U+0080..U+009F) as \x and two
// lowercase hex digits, so that no text can move the terminal's cursor, start an escape
// sequence or split a TAB column.
QString EscapeControls(const QString& text);
