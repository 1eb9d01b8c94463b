// TextToBinary: parses the component text form and writes the binary form.
#include "kernel/Encoding.h"
#include "kernel/TextCompare.h"
#include "kernel/TextForm.h"

#include <QVarLengthArray>

#include <array>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <type_traits>

namespace {

// Enter counts every object and every value, including each one nested in a list or a collection
// item, so deep input stops with an error here.
constexpr int kMaxNesting = 200;

enum class TToken { Eof, Symbol, String, Integer, Float, Char };

// Classes of the ASCII characters, looked up rather than compared.
enum : quint8 { kIdentStart = 1, kDigit = 2 };
// Built at compile time; units from 0x80 up have no class, so only ASCII letters, digits and '_'
// form identifiers.
constexpr auto kAsciiClass = [] {
    std::array<quint8, 0x80> classes{};
    for (int c = 'A'; c <= 'Z'; ++c) classes[c] = kIdentStart;
    for (int c = 'a'; c <= 'z'; ++c) classes[c] = kIdentStart;
    classes['_'] = kIdentStart;
    for (int c = '0'; c <= '9'; ++c) classes[c] = kDigit;
    return classes;
}();

quint8 ClassOf(QChar c) { return c.unicode() < 0x80 ? kAsciiClass[c.unicode()] : 0; }
bool IsIdentStart(QChar c) { return ClassOf(c) & kIdentStart; }
bool IsDigit(QChar c) { return ClassOf(c) & kDigit; }
bool IsIdentChar(QChar c) { return ClassOf(c) & (kIdentStart | kDigit); }
bool IsHexDigit(QChar c) {
    const char16_t u = c.unicode();
    return IsDigit(c) || (u >= u'A' && u <= u'F') || (u >= u'a' && u <= u'f');
}
// Precondition: c is a hex digit. Digits map directly, and OR-ing 0x20 lower-cases a letter, so
// 'C' and 'c' both give 12.
int HexValue(QChar c) {
    const char16_t u = c.unicode();
    if (u <= u'9') return u - u'0';
    return (u | 0x20) - u'a' + 10;
}

// Splits the text into tokens and keeps the line of the current one for messages.
class TTextParser {
public:
    // Reading the first token at once makes Token() valid from construction; text_ and every view
    // handed out point into the caller's text, which must outlive them.
    explicit TTextParser(QStringView text) : text_(text) { Next(); }

    TToken Token() const { return token_; }
    // The token's characters in the text.
    QStringView Text() const { return tokenText_; }
    // Strings: the value and whether it needs 16 bits (a #code above 127 or a character
    // outside Windows-1251).
    const QString& StringValue() const { return stringValue_; }
    bool StringIsWide() const { return stringWide_; }
    // Numbers: the suffix of a float ('s', 'c', 'd' or none).
    QChar FloatSuffix() const { return floatSuffix_; }

    // A Char token always holds exactly one unit, so front() is its character.
    bool IsChar(char c) const { return token_ == TToken::Char && tokenText_.front() == QLatin1Char(c); }
    bool IsSymbol(const char* keyword) const {
        return token_ == TToken::Symbol && AsciiSameText(tokenText_, QLatin1StringView(keyword));
    }

    // Errors name the line of the current token.
    [[noreturn]] void Error(const QString& message) const { ErrorAt(message, tokenLine_); }
    [[noreturn]] static void ErrorAt(const QString& message, int line) {
        throw EParserError(QStringLiteral("%1 on line %2").arg(message).arg(line));
    }

    void CheckChar(char c) const {
        if (!IsChar(c)) Error(QStringLiteral("'%1' expected").arg(QLatin1Char(c)));
    }
    QStringView TakeSymbol() {
        if (token_ != TToken::Symbol) Error(QStringLiteral("Identifier expected"));
        const QStringView symbol = tokenText_;
        Next();
        return symbol;
    }
    void TakeChar(char c) {
        CheckChar(c);
        Next();
    }

    // The hexadecimal digits after a "{" up to "}", whitespace allowed between them.
    QByteArray TakeBinary() {
        QByteArray hex;
        for (;;) {
            // Reached with pos_ just past the '{' that Next consumed; the digits are read straight
            // from the text, not as tokens.
            if (pos_ >= text_.size()) ErrorAt(QStringLiteral("'}' expected"), line_);
            const QChar c = text_[pos_++];
            if (c == QLatin1Char('}')) break;
            if (c == QLatin1Char('\n')) ++line_;
            // Blanks and line breaks between digits are skipped, each LF counted for later
            // messages.
            if (c.unicode() <= 32) continue;
            if (!IsHexDigit(c)) ErrorAt(QStringLiteral("Invalid binary value"), line_);
            hex.append(static_cast<char>(c.unicode()));
        }
        // Digits pair into bytes: "{0A 1B}" gives 0x0A 0x1B, while "{0A1}" is refused.
        if (hex.size() % 2 != 0) ErrorAt(QStringLiteral("Invalid binary value"), line_);
        Next();
        return QByteArray::fromHex(hex);
    }

    void Next() {
        SkipBlanks();
        // Taken after the blanks, so a message names the token's own line.
        tokenLine_ = line_;
        tokenText_ = {};
        floatSuffix_ = QChar();
        if (pos_ >= text_.size()) {
            token_ = TToken::Eof;
            return;
        }
        const QChar c = text_[pos_];
        if (IsIdentStart(c)) {
            const qsizetype start = pos_;
            while (pos_ < text_.size() && IsIdentChar(text_[pos_])) ++pos_;
            tokenText_ = text_.sliced(start, pos_ - start);
            token_ = TToken::Symbol;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('#')) {
            ScanString();
        } else if (IsDigit(c) || c == QLatin1Char('$')) {
            ScanNumber();
        } else {
            // Any other unit, such as '=', '-', '+', '.', ',', a bracket or a brace, is a one-unit
            // Char token.
            tokenText_ = text_.sliced(pos_, 1);
            token_ = TToken::Char;
            ++pos_;
        }
    }

    int Line() const { return tokenLine_; }

private:
    void SkipBlanks() {
        // Every unit up to 32 counts as blank, tab and CR included; only LF advances the line
        // count.
        while (pos_ < text_.size() && text_[pos_].unicode() <= 32) {
            if (text_[pos_] == QLatin1Char('\n')) ++line_;
            ++pos_;
        }
    }

    void ScanString() {
        stringValue_.resize(0);
        stringWide_ = false;
        // Adjacent parts join with no blanks into one token, e.g. 'ab'#13#10'cd'; parts separated
        // by '+' are joined by ConvertString.
        for (;;) {
            if (pos_ < text_.size() && text_[pos_] == QLatin1Char('\'')) {
                ++pos_;
                ScanQuoted();
            } else if (pos_ < text_.size() && text_[pos_] == QLatin1Char('#')) {
                ++pos_;
                AppendCode(ScanCharCode());
            } else {
                break;
            }
        }
        token_ = TToken::String;
    }

    // The characters up to the closing quote, a doubled quote standing for one.
    void ScanQuoted() {
        for (;;) {
            const qsizetype start = pos_;
            while (pos_ < text_.size()) {
                const QChar ch = text_[pos_];
                // A line break inside quotes stops the scan and is reported as an unterminated
                // string.
                if (ch == QLatin1Char('\'') || ch == QLatin1Char('\r') || ch == QLatin1Char('\n')) break;
                // A non-ASCII character that IsEncodable rejects forces the 16-bit form.
                if (ch.unicode() >= 0x80 && !IsEncodable(ch)) stringWide_ = true;
                ++pos_;
            }
            stringValue_ += text_.sliced(start, pos_ - start);
            if (pos_ >= text_.size() || text_[pos_] != QLatin1Char('\'')) Error(QStringLiteral("Unterminated string"));
            ++pos_;
            // A quote right after the closing one stands for a literal quote, so 'it''s' reads as
            // it's and scanning goes on.
            if (pos_ >= text_.size() || text_[pos_] != QLatin1Char('\'')) return;
            stringValue_ += QLatin1Char('\'');
            ++pos_;
        }
    }

    char32_t ScanCharCode() {
        quint64 code = 0;
        int base = 10;
        if (pos_ < text_.size() && text_[pos_] == QLatin1Char('$')) {
            base = 16;
            ++pos_;
        }
        const qsizetype start = pos_;
        // "#$41" and "#65" both give 65; HexValue serves decimal digits too.
        while (pos_ < text_.size() && (base == 16 ? IsHexDigit(text_[pos_]) : IsDigit(text_[pos_]))) {
            code = code * base + static_cast<quint64>(HexValue(text_[pos_]));
            // Checked after every digit, so the value never passes 0x10FFFF times the base plus a
            // digit and cannot overflow.
            if (code > 0x10FFFF) Error(QStringLiteral("Invalid character code"));
            ++pos_;
        }
        // A # or #$ without digits is refused.
        if (pos_ == start) Error(QStringLiteral("Invalid character code"));
        return static_cast<char32_t>(code);
    }

    void AppendCode(char32_t code) {
        // Any #code above 127 makes the string 16-bit, whatever the character.
        if (code > 127) stringWide_ = true;
        // Codes beyond U+FFFF become a surrogate pair; smaller ones, surrogate values included,
        // stay one unit.
        if (code > 0xFFFF) {
            const char32_t ucs[1] = {code};
            stringValue_ += QString::fromUcs4(ucs, 1);
        } else {
            stringValue_ += QChar(static_cast<char16_t>(code));
        }
    }

    void ScanNumber() {
        const qsizetype start = pos_;
        bool isFloat = false;
        // A '$' number is hexadecimal and always an integer, e.g. "$FF".
        if (text_[pos_] == QLatin1Char('$')) {
            ++pos_;
            while (pos_ < text_.size() && IsHexDigit(text_[pos_])) ++pos_;
            if (pos_ == start + 1) Error(QStringLiteral("Invalid number"));
        } else {
            while (pos_ < text_.size() && IsDigit(text_[pos_])) ++pos_;
            // A point counts only with a digit after it, so in "1." the point is left as its own
            // token.
            if (pos_ + 1 < text_.size() && text_[pos_] == QLatin1Char('.') && IsDigit(text_[pos_ + 1])) {
                isFloat = true;
                ++pos_;
                while (pos_ < text_.size() && IsDigit(text_[pos_])) ++pos_;
            }
            // An e or E joins the number only when digits follow, optionally after a sign;
            // otherwise the letter is refused below.
            if (pos_ < text_.size() && (text_[pos_] == QLatin1Char('e') || text_[pos_] == QLatin1Char('E'))) {
                qsizetype p = pos_ + 1;
                if (p < text_.size() && (text_[p] == QLatin1Char('+') || text_[p] == QLatin1Char('-'))) ++p;
                if (p < text_.size() && IsDigit(text_[p])) {
                    isFloat = true;
                    pos_ = p;
                    while (pos_ < text_.size() && IsDigit(text_[pos_])) ++pos_;
                }
            }
        }
        // The suffix is excluded, so "5c" leaves "5" for IntegerValue and FloatValue.
        tokenText_ = text_.sliced(start, pos_ - start);
        if (pos_ < text_.size() && start < pos_ && text_[start] != QLatin1Char('$')) {
            const QChar s = text_[pos_].toLower();
            // A trailing s, c or d in either case, not followed by an identifier character, marks
            // a float even without a point: "2s" single, "3d" date, "5c" currency.
            if ((s == QLatin1Char('s') || s == QLatin1Char('c') || s == QLatin1Char('d')) &&
                (pos_ + 1 >= text_.size() || !IsIdentChar(text_[pos_ + 1]))) {
                floatSuffix_ = s;
                isFloat = true;
                ++pos_;
            }
        }
        // A letter or digit glued to the number is refused, e.g. "12px" or "$1G".
        if (pos_ < text_.size() && IsIdentChar(text_[pos_])) Error(QStringLiteral("Invalid number"));
        token_ = isFloat ? TToken::Float : TToken::Integer;
    }

    const QStringView text_;
    qsizetype pos_ = 0;
    int line_ = 1;
    int tokenLine_ = 1;
    TToken token_ = TToken::Eof;
    QStringView tokenText_;
    QString stringValue_;
    bool stringWide_ = false;
    QChar floatSuffix_;
};

// Parses each construct and writes its binary form at once, so the output nests exactly as the
// text does.
class TTextFormReader {
public:
    TTextFormReader(const QString& text, QByteArray& out) : parser_(text), writer_(out) {}

    void Convert() {
        // The signature comes first, then exactly one top-level object, and nothing may follow it.
        writer_.WriteSignature();
        ConvertObject();
        if (parser_.Token() != TToken::Eof) parser_.Error(QStringLiteral("End of text expected"));
    }

private:
    void Enter() {
        // depth_ is lowered only on normal return; an error ends the whole conversion anyway.
        if (++depth_ > kMaxNesting) parser_.Error(QStringLiteral("Objects and values are nested too deeply"));
    }

    bool AtObjectKeyword() const {
        return parser_.IsSymbol("object") || parser_.IsSymbol("inherited") || parser_.IsSymbol("inline");
    }

    void ConvertObject() {
        Enter();
        quint8 flags = 0;
        if (parser_.IsSymbol("inherited"))
            flags |= ffInherited;
        else if (parser_.IsSymbol("inline"))
            flags |= ffInline;
        else if (!parser_.IsSymbol("object"))
            parser_.Error(QStringLiteral("Object expected"));
        // Consumes the keyword; the header line is then taken from the class or name token.
        parser_.Next();
        const int headerLine = parser_.Line();
        QStringView name;
        QStringView className = parser_.TakeSymbol();
        // With a colon the first symbol was the name: "object First: TItem" gives name First and
        // class TItem, while "object TItem" leaves the name empty.
        if (parser_.IsChar(':')) {
            parser_.Next();
            name = className;
            className = parser_.TakeSymbol();
        }
        if (className.size() > kMaxClassNameLength)
            TTextParser::ErrorAt(QStringLiteral("Class name %1 is too long").arg(className), headerLine);
        qint32 position = 0;
        if (parser_.IsChar('[')) {
            parser_.Next();
            position = TakeIndex();
            parser_.TakeChar(']');
            flags |= ffChildPos;
        }
        // The byte 0xF0 with the flag bits OR-ed in is written only when a flag is set; a plain
        // object starts with its class name.
        if (flags) {
            writer_.WriteByte(0xF0 | flags);
            if (flags & ffChildPos) writer_.WriteInteger(position);
        }
        WriteName(className);
        WriteName(name);
        while (!parser_.IsSymbol("end") && !AtObjectKeyword()) ConvertProperty();
        // Properties end at "end" or at a child object's keyword; children are then read until
        // "end", so a property after a child fails with "Object expected".
        writer_.WriteListEnd();
        while (!parser_.IsSymbol("end")) ConvertObject();
        writer_.WriteListEnd();
        // Consumes the "end".
        parser_.Next();
        --depth_;
    }

    void WriteName(QStringView name) {
        // Any Exception from WriteStr is raised again as EParserError naming the current line.
        try {
            writer_.WriteStr(name);
        } catch (const Exception& e) {
            parser_.Error(e.Message());
        }
    }

    // A symbol and the ".symbol" parts after it; `joined` holds them when there are several.
    QStringView TakeDottedSymbol(QString& joined) {
        const QStringView first = parser_.TakeSymbol();
        // A single symbol stays a view into the text, with no copy; several are joined, e.g.
        // "Font.Name", and the result then views `joined`, which the caller must keep alive.
        if (!parser_.IsChar('.')) return first;
        joined = first.toString();
        while (parser_.IsChar('.')) {
            parser_.Next();
            joined += QLatin1Char('.');
            joined += parser_.TakeSymbol();
        }
        return joined;
    }

    void ConvertProperty() {
        // Running out of text among properties reports the missing "end".
        if (parser_.Token() == TToken::Eof) parser_.Error(QStringLiteral("'end' expected"));
        QString joined;
        WriteName(TakeDottedSymbol(joined));
        parser_.TakeChar('=');
        ConvertValue();
    }

    qint64 TakeInteger() {
        bool negative = false;
        // The minus is its own Char token, so "- 5" reads like "-5".
        if (parser_.IsChar('-')) {
            negative = true;
            parser_.Next();
        }
        if (parser_.Token() != TToken::Integer) parser_.Error(QStringLiteral("Integer expected"));
        const qint64 value = IntegerValue(parser_.Text(), negative);
        parser_.Next();
        return value;
    }

    // Child positions and item indexes are 32-bit.
    qint32 TakeIndex() {
        const int line = parser_.Line();
        const qint64 value = TakeInteger();
        // Reported on the line where the number began, e.g. "[3000000000]" is out of range.
        if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
            TTextParser::ErrorAt(QStringLiteral("Index %1 is out of range").arg(value), line);
        return static_cast<qint32>(value);
    }

    // Number tokens are ASCII; their bytes with a closing zero.
    static QVarLengthArray<char, 64> NumberBytes(QStringView text) {
        // The zero terminator is for the strto*_l calls in BelowNormalRange.
        QVarLengthArray<char, 64> bytes(text.size() + 1);
        for (qsizetype i = 0; i < text.size(); ++i) bytes[i] = static_cast<char>(text[i].unicode());
        bytes[text.size()] = '\0';
        return bytes;
    }

    qint64 IntegerValue(QStringView digits, bool negative) const {
        const QVarLengthArray<char, 64> bytes = NumberBytes(digits);
        const char* last = bytes.constData() + digits.size();
        const bool hex = digits.startsWith(QLatin1Char('$'));
        quint64 magnitude = 0;
        const char* first = bytes.constData() + (hex ? 1 : 0);
        // The whole token must parse; a value beyond 64 bits fails here as an invalid integer.
        const auto result = std::from_chars(first, last, magnitude, hex ? 16 : 10);
        if (result.ec != std::errc() || result.ptr != last)
            parser_.Error(QStringLiteral("Invalid integer %1").arg(digits));
        // Negatives allow one more: "-9223372036854775808" has magnitude 0x8000000000000000, and 0
        // - magnitude wraps to the same bits, the smallest qint64.
        const quint64 limit = negative ? 0x8000000000000000ULL : static_cast<quint64>(std::numeric_limits<qint64>::max());
        if (magnitude > limit) parser_.Error(QStringLiteral("Integer %1 is out of range").arg(digits));
        return negative ? static_cast<qint64>(0 - magnitude) : static_cast<qint64>(magnitude);
    }

    template <class T>
    T FloatValue(QStringView text, bool negative) const {
        const QVarLengthArray<char, 64> bytes = NumberBytes(text);
        const char* last = bytes.constData() + text.size();
        T value{};
        const auto result = std::from_chars(bytes.constData(), last, value);
        // Leftover characters are an error; a range error passes only when BelowNormalRange finds
        // a value below the smallest normal one.
        if (result.ptr != last || (result.ec != std::errc() && !BelowNormalRange(bytes.constData(), last, value)))
            parser_.Error(QStringLiteral("Invalid floating point number %1").arg(text));
        // The sign is applied here because the minus was a separate token.
        return negative ? -value : value;
    }

    // from_chars refuses numbers below the normal range, which the writer writes for tiny
    // values; they read as their nearest value.
    template <class T>
    static bool BelowNormalRange(const char* number, const char* last, T& value) {
        // Created once; the C locale makes '.' the decimal point whatever the process locale.
        static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
        char* end = nullptr;
        long double parsed = 0;
        if constexpr (std::is_same_v<T, float>)
            parsed = strtof_l(number, &end, c);
        else if constexpr (std::is_same_v<T, double>)
            parsed = strtod_l(number, &end, c);
        else
            parsed = strtold_l(number, &end, c);
        // Overflow yields a huge value and stays an error: for a double "1e-320" reads as its
        // denormal value, "1e400" is refused.
        if (end != last || std::fabs(parsed) >= std::numeric_limits<T>::min()) return false;
        value = static_cast<T>(parsed);
        return true;
    }

    void ConvertNumber() {
        bool negative = false;
        if (parser_.IsChar('-')) {
            negative = true;
            parser_.Next();
        }
        if (parser_.Token() == TToken::Integer) {
            writer_.WriteInteger(IntegerValue(parser_.Text(), negative));
        } else if (parser_.Token() == TToken::Float) {
            const QStringView text = parser_.Text();
            const QChar suffix = parser_.FloatSuffix();
            if (suffix == QLatin1Char('s')) {
                writer_.WriteSingle(FloatValue<float>(text, negative));
            } else if (suffix == QLatin1Char('d')) {
                writer_.WriteDate(FloatValue<double>(text, negative));
            } else if (suffix == QLatin1Char('c')) {
                // Without point or exponent the number already is the scaled integer; "1.5c" is
                // rounded to 2.
                const bool whole = !text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e'), Qt::CaseInsensitive);
                if (whole) {
                    writer_.WriteScaledCurrency(IntegerValue(text, negative));
                } else {
                    const long double scaled = std::round(FloatValue<long double>(text, negative));
                    // The bound stays below 2^63 (about 9.223e18), so the cast fits a qint64.
                    if (!(std::fabs(scaled) < 9.2e18L)) parser_.Error(QStringLiteral("Currency value %1 is out of range").arg(text));
                    writer_.WriteScaledCurrency(static_cast<qint64>(scaled));
                }
            } else {
                // A float without suffix is an extended value, parsed as long double.
                writer_.WriteFloat(FloatValue<long double>(text, negative));
            }
        } else {
            parser_.Error(QStringLiteral("Invalid property value"));
        }
        // Consumes the number token.
        parser_.Next();
    }

    // The value is gathered in a buffer of the reader's, so that strings cost no allocation.
    void ConvertString() {
        // Reused between calls; resize(0) keeps its capacity.
        QString& value = stringValue_;
        value.resize(0);
        value += parser_.StringValue();
        bool wide = parser_.StringIsWide();
        parser_.Next();
        // Parts joined by '+', as the writer splits long strings, form one value, which is 16-bit
        // when any part is.
        while (parser_.IsChar('+')) {
            parser_.Next();
            if (parser_.Token() != TToken::String) parser_.Error(QStringLiteral("String expected"));
            value += parser_.StringValue();
            wide = wide || parser_.StringIsWide();
            parser_.Next();
        }
        // A string that the 8-bit rule wrote stays 8-bit; #codes above 127 or characters outside
        // Windows-1251 come from a 16-bit string.
        if (wide)
            writer_.WriteWideString(value);
        else
            writer_.WriteString(value);
    }

    void ConvertValue() {
        Enter();
        // A leading minus can only start a number.
        if (parser_.IsChar('-') || parser_.Token() == TToken::Integer || parser_.Token() == TToken::Float) {
            ConvertNumber();
        } else if (parser_.Token() == TToken::String) {
            ConvertString();
        } else if (parser_.Token() == TToken::Symbol) {
            QString joined;
            const QStringView ident = TakeDottedSymbol(joined);
            if (ident.size() > 255) parser_.Error(QStringLiteral("Identifier %1 is too long").arg(ident));
            writer_.WriteIdent(ident);
        } else if (parser_.IsChar('[')) {
            ConvertSet();
        } else if (parser_.IsChar('(')) {
            // Each element goes through ConvertValue, so nested lists count toward kMaxNesting.
            parser_.Next();
            writer_.WriteListBegin();
            while (!parser_.IsChar(')')) {
                // End of text inside a list reports the missing ')'.
                if (parser_.Token() == TToken::Eof) parser_.Error(QStringLiteral("')' expected"));
                // Null's type byte is the list end marker, so a list cannot hold it.
                if (parser_.IsSymbol("Null")) parser_.Error(QStringLiteral("A list cannot hold Null"));
                ConvertValue();
            }
            parser_.Next();
            writer_.WriteListEnd();
        } else if (parser_.IsChar('<')) {
            ConvertCollection();
        } else if (parser_.IsChar('{')) {
            writer_.WriteBinary(parser_.TakeBinary());
        } else {
            parser_.Error(QStringLiteral("Invalid property value"));
        }
        --depth_;
    }

    void ConvertSet() {
        parser_.Next();
        QStringList elements;
        // "[]" gives no elements; otherwise names are separated by commas, so "[a,]" fails with
        // "Identifier expected".
        if (!parser_.IsChar(']')) {
            for (;;) {
                elements.append(parser_.TakeSymbol().toString());
                if (parser_.IsChar(']')) break;
                parser_.TakeChar(',');
            }
        }
        // Consumes the ']'.
        parser_.Next();
        for (const QString& e : elements)
            if (e.size() > 255) parser_.Error(QStringLiteral("Identifier %1 is too long").arg(e));
        writer_.WriteSet(elements);
    }

    void ConvertCollection() {
        parser_.Next();
        // The collection marker, then per item an optional index and a property list, then a
        // closing list end.
        writer_.WriteValue(TValueType::vaCollection);
        while (!parser_.IsChar('>')) {
            // Anything but "item" before '>', end of text included, is refused.
            if (!parser_.IsSymbol("item")) parser_.Error(QStringLiteral("'item' expected"));
            parser_.Next();
            if (parser_.IsChar('[')) {
                parser_.Next();
                writer_.WriteInteger(TakeIndex());
                parser_.TakeChar(']');
            }
            // Item properties end only at "end"; an item holds no child objects.
            writer_.WriteListBegin();
            while (!parser_.IsSymbol("end")) ConvertProperty();
            parser_.Next();
            writer_.WriteListEnd();
        }
        // Consumes the '>'.
        parser_.Next();
        writer_.WriteListEnd();
    }

    TTextParser parser_;
    TWriter writer_;
    // Raised by Enter in ConvertObject and ConvertValue and lowered as each returns.
    int depth_ = 0;
    QString stringValue_;
};

}  // namespace

QByteArray TextToBinary(const QString& text) {
    QByteArray out;
    out.reserve(text.size());  // the binary form is the shorter
    // The reader writes straight into out; an error leaves by exception, so no partial form is
    // returned.
    TTextFormReader(text, out).Convert();
    return out;
}
