#pragma once

// Text tests for Prolog names, on the Windows-1251 bytes of the text.

#include <QString>

// True when the text is a plain lowercase atom: a lowercase Latin letter or a lowercase
// Cyrillic letter (bytes 0xE0..0xFF, а..я) first, then only such letters, digits and
// underscores. An uppercase letter anywhere, or a character Windows-1251 lacks, fails.
bool IsAtom(const QString& text);

// True when the text is enclosed in backquotes (a lone backquote counts) or is an atom.
bool IsAtomOrQuoted(const QString& text);
