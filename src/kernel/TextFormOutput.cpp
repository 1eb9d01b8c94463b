/*
 * Builds the component text form in one QString as the caller announces objects, properties and
 * values in order. nesting_ sets the indentation of each new line at two spaces per level. levels_
 * records whether the innermost open construct is a property block, a list or a collection, and
 * every value goes through Value, whose BeforeValue and AfterValue consult that stack. Each End
 * call pops what its Begin pushed, so the calls must pair up.
 */
#include "kernel/TextFormOutput.h"

#include "kernel/Filer.h"

#include <QVarLengthArray>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// A string longer than this starts on its own line, and each of its lines holds at most this many
// characters, a #code counting as one.
constexpr int kLineLength = 64;      // characters of a string value per line
constexpr int kBytesPerLine = 32;    // bytes of binary data per line
constexpr QLatin1StringView kLineBreak("\r\n");

// Exponents as "E20" / "E-5", the way the parser and older files expect them.
QString NormalizeExponent(const QString& number) {
    // to_chars writes a lowercase e with a sign and a zero-padded exponent, e.g. "1.5e-07" becomes
    // "1.5E-7" and "1e+20" becomes "1E20"; at least one exponent digit always stays.
    const qsizetype e = number.indexOf(QLatin1Char('e'));
    if (e < 0) return number;
    QString exponent = number.mid(e + 1);
    bool negative = false;
    if (exponent.startsWith(QLatin1Char('+')) || exponent.startsWith(QLatin1Char('-'))) {
        negative = exponent[0] == QLatin1Char('-');
        exponent.remove(0, 1);
    }
    while (exponent.size() > 1 && exponent[0] == QLatin1Char('0')) exponent.remove(0, 1);
    return number.left(e) + QLatin1Char('E') + (negative ? QStringLiteral("-") : QString()) + exponent;
}

// General format with up to 15 significant digits.
QString FormatGeneral(double value) {
    char buf[64];
    // Like %.15g, this keeps at most 15 significant digits and drops trailing zeros.
    const auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    return NormalizeExponent(QString::fromLatin1(buf, result.ptr - buf));
}

// Rounded to 16 significant digits and written with exactly 18 digits after the point. Values
// whose 16 digits do not fit that layout (below 0.001 or from 1E16 up) are written in
// scientific notation with the same 16 digits, so that no digit is lost.
void AppendExtended(QString& out, long double value) {
    // Whole numbers of up to 16 digits, the usual case, need no rounding.
    if (std::fabs(value) < 1e16L && value == std::trunc(value)) {
        // Example: 42.0 becomes "42." and 18 zeros; signbit keeps the minus of -0.0.
        char text[48];
        char* t = text;
        if (std::signbit(value)) *t++ = '-';
        t = std::to_chars(t, text + 24, static_cast<qint64>(std::fabs(value))).ptr;
        *t++ = '.';
        t = std::fill_n(t, 18, '0');
        out += QLatin1StringView(text, t - text);
        return;
    }
    char sci[64];  // [-]d.ddddddddddddddde[+-]XX
    // Scientific form with precision 15 gives 16 significant digits, one before the point.
    const char* const sciEnd = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific, 15).ptr;
    const bool negative = sci[0] == '-';
    const char* const e = std::find(static_cast<const char*>(sci), sciEnd, 'e');
    char digits[16];
    int count = 0;
    for (const char* p = sci + (negative ? 1 : 0); p < e && count < 16; ++p)
        if (*p != '.') digits[count++] = *p;
    int exponent = 0;
    // from_chars takes no leading '+', so it is stepped over; "e-05" parses as -5.
    std::from_chars(e + (e[1] == '+' ? 2 : 1), sciEnd, exponent);

    char text[64];
    char* t = text;
    if (negative) *t++ = '-';
    // Example: 1.5E20 has exponent 20 and is written "1.500000000000000E20", all 16 digits kept.
    if (exponent < -3 || exponent > 15) {
        *t++ = digits[0];
        *t++ = '.';
        t = std::copy(digits + 1, digits + count, t);
        *t++ = 'E';
        t = std::to_chars(t, text + sizeof text, exponent).ptr;
    } else {
        // Trace for 0.5: exponent -1, no integer digits, "0.", no zeros, then 5000000000000000
        // padded with two zeros to 18 places.
        const int integerDigits = exponent >= 0 ? exponent + 1 : 0;
        if (exponent >= 0)
            t = std::copy(digits, digits + integerDigits, t);
        else
            *t++ = '0';
        *t++ = '.';
        char* const fraction = t;
        // At exponent -3, the deepest kept here, two zeros and 16 digits fill the 18 places
        // exactly.
        if (exponent < 0) t = std::fill_n(t, -exponent - 1, '0');
        t = std::copy(digits + integerDigits, digits + count, t);
        if (t - fraction < 18) t = std::fill_n(t, 18 - (t - fraction), '0');
    }
    out += QLatin1StringView(text, t - text);
}

// One character of a string value: its code, and the letter that stands for it when it may
// stand inside quotes.
struct TStrChar {
    char32_t code;
    // Meaningful only when quoted is set.
    QChar literal;
    bool quoted;
};

// A pair of surrogates is one character; a lone surrogate stays as its own code.
std::vector<char32_t> CodePoints(QStringView text) {
    std::vector<char32_t> codes;
    codes.reserve(static_cast<size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Only a high surrogate followed by a low one merges, e.g. U+D83D U+DE00 into U+1F600.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            codes.push_back(QChar::surrogateToUcs4(text[i], text[i + 1]));
            ++i;
        } else {
            codes.push_back(text[i].unicode());
        }
    }
    return codes;
}

}  // namespace

TTextFormOutput::TTextFormOutput(const TTextFormOptions& options, qsizetype expectedSize) : options_(options) {
    out_.reserve(expectedSize);
}

// Moves the text out rather than copying it, so call it once layout is complete.
QString TTextFormOutput::Take() { return std::move(out_); }

void TTextFormOutput::Indent() { out_.resize(out_.size() + nesting_ * 2, QLatin1Char(' ')); }

void TTextFormOutput::NewLine() {
    out_ += kLineBreak;
    Indent();
}

void TTextFormOutput::BeforeValue() {
    // Inside a list each element begins on a fresh indented line; after "Name = " the value stays
    // on that line.
    if (!levels_.empty() && levels_.back() == TLevel::List) NewLine();
}

void TTextFormOutput::AfterValue() {
    if (!levels_.empty() && levels_.back() == TLevel::Properties) out_ += kLineBreak;
}

void TTextFormOutput::Number(qint64 value) {
    char buf[24];
    const auto result = std::to_chars(buf, buf + sizeof buf, value);
    out_ += QLatin1StringView(buf, result.ptr - buf);
}

void TTextFormOutput::BeginObject(quint8 flags, qint32 position, QStringView className, QStringView name) {
    Indent();
    // ffInherited wins when both bits are set.
    if (flags & ffInherited)
        out_ += QLatin1StringView("inherited ");
    else if (flags & ffInline)
        out_ += QLatin1StringView("inline ");
    else
        out_ += QLatin1StringView("object ");
    // An unnamed object is written as just "object TItem" rather than "object First: TItem".
    if (!name.isEmpty()) {
        out_ += name;
        out_ += QLatin1StringView(": ");
    }
    out_ += className;
    if (flags & ffChildPos) Position(position);
    OpenProperties();
}

void TTextFormOutput::EndObject() {
    CloseProperties();
    // CloseProperties leaves the "end" line open, so it is ended here.
    out_ += kLineBreak;
}

void TTextFormOutput::Position(qint32 value) {
    out_ += QLatin1StringView(" [");
    Number(value);
    out_ += QLatin1Char(']');
}

void TTextFormOutput::OpenProperties() {
    out_ += kLineBreak;
    ++nesting_;
    levels_.push_back(TLevel::Properties);
}

void TTextFormOutput::CloseProperties() {
    levels_.pop_back();
    // Lowering nesting_ before Indent aligns "end" with the header it closes.
    --nesting_;
    Indent();
    out_ += QLatin1StringView("end");
}

void TTextFormOutput::BeginProperty(QStringView name) {
    Indent();
    out_ += name;
    out_ += QLatin1StringView(" = ");
}

void TTextFormOutput::Integer(qint64 value) {
    Value([&] { Number(value); });
}

void TTextFormOutput::Extended(long double value) {
    Value([&] { AppendExtended(out_, value); });
}

void TTextFormOutput::Single(float value) { General(value, 's'); }

void TTextFormOutput::Currency(qint64 scaled) {
    Value([&] {
        // The scaled integer is written as it stands, e.g. 12345 gives "12345c"; the reader turns
        // a whole number with c back into the same value.
        Number(scaled);
        out_ += QLatin1Char('c');
    });
}

void TTextFormOutput::Date(double value) { General(value, 'd'); }

void TTextFormOutput::General(double value, char suffix) {
    Value([&] {
        out_ += FormatGeneral(value);
        out_ += QLatin1Char(suffix);
    });
}

// 8-bit strings: characters from 32 up stand literally as their Windows-1251 letters, except
// the apostrophe; the others as their codes, which are their bytes.
void TTextFormOutput::NarrowString(QStringView text) {
    Value([&] {
        String(text.size(), [&](qsizetype i) {
            const char16_t u = text[i].unicode();
            // The apostrophe (39) and units below 32 become #codes, e.g. a tab #9; every other
            // unit stands in quotes.
            return TStrChar{u, text[i], u >= 32 && u != 39};
        });
    });
}

// 16-bit strings: ASCII from 32 up and the Cyrillic letters U+0410..U+044F stand literally,
// every other character as its code point.
void TTextFormOutput::WideString(QStringView text) {
    Value([&] {
        const std::vector<char32_t> codes = CodePoints(text);
        String(static_cast<qsizetype>(codes.size()), [&](qsizetype i) {
            const char32_t u = codes[static_cast<size_t>(i)];
            const bool cyrillic = options_.LiteralCyrillic && u >= 0x0410 && u <= 0x044F;
            // Example: U+00E9 becomes #233 and U+1F600 one #128512; a quoted code is at most
            // 0x044F, so it fits one QChar.
            const bool quoted = u >= 32 && u != 39 && (u <= 127 || cyrillic);
            return TStrChar{u, quoted ? QChar(static_cast<char16_t>(u)) : QChar(), quoted};
        });
    });
}

void TTextFormOutput::Ident(QStringView ident) {
    Value([&] {
        // An empty Search leaves the identifier unchanged; otherwise every occurrence is replaced.
        if (options_.Substitution && !options_.Substitution->Search.isEmpty())
            out_ += ident.toString().replace(options_.Substitution->Search, options_.Substitution->Replacement);
        else
            out_ += ident;
    });
}

void TTextFormOutput::Set(const QStringList& elements) {
    Value([&] {
        out_ += QLatin1Char('[');
        out_ += elements.join(QLatin1StringView(", "));
        out_ += QLatin1Char(']');
    });
}

void TTextFormOutput::Binary(QByteArrayView data) {
    Value([&] {
        out_ += QLatin1Char('{');
        ++nesting_;
        // Exactly 32 bytes already counts as multi-line; shorter data stays on one line, e.g.
        // "{0A1B}", and no data gives "{}".
        const bool multiLine = data.size() >= kBytesPerLine;
        for (qsizetype i = 0; i < data.size(); i += kBytesPerLine) {
            if (multiLine) NewLine();
            // Each chunk becomes up to 64 uppercase hex digits on its own line, one level deeper
            // than the property.
            out_ += QString::fromLatin1(data.sliced(i, std::min<qsizetype>(kBytesPerLine, data.size() - i)).toByteArray().toHex().toUpper());
        }
        --nesting_;
        out_ += QLatin1Char('}');
    });
}

void TTextFormOutput::ListBegin() {
    BeforeValue();
    out_ += QLatin1Char('(');
    ++nesting_;
    levels_.push_back(TLevel::List);
}

void TTextFormOutput::ListEnd() {
    levels_.pop_back();
    --nesting_;
    // The ')' follows the last element on its line; AfterValue then acts for the enclosing level.
    out_ += QLatin1Char(')');
    AfterValue();
}

void TTextFormOutput::CollectionBegin() {
    BeforeValue();
    out_ += QLatin1Char('<');
    ++nesting_;
    levels_.push_back(TLevel::Collection);
}

void TTextFormOutput::ItemBegin(const qint32* index) {
    // Every item starts a new line, which also ends the previous item's open "end" line.
    NewLine();
    out_ += QLatin1StringView("item");
    if (index) Position(*index);
    OpenProperties();
}

void TTextFormOutput::ItemEnd() { CloseProperties(); }

void TTextFormOutput::CollectionEnd() {
    levels_.pop_back();
    --nesting_;
    // The '>' follows the last "end" directly, as "end>"; an empty collection is "<>".
    out_ += QLatin1Char('>');
    AfterValue();
}

// Quoted runs and #codes; strings over 64 characters start on a new line, and every 64
// characters a line ends with " +".
template <class TCharAt>
void TTextFormOutput::String(qsizetype length, const TCharAt& at) {
    if (length == 0) {
        out_ += QLatin1StringView("''");
        return;
    }
    // Continuation lines indent one level deeper than the property.
    ++nesting_;
    if (length > kLineLength) NewLine();
    qsizetype i = 0;
    qsizetype lineStart = 0;
    // The next character is fetched ahead, and at is only called with an index below length.
    TStrChar c = at(0);
    while (i < length) {
        if (c.quoted) {
            QVarLengthArray<QChar, kLineLength + 2> run;
            run.append(QLatin1Char('\''));
            // A run ends at an unquotable character, at the string's end, or once its line holds
            // 64 characters.
            do {
                run.append(c.literal);
                if (++i < length) c = at(i);
            } while (i < length && c.quoted && i - lineStart < kLineLength);
            run.append(QLatin1Char('\''));
            out_.append(run.constData(), run.size());
        } else {
            out_ += QLatin1Char('#');
            Number(c.code);
            if (++i < length) c = at(i);
        }
        // Example: 70 quotable characters give a run of 64, then " +", a new line and a run of 6.
        if (i - lineStart >= kLineLength && i < length) {
            out_ += QLatin1StringView(" +");
            NewLine();
            lineStart = i;
        }
    }
    --nesting_;
}
