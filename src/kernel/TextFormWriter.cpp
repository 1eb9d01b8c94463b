// BinaryToText: renders the binary component form as indented text.
#include "kernel/Encoding.h"
#include "kernel/TextCompare.h"
#include "kernel/TextForm.h"

#include <QVarLengthArray>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace {

constexpr int kLineLength = 64;      // characters of a string value per line
constexpr int kBytesPerLine = 32;    // bytes of binary data per line
const QString kLineBreak = QStringLiteral("\r\n");

// Exponents as "E20" / "E-5", the way the parser and older files expect them.
QString NormalizeExponent(const QString& number) {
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
    const auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    return NormalizeExponent(QString::fromLatin1(buf, result.ptr - buf));
}

// Rounded to 16 significant digits and written with exactly 18 digits after the point. Values
// whose 16 digits do not fit that layout (below 0.001 or from 1E16 up) are written in
// scientific notation with the same 16 digits, so that no digit is lost.
void AppendExtended(QString& out, long double value) {
    char sci[64];  // [-]d.ddddddddddddddde[+-]XX
    const char* const sciEnd = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific, 15).ptr;
    const bool negative = sci[0] == '-';
    const char* const e = std::find(static_cast<const char*>(sci), sciEnd, 'e');
    char digits[16];
    int count = 0;
    for (const char* p = sci + (negative ? 1 : 0); p < e && count < 16; ++p)
        if (*p != '.') digits[count++] = *p;
    int exponent = 0;
    std::from_chars(e + (e[1] == '+' ? 2 : 1), sciEnd, exponent);

    char text[64];
    char* t = text;
    if (negative) *t++ = '-';
    if (exponent < -3 || exponent > 15) {
        *t++ = digits[0];
        *t++ = '.';
        t = std::copy(digits + 1, digits + count, t);
        *t++ = 'E';
        t = std::to_chars(t, text + sizeof text, exponent).ptr;
    } else {
        const int integerDigits = exponent >= 0 ? exponent + 1 : 0;
        if (exponent >= 0)
            t = std::copy(digits, digits + integerDigits, t);
        else
            *t++ = '0';
        *t++ = '.';
        char* const fraction = t;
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
    QChar literal;
    bool quoted;
};

class TTextFormWriter {
public:
    TTextFormWriter(const QByteArray& binary, const TTextFormOptions& options) : reader_(binary), options_(options) {
        out_.reserve(binary.size() * 2);
    }

    QString Convert() {
        reader_.ReadSignature();
        ConvertObject();
        if (!reader_.AtEnd())
            throw EReadError(QStringLiteral("Unexpected data after the object at byte %1").arg(reader_.Position()));
        return out_;
    }

private:
    void Indent() { out_.resize(out_.size() + nesting_ * 2, QLatin1Char(' ')); }
    void NewLine() {
        out_ += kLineBreak;
        Indent();
    }

    // Everything written as a name must read back as that name and nothing else: a name that
    // is not an identifier (a line break, "end" on a line of its own) would change the text's
    // structure.
    QStringView ReadName(TReader::TShortText& buffer, const char* what, bool dotted, bool optional = false) {
        const qsizetype position = reader_.Position();
        const QStringView name = reader_.ReadStr(buffer);
        if ((optional && name.isEmpty()) || IsFormName(name, dotted)) return name;
        throw EReadError(QStringLiteral("Invalid %1 at byte %2").arg(QLatin1String(what)).arg(position));
    }

    // Keywords of the text form cannot stand where a property line starts.
    QStringView ReadPropName(bool inItem) {
        const qsizetype position = reader_.Position();
        const QStringView name = ReadName(propName_, "property name", true);
        const qsizetype dot = name.indexOf(QLatin1Char('.'));
        const QStringView first = name.first(dot < 0 ? name.size() : dot);
        bool keyword = AsciiSameText(first, QLatin1StringView("end"));
        if (!inItem)
            for (const char* k : {"object", "inherited", "inline"}) keyword = keyword || AsciiSameText(first, QLatin1StringView(k));
        if (keyword) throw EReadError(QStringLiteral("Invalid property name at byte %1").arg(position));
        return name;
    }

    void ConvertObject() {
        reader_.EnterNesting();
        quint8 flags = 0;
        qint32 position = 0;
        if (!reader_.AtEnd() && (reader_.PeekByte() & 0xF0) == 0xF0) {
            flags = reader_.ReadByte() & 0x0F;
            if (flags & ffChildPos) position = reader_.ReadInteger();
        }
        const qsizetype classAt = reader_.Position();
        TReader::TShortText classBuffer;
        const QStringView className = ReadName(classBuffer, "class name", false);
        if (className.size() > kMaxClassNameLength)
            throw EReadError(QStringLiteral("Invalid class name at byte %1").arg(classAt));
        TReader::TShortText nameBuffer;
        objectName_ = ReadName(nameBuffer, "object name", false, true).toString();
        Indent();
        if (flags & ffInherited)
            out_ += QStringLiteral("inherited ");
        else if (flags & ffInline)
            out_ += QStringLiteral("inline ");
        else
            out_ += QStringLiteral("object ");
        if (!objectName_.isEmpty()) {
            out_ += objectName_;
            out_ += QLatin1StringView(": ");
        }
        out_ += className;
        if (flags & ffChildPos) {
            out_ += QLatin1StringView(" [");
            AppendNumber(position);
            out_ += QLatin1Char(']');
        }
        out_ += kLineBreak;
        ++nesting_;
        while (!reader_.EndOfList()) ConvertProperty(false);
        reader_.ReadListEnd();
        while (!reader_.EndOfList()) ConvertObject();
        reader_.ReadListEnd();
        --nesting_;
        Indent();
        out_ += QLatin1StringView("end");
        out_ += kLineBreak;
        reader_.LeaveNesting();
    }

    void ConvertProperty(bool inItem) {
        const QStringView name = ReadPropName(inItem);
        Indent();
        out_ += name;
        out_ += QLatin1StringView(" = ");
        ConvertValue();
        out_ += kLineBreak;
    }

    void ConvertValue() {
        const auto rawType = reader_.PeekByte();
        if (rawType > kMaxValueType)
            throw EReadError(QStringLiteral("Error reading %1%2%3: %4")
                                 .arg(objectName_, QStringLiteral("."), QStringView(propName_.constData(), propName_.size()))
                                 .arg(rawType));
        switch (reader_.NextValue()) {
        case TValueType::vaList: ConvertList(); break;
        case TValueType::vaInt8:
        case TValueType::vaInt16:
        case TValueType::vaInt32:
        case TValueType::vaInt64: AppendNumber(reader_.ReadInt64()); break;
        case TValueType::vaExtended: AppendExtended(out_, reader_.ReadFloat()); break;
        case TValueType::vaSingle: out_ += FormatGeneral(reader_.ReadSingle()) + QLatin1Char('s'); break;
        case TValueType::vaCurrency:
            AppendNumber(reader_.ReadScaledCurrency());
            out_ += QLatin1Char('c');
            break;
        case TValueType::vaDate: out_ += FormatGeneral(reader_.ReadDate()) + QLatin1Char('d'); break;
        case TValueType::vaString:
        case TValueType::vaLString: ConvertNarrowString(); break;
        case TValueType::vaWString:
        case TValueType::vaUTF8String: ConvertWideString(); break;
        case TValueType::vaIdent: {
            reader_.ReadValue();
            TReader::TShortText buffer;
            const QStringView ident = ReadName(buffer, "identifier", true);
            if (options_.Substitution && !options_.Substitution->Search.isEmpty())
                out_ += ident.toString().replace(options_.Substitution->Search, options_.Substitution->Replacement);
            else
                out_ += ident;
            break;
        }
        case TValueType::vaFalse:
        case TValueType::vaTrue:
        case TValueType::vaNil:
        case TValueType::vaNull: out_ += reader_.ReadIdent(); break;
        case TValueType::vaSet: ConvertSet(); break;
        case TValueType::vaBinary: ConvertBinary(); break;
        case TValueType::vaCollection: ConvertCollection(); break;
        }
    }

    void ConvertSet() {
        reader_.ReadValue();
        QStringList elements;
        TReader::TShortText buffer;
        while (reader_.PeekByte() != 0) elements.append(ReadName(buffer, "set element", false).toString());
        reader_.ReadByte();
        out_ += QLatin1Char('[') + elements.join(QStringLiteral(", ")) + QLatin1Char(']');
    }

    void ConvertList() {
        reader_.ReadListBegin();
        reader_.EnterNesting();
        out_ += QLatin1Char('(');
        ++nesting_;
        while (!reader_.EndOfList()) {
            NewLine();
            ConvertValue();
        }
        reader_.ReadListEnd();
        --nesting_;
        out_ += QLatin1Char(')');
        reader_.LeaveNesting();
    }

    void ConvertCollection() {
        reader_.ReadValue();
        reader_.EnterNesting();
        out_ += QLatin1Char('<');
        ++nesting_;
        while (!reader_.EndOfList()) {
            NewLine();
            out_ += QStringLiteral("item");
            const TValueType next = reader_.NextValue();
            if (next == TValueType::vaInt8 || next == TValueType::vaInt16 || next == TValueType::vaInt32) {
                out_ += QLatin1StringView(" [");
                AppendNumber(reader_.ReadInteger());
                out_ += QLatin1Char(']');
            }
            out_ += kLineBreak;
            reader_.ReadListBegin();
            ++nesting_;
            while (!reader_.EndOfList()) ConvertProperty(true);
            reader_.ReadListEnd();
            --nesting_;
            Indent();
            out_ += QStringLiteral("end");
        }
        reader_.ReadListEnd();
        --nesting_;
        out_ += QLatin1Char('>');
        reader_.LeaveNesting();
    }

    void ConvertBinary() {
        const QByteArray data = reader_.ReadBinary();
        out_ += QLatin1Char('{');
        ++nesting_;
        const bool multiLine = data.size() >= kBytesPerLine;
        for (qsizetype i = 0; i < data.size(); i += kBytesPerLine) {
            if (multiLine) NewLine();
            out_ += QString::fromLatin1(data.mid(i, kBytesPerLine).toHex().toUpper());
        }
        --nesting_;
        out_ += QLatin1Char('}');
    }

    // 8-bit strings: bytes from 32 up stand literally as their Windows-1251 letters, except
    // the apostrophe and the one byte the code page leaves undefined.
    void ConvertNarrowString() {
        const TValueType type = reader_.ReadValue();
        const quint32 length = type == TValueType::vaString ? reader_.ReadByte() : reader_.ReadUInt32();
        const qsizetype start = reader_.Position();
        const QByteArray bytes = reader_.ReadBytes(length);
        const QString decoded = DecodeSingleByte(bytes);
        // The byte the code page leaves undefined has no text: a code would read as a character.
        if (const qsizetype undefined = decoded.indexOf(QChar(0xFFFD)); undefined >= 0)
            throw EReadError(QStringLiteral("Invalid 8-bit string: undefined byte at byte %1").arg(start + undefined));
        WriteString(bytes.size(), [&](qsizetype i) {
            const auto b = static_cast<quint8>(bytes[i]);
            return TStrChar{b, decoded[i], b >= 32 && b != 39};
        });
    }

    // 16-bit strings: ASCII from 32 up and the Cyrillic letters U+0410..U+044F stand literally,
    // every other character as its code point.
    // A pair of surrogates is one character; a lone surrogate stays as its own code.
    static std::vector<char32_t> CodePoints(const QString& text) {
        std::vector<char32_t> codes;
        codes.reserve(text.size());
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                codes.push_back(QChar::surrogateToUcs4(text[i], text[i + 1]));
                ++i;
            } else {
                codes.push_back(text[i].unicode());
            }
        }
        return codes;
    }

    void ConvertWideString() {
        const std::vector<char32_t> codes = CodePoints(reader_.ReadString());
        WriteString(static_cast<qsizetype>(codes.size()), [&](qsizetype i) {
            const char32_t u = codes[i];
            const bool cyrillic = options_.LiteralCyrillic && u >= 0x0410 && u <= 0x044F;
            const bool quoted = u >= 32 && u != 39 && (u <= 127 || cyrillic);
            return TStrChar{u, quoted ? QChar(static_cast<char16_t>(u)) : QChar(), quoted};
        });
    }

    // Quoted runs and #codes; strings over 64 characters start on a new line, and every 64
    // characters a line ends with " +".
    template <class TCharAt>
    void WriteString(qsizetype length, const TCharAt& at) {
        if (length == 0) {
            out_ += QStringLiteral("''");
            return;
        }
        ++nesting_;
        if (length > kLineLength) NewLine();
        qsizetype i = 0;
        qsizetype lineStart = 0;
        TStrChar c = at(0);
        while (i < length) {
            bool lineBreak = false;
            if (c.quoted) {
                QVarLengthArray<QChar, kLineLength + 2> run;
                run.append(QLatin1Char('\''));
                do {
                    run.append(c.literal);
                    if (++i < length) c = at(i);
                } while (i < length && c.quoted && i - lineStart < kLineLength);
                run.append(QLatin1Char('\''));
                out_.append(run.constData(), run.size());
            } else {
                out_ += QLatin1Char('#');
                AppendNumber(c.code);
                if (++i < length) c = at(i);
            }
            if (i - lineStart >= kLineLength) lineBreak = true;
            if (lineBreak && i < length) {
                out_ += QStringLiteral(" +");
                NewLine();
                lineStart = i;
            }
        }
        --nesting_;
    }

    void AppendNumber(qint64 value) {
        char buf[24];
        const auto result = std::to_chars(buf, buf + sizeof buf, value);
        out_ += QLatin1StringView(buf, result.ptr - buf);
    }

    TReader reader_;
    const TTextFormOptions& options_;
    QString out_;
    int nesting_ = 0;
    QString objectName_;
    TReader::TShortText propName_;  // the name of the property being written
};

}  // namespace

QString BinaryToText(const QByteArray& binary, const TTextFormOptions& options) {
    return TTextFormWriter(binary, options).Convert();
}
