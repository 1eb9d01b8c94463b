#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <array>

// Single-byte code pages used at the file boundaries whose formats fix them.
enum class TCodePage { Windows1251, Cp866 };

// Encodes text in a single-byte code page. A character the code page lacks raises
// EEncodingError naming the character and its position; nothing is dropped silently.
QByteArray EncodeSingleByte(const QString& text, TCodePage page = TCodePage::Windows1251);

// Same, but a character the code page lacks is written as a character reference "&#N;" (N decimal),
// so text bound for a log never loses it.
QByteArray EncodeSingleByteWithCharRefs(const QString& text, TCodePage page);

// Appends the text's bytes in the code page to `out` and answers -1; when the code page lacks a
// character, appends nothing and answers that character's index.
qsizetype AppendSingleByte(QStringView text, QByteArray& out, TCodePage page = TCodePage::Windows1251);

QString DecodeSingleByte(QByteArrayView bytes, TCodePage page = TCodePage::Windows1251);
// Decodes into `out`, which has room for bytes.size() characters.
void DecodeSingleByte(QByteArrayView bytes, QChar* out, TCodePage page = TCodePage::Windows1251);

// True when the character has a byte in the code page.
bool IsEncodable(QChar ch, TCodePage page = TCodePage::Windows1251);

// The byte of a character in the code page, or -1 when it has none.
int SingleByteOf(QChar ch, TCodePage page = TCodePage::Windows1251);

// The byte of every UTF-16 unit in the code page by its value; 0 where the code page has none
// (and for U+0000).
using TSingleByteTable = std::array<unsigned char, 0x10000>;
const TSingleByteTable& SingleByteTable(TCodePage page = TCodePage::Windows1251);

inline QByteArray ToWin1251(const QString& text) { return EncodeSingleByte(text); }
inline QString FromWin1251(const QByteArray& bytes) { return DecodeSingleByte(bytes); }
