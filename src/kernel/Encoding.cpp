/*
 * Converts text to and from two single-byte code pages. Decoding looks up bytes 0x80..0xFF in a
 * 128-entry table per page. Encoding uses a 65536-entry reverse table, built once per page from
 * the same data, so each UTF-16 unit finds its byte in one lookup. AppendSingleByte does the bulk
 * copying and stops at the first unit without a byte. EncodeWith loops over it and hands each such
 * unit to a handler that either throws or writes a character reference.
 */
#include "kernel/Encoding.h"

#include "kernel/Exceptions.h"

#include <algorithm>
#include <array>
#include <memory>

namespace {

// Code points of bytes 0x80..0xFF; U+FFFD marks a byte with no character.
constexpr std::array<char16_t, 128> kWin1251High = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// Same layout as the table above, for the other code page.
constexpr std::array<char16_t, 128> kCp866High = {
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
    0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0,
};

// Any page other than Windows1251 takes the CP866 table.
const std::array<char16_t, 128>& HighTable(TCodePage page) {
    return page == TCodePage::Windows1251 ? kWin1251High : kCp866High;
}

}  // namespace

// Each reverse table is built once, on first use. Units below 0x80 map to themselves and every
// other unit starts at 0, meaning no byte. Each high table entry then records its byte; U+FFFD
// entries are skipped, so that character gets no byte.
const TSingleByteTable& SingleByteTable(TCodePage page) {
    static const auto build = [](const std::array<char16_t, 128>& high) {
        auto table = std::make_unique<TSingleByteTable>();
        for (int i = 0; i < 0x80; ++i) (*table)[i] = static_cast<unsigned char>(i);
        std::fill(table->begin() + 0x80, table->end(), 0);
        for (int i = 0; i < 128; ++i)
            if (high[i] != 0xFFFD) (*table)[high[i]] = static_cast<unsigned char>(0x80 + i);
        return table;
    };
    static const auto win = build(kWin1251High);
    static const auto dos = build(kCp866High);
    return page == TCodePage::Windows1251 ? *win : *dos;
}

namespace {

QString PageName(TCodePage page) {
    return page == TCodePage::Windows1251 ? QStringLiteral("Windows-1251") : QStringLiteral("CP866");
}

}  // namespace

// ASCII answers directly, so U+0000 answers 0 rather than being taken for "no byte".
int SingleByteOf(QChar ch, TCodePage page) {
    const char16_t u = ch.unicode();
    if (u < 0x80) return u;
    const unsigned char b = SingleByteTable(page)[u];
    return b ? b : -1;
}

// Grows `out` first and writes straight into its buffer. On a unit with no byte it truncates back
// to `start`, so `out` is unchanged: five units with the fourth unmapped answer 3 and append
// nothing. U+0000 passes because of the `u != 0` test.
qsizetype AppendSingleByte(QStringView text, QByteArray& out, TCodePage page) {
    const TSingleByteTable& bytes = SingleByteTable(page);
    const qsizetype start = out.size();
    out.resize(start + text.size());
    char* dst = out.data() + start;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        const unsigned char b = bytes[u];
        if (b == 0 && u != 0) {
            out.truncate(start);
            return i;
        }
        dst[i] = static_cast<char>(b);
    }
    return -1;
}

bool IsEncodable(QChar ch, TCodePage page) { return SingleByteOf(ch, page) >= 0; }

namespace {

// Encodes `text`, handing each character the code page lacks to `onMissing` (text, position, out),
// which answers how many extra UTF-16 units it consumed.
template <class OnMissing>
QByteArray EncodeWith(const QString& text, TCodePage page, OnMissing onMissing) {
    QByteArray out;
    out.reserve(text.size());
    // Each round first tries the whole rest. The failed call appended nothing, so the prefix
    // before the missing unit is appended again, and that call cannot fail. Example: "ab", an
    // unmapped X, then "c". The first call answers 2 and "ab" is appended. The handler runs at 2
    // and `from` becomes 3. The next round appends "c" and answers -1.
    for (qsizetype from = 0; from < text.size();) {
        const QStringView rest = QStringView(text).sliced(from);
        const qsizetype missing = AppendSingleByte(rest, out, page);
        if (missing < 0) break;
        AppendSingleByte(rest.first(missing), out, page);
        from += missing;
        from += onMissing(text, from, out) + 1;
    }
    return out;
}

}  // namespace

QByteArray EncodeSingleByte(const QString& text, TCodePage page) {
    // The handler always throws; its return type only satisfies EncodeWith. Positions are reported
    // from 1, and codes as four hex digits.
    return EncodeWith(text, page, [page](const QString& t, qsizetype i, QByteArray&) -> qsizetype {
        throw EEncodingError(QStringLiteral("Character U+%1 at position %2 has no %3 code")
                                 .arg(t[i].unicode(), 4, 16, QLatin1Char('0'))
                                 .arg(i + 1)
                                 .arg(PageName(page)));
    });
}

QByteArray EncodeSingleByteWithCharRefs(const QString& text, TCodePage page) {
    return EncodeWith(text, page, [](const QString& t, qsizetype i, QByteArray& out) -> qsizetype {
        // A surrogate pair becomes one reference to the full code point and answers 1 so the low
        // half is skipped: U+1F600 gives "&#128512;". A lone surrogate is written as its own unit
        // value.
        const bool pair = t[i].isHighSurrogate() && i + 1 < t.size() && t[i + 1].isLowSurrogate();
        const char32_t code = pair ? QChar::surrogateToUcs4(t[i], t[i + 1]) : t[i].unicode();
        out += "&#" + QByteArray::number(static_cast<quint32>(code)) + ';';
        return pair ? 1 : 0;
    });
}

QString DecodeSingleByte(QByteArrayView bytes, TCodePage page) {
    QString out(bytes.size(), Qt::Uninitialized);
    DecodeSingleByte(bytes, out.data(), page);
    return out;
}

// No byte fails: bytes without a character come out as U+FFFD from the table. The caller must
// supply the room; nothing is checked.
void DecodeSingleByte(QByteArrayView bytes, QChar* out, TCodePage page) {
    const auto& high = HighTable(page);
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *out++ = QChar(b < 0x80 ? char16_t(b) : high[b - 0x80]);
    }
}
