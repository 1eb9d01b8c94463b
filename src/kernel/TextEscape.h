#pragma once

#include <QString>
#include <QStringView>

// A text as one printable line: a backslash is written as \\, CR, LF and TAB as \r, \n and \t,
// and every other control character (below U+0020, U+007F and U+0080..U+009F) as \x and two
// lowercase hex digits, so that no text can move the terminal's cursor, start an escape
// sequence or split a TAB column. A byte of a file name that is not UTF-8 (kept as U+DC80..
// U+DCFF, see FileNames.h) is written as \x and its two hex digits too. Messages that quote a
// file's content or a file name escape it with this, whichever channel shows them.
QString EscapeControls(QStringView text);
