// BinaryToText: renders the binary component form as indented text.
#include "kernel/Encoding.h"
#include "kernel/TextForm.h"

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

QString NonFinite(long double value) {
    if (std::isnan(value)) return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// General format with up to 15 significant digits.
QString FormatGeneral(double value) {
    if (!std::isfinite(value)) return NonFinite(value);
    char buf[64];
    const auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    return NormalizeExponent(QString::fromLatin1(buf, result.ptr - buf));
}

// Rounded to 16 significant digits and written with exactly 18 digits after the point. Values
// whose 16 digits do not fit that layout (below 0.001 or from 1E16 up) are written in
// scientific notation with the same 16 digits, so that no digit is lost.
QString FormatExtended(long double value) {
    if (!std::isfinite(value)) return NonFinite(value);
    char buf[64];
    const auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 15);
    const QString sci = QString::fromLatin1(buf, result.ptr - buf);  // [-]d.ddddddddddddddde[+-]XX
    const bool negative = sci.startsWith(QLatin1Char('-'));
    const qsizetype e = sci.indexOf(QLatin1Char('e'));
    QString digits = sci.mid(negative ? 1 : 0, e - (negative ? 1 : 0));
    digits.remove(QLatin1Char('.'));
    const int exponent = sci.mid(e + 1).toInt();
    const QString sign = negative ? QStringLiteral("-") : QString();
    if (exponent < -3 || exponent > 15)
        return sign + digits.left(1) + QLatin1Char('.') + digits.mid(1) + QLatin1Char('E') + QString::number(exponent);
    QString integer, fraction;
    if (exponent >= 0) {
        integer = digits.left(exponent + 1);
        fraction = digits.mid(exponent + 1);
    } else {
        integer = QStringLiteral("0");
        fraction = QString(-exponent - 1, QLatin1Char('0')) + digits;
    }
    return sign + integer + QLatin1Char('.') + fraction.leftJustified(18, QLatin1Char('0'));
}

// One character of a string value: its code and whether it may stand inside quotes.
struct TStrChar {
    char32_t code;
    QString literal;
    bool quoted;
};

class TTextFormWriter {
public:
    TTextFormWriter(const QByteArray& binary, const TTextFormOptions& options) : reader_(binary), options_(options) {}

    QString Convert() {
        reader_.ReadSignature();
        ConvertObject();
        return out_;
    }

private:
    void Indent() { out_ += QString(nesting_ * 2, QLatin1Char(' ')); }
    void NewLine() {
        out_ += kLineBreak;
        Indent();
    }

    void ConvertObject() {
        reader_.EnterNesting();
        quint8 flags = 0;
        qint32 position = 0;
        if (!reader_.AtEnd() && (reader_.PeekByte() & 0xF0) == 0xF0) {
            flags = reader_.ReadByte() & 0x0F;
            if (flags & ffChildPos) position = reader_.ReadInteger();
        }
        const QString className = reader_.ReadStr();
        objectName_ = reader_.ReadStr();
        Indent();
        if (flags & ffInherited)
            out_ += QStringLiteral("inherited ");
        else if (flags & ffInline)
            out_ += QStringLiteral("inline ");
        else
            out_ += QStringLiteral("object ");
        if (!objectName_.isEmpty()) out_ += objectName_ + QStringLiteral(": ");
        out_ += className;
        if (flags & ffChildPos) out_ += QStringLiteral(" [%1]").arg(position);
        out_ += kLineBreak;
        ++nesting_;
        while (!reader_.EndOfList()) ConvertProperty();
        reader_.ReadListEnd();
        while (!reader_.EndOfList()) ConvertObject();
        reader_.ReadListEnd();
        --nesting_;
        Indent();
        out_ += QStringLiteral("end") + kLineBreak;
        reader_.LeaveNesting();
    }

    void ConvertProperty() {
        propName_ = reader_.ReadStr();
        Indent();
        out_ += propName_ + QStringLiteral(" = ");
        ConvertValue();
        out_ += kLineBreak;
    }

    void ConvertValue() {
        const auto rawType = reader_.PeekByte();
        if (rawType > kMaxValueType)
            throw EReadError(QStringLiteral("Error reading %1%2%3: %4")
                                 .arg(objectName_, QStringLiteral("."), propName_)
                                 .arg(rawType));
        switch (reader_.NextValue()) {
        case TValueType::vaList: ConvertList(); break;
        case TValueType::vaInt8:
        case TValueType::vaInt16:
        case TValueType::vaInt32:
        case TValueType::vaInt64: out_ += QString::number(reader_.ReadInt64()); break;
        case TValueType::vaExtended: out_ += FormatExtended(reader_.ReadFloat()); break;
        case TValueType::vaSingle: out_ += FormatGeneral(reader_.ReadSingle()) + QLatin1Char('s'); break;
        case TValueType::vaCurrency: out_ += QString::number(reader_.ReadScaledCurrency()) + QLatin1Char('c'); break;
        case TValueType::vaDate: out_ += FormatGeneral(reader_.ReadDate()) + QLatin1Char('d'); break;
        case TValueType::vaString:
        case TValueType::vaLString: ConvertNarrowString(); break;
        case TValueType::vaWString:
        case TValueType::vaUTF8String: WriteString(WideChars(reader_.ReadString())); break;
        case TValueType::vaIdent: {
            QString ident = reader_.ReadIdent();
            if (options_.Substitution && !options_.Substitution->Search.isEmpty())
                ident.replace(options_.Substitution->Search, options_.Substitution->Replacement);
            out_ += ident;
            break;
        }
        case TValueType::vaFalse:
        case TValueType::vaTrue:
        case TValueType::vaNil:
        case TValueType::vaNull: out_ += reader_.ReadIdent(); break;
        case TValueType::vaSet:
            out_ += QLatin1Char('[') + reader_.ReadSet().join(QStringLiteral(", ")) + QLatin1Char(']');
            break;
        case TValueType::vaBinary: ConvertBinary(); break;
        case TValueType::vaCollection: ConvertCollection(); break;
        }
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
            if (next == TValueType::vaInt8 || next == TValueType::vaInt16 || next == TValueType::vaInt32)
                out_ += QStringLiteral(" [%1]").arg(reader_.ReadInteger());
            out_ += kLineBreak;
            reader_.ReadListBegin();
            ++nesting_;
            while (!reader_.EndOfList()) ConvertProperty();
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
        const QByteArray bytes = reader_.ReadBytes(length);
        const QString decoded = DecodeSingleByte(bytes);
        std::vector<TStrChar> chars;
        chars.reserve(bytes.size());
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            const auto b = static_cast<quint8>(bytes[i]);
            const bool quoted = b >= 32 && b != 39 && decoded[i] != QChar(0xFFFD);
            chars.push_back({b, QString(decoded[i]), quoted});
        }
        WriteString(chars);
    }

    // 16-bit strings: ASCII from 32 up and the Cyrillic letters U+0410..U+044F stand literally,
    // every other character as its code point.
    std::vector<TStrChar> WideChars(const QString& text) const {
        std::vector<TStrChar> chars;
        chars.reserve(text.size());
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                chars.push_back({QChar::surrogateToUcs4(c, text[i + 1]), text.mid(i, 2), false});
                ++i;
                continue;
            }
            const char16_t u = c.unicode();
            const bool cyrillic = options_.LiteralCyrillic && u >= 0x0410 && u <= 0x044F;
            chars.push_back({u, QString(c), u >= 32 && u != 39 && (u <= 127 || cyrillic)});
        }
        return chars;
    }

    // Quoted runs and #codes; strings over 64 characters start on a new line, and every 64
    // characters a line ends with " +".
    void WriteString(const std::vector<TStrChar>& chars) {
        const auto length = static_cast<qsizetype>(chars.size());
        if (length == 0) {
            out_ += QStringLiteral("''");
            return;
        }
        ++nesting_;
        if (length > kLineLength) NewLine();
        qsizetype i = 0;
        qsizetype lineStart = 0;
        while (i < length) {
            bool lineBreak = false;
            if (chars[i].quoted) {
                out_ += QLatin1Char('\'');
                do {
                    out_ += chars[i].literal;
                    ++i;
                } while (i < length && chars[i].quoted && i - lineStart < kLineLength);
                out_ += QLatin1Char('\'');
            } else {
                out_ += QLatin1Char('#') + QString::number(chars[i].code);
                ++i;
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

    TReader reader_;
    const TTextFormOptions& options_;
    QString out_;
    int nesting_ = 0;
    QString objectName_;
    QString propName_;
};

}  // namespace

QString BinaryToText(const QByteArray& binary, const TTextFormOptions& options) {
    return TTextFormWriter(binary, options).Convert();
}
