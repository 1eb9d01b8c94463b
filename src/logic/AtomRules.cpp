/*
 * Tests Prolog atom spelling by mapping each character to its Windows-1251 byte and checking byte
 * ranges.
 */
#include "logic/AtomRules.h"

#include "kernel/Encoding.h"

namespace {

bool IsLowerLetterByte(int b) { return (b >= 'a' && b <= 'z') || (b >= 0xE0 && b <= 0xFF); }

bool IsAtomByte(int b) { return IsLowerLetterByte(b) || (b >= '0' && b <= '9') || b == '_'; }

}  // namespace

bool IsAtom(const QString& text) {
    if (text.isEmpty()) return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int b = SingleByteOf(text.at(i), TCodePage::Windows1251);
        // A negative byte means Windows-1251 has no byte for the character.
        if (b < 0) return false;
        if (i == 0 ? !IsLowerLetterByte(b) : !IsAtomByte(b)) return false;
    }
    return true;
}

bool IsAtomOrQuoted(const QString& text) {
    if (text.isEmpty()) return false;
    const QChar backquote(u'`');
    // A lone backquote is both the first and the last character, so it passes.
    if (text.front() == backquote && text.back() == backquote) return true;
    return IsAtom(text);
}
