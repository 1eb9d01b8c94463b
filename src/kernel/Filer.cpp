/*
 * Writes and reads the tagged values of the binary component form, and checks the names that both
 * forms must carry. TWriter appends a type byte and a little-endian payload to a byte array. When
 * it is built on a text form output, it hands each checked value to that output instead, and its
 * byte-level primitives raise EWriteError. TReader keeps a position into its input, checks the
 * remaining length before every read, peeks a type byte with NextValue and consumes it with
 * ReadValue. Defined properties link the two: the writer writes the name and lets a callback write
 * one value, and the reader runs the callback whose name BeginDefinedProperty announced.
 */
#include "kernel/Filer.h"

#include "kernel/Component.h"
#include "kernel/Encoding.h"
#include "kernel/TextCompare.h"
#include "kernel/TextEscape.h"
#include "kernel/TextFormOutput.h"

#include <QDateTime>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// The deepest nesting of lists and collections that EnterNesting accepts; the 201st level raises
// EReadError, which keeps SkipValue's recursion bounded on corrupt input.
constexpr int kMaxNesting = 200;

// 80-bit extended layout: sign and 15-bit exponent (bias 16383) over a 64-bit mantissa with an
// explicit integer bit, little-endian. Built portably from the parts of the value.
std::array<char, 10> EncodeExtended(long double value) {
    quint16 signExp = 0;
    quint64 mantissa = 0;
    // The sign is taken with signbit, so negative zero and a negative NaN keep their sign bit.
    if (std::signbit(value)) signExp = 0x8000;
    if (std::isnan(value)) {
        signExp |= 0x7FFF;
        // An all-ones exponent with the integer bit and the top fraction bit set is the quiet NaN
        // pattern; infinity below has only the integer bit.
        mantissa = 0xC000000000000000ULL;
    } else if (std::isinf(value)) {
        signExp |= 0x7FFF;
        mantissa = 0x8000000000000000ULL;
    } else if (value != 0) {
        int exp = 0;
        const long double fraction = std::frexp(std::fabs(value), &exp);  // [0.5, 1)
        // frexp answers a fraction times 2^exp, so the normalized exponent is exp - 1; for 1.0 it
        // gives 0.5 and exp 1, hence biased 16383 (0x3FFF).
        int biased = exp - 1 + 16383;
        // Scaling by 2^64 puts the leading one bit at bit 63, the explicit integer bit: 0.5
        // becomes 2^63, so 1.0 stores bytes 00 00 00 00 00 00 00 80 FF 3F.
        long double scaled = std::ldexp(fraction, 64);
        if (biased <= 0) {  // below the normal range: keep it as a denormal
            // A denormal has exponent field 0 but is read back with exponent 1, so the mantissa
            // shifts right by 1 - biased more places; at biased 0 that is one halving.
            scaled = std::ldexp(scaled, biased - 1);
            biased = 0;
        }
        // Clamps at the largest quint64, so a scaled value that rounds up to 2^64 is not converted
        // out of range.
        mantissa = scaled >= 18446744073709551615.0L ? std::numeric_limits<quint64>::max()
                                                      : static_cast<quint64>(scaled);
        signExp |= static_cast<quint16>(biased);
    }
    std::array<char, 10> bytes{};
    // The mantissa fills bytes 0 to 7, lowest first; the sign and exponent follow in bytes 8 and
    // 9, also lowest first.
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<char>((mantissa >> (8 * i)) & 0xFF);
    bytes[8] = static_cast<char>(signExp & 0xFF);
    bytes[9] = static_cast<char>(signExp >> 8);
    return bytes;
}

long double DecodeExtended(const char* bytes) {
    quint64 mantissa = 0;
    // Rebuilds the mantissa from byte 7 down so that byte 0 ends up lowest, the reverse of
    // EncodeExtended.
    for (int i = 7; i >= 0; --i) mantissa = (mantissa << 8) | static_cast<quint8>(bytes[i]);
    const quint16 signExp = static_cast<quint16>(static_cast<quint8>(bytes[8]) | (static_cast<quint8>(bytes[9]) << 8));
    const bool negative = (signExp & 0x8000) != 0;
    const int exp = signExp & 0x7FFF;
    long double value;
    // With an all-ones exponent, zero fraction bits below the integer bit (shifted out here) mean
    // infinity and anything else means NaN; the reader's Finite then rejects both.
    if (exp == 0x7FFF)
        value = (mantissa << 1) == 0 ? std::numeric_limits<long double>::infinity()
                                     : std::numeric_limits<long double>::quiet_NaN();
    else
        value = std::ldexp(static_cast<long double>(mantissa), (exp == 0 ? 1 : exp) - 16383 - 63);
    return negative ? -value : value;
}

template <class T>
void AppendLittleEndian(QByteArray& out, T value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof(T));  // the build targets little-endian machines
}

template <class T>
T FromLittleEndian(const char* bytes) {
    T value;
    // memcpy reads the bytes at any alignment, since positions in the input follow no alignment of
    // the type.
    std::memcpy(&value, bytes, sizeof(T));
    return value;
}

[[noreturn]] void NotFinite(long double value) {
    throw EWriteError(QStringLiteral("The number %1 cannot be stored: numbers must be finite").arg(static_cast<double>(value)));
}

void CheckName(QStringView name, bool dotted, const char* what) {
    // The name in the message is cut to 64 characters and its whitespace simplified, so a long or
    // multi-line value does not flood the error text.
    if (!IsFormName(name, dotted))
        throw EWriteError(QStringLiteral("%1 \"%2\" cannot be stored: it is not an identifier")
                              .arg(QLatin1String(what), name.left(64).toString().simplified()));
}

// NaN and the infinities have no text form: stored numbers are finite.
template <class T>
T Finite(T value) {
    if (!std::isfinite(value)) throw EReadError(QStringLiteral("Invalid property value: the number is not finite"));
    return value;
}

// Day 0 of the day numbers is 30 December 1899.
const QDateTime& DayZero() {
    // A function-local static builds the date once, on first use; UTC keeps day fractions free of
    // time-zone and daylight shifts.
    static const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
    return zero;
}

}  // namespace

bool IsFormName(QStringView name, bool dotted) {
    // An undotted name is one identifier; a dotted one is split at each '.' and every part must
    // pass, so "Font.Name" checks "Font" and then "Name".
    if (!dotted) return TComponent::IsValidIdent(name);
    qsizetype start = 0;
    // The loop runs to i == size so that the part after the last dot is checked at the end; a
    // leading, trailing or doubled dot hands an empty part to IsValidIdent.
    for (qsizetype i = 0; i <= name.size(); ++i) {
        if (i < name.size() && name[i] != QLatin1Char('.')) continue;
        if (!TComponent::IsValidIdent(name.sliced(start, i - start))) return false;
        start = i + 1;
    }
    return true;
}

bool IsPropertyLineName(QStringView name, bool inItem) {
    // Only the part before the first dot is compared, case-insensitively: "End.Width" is refused
    // everywhere, and "Object.Tag" only outside a collection item.
    qsizetype dot = 0;
    while (dot < name.size() && name[dot] != QLatin1Char('.')) ++dot;
    const QStringView first = name.first(dot);
    if (AsciiSameText(first, QLatin1StringView("end"))) return false;
    if (inItem) return true;
    for (const char* keyword : {"object", "inherited", "inline"})
        if (AsciiSameText(first, QLatin1StringView(keyword))) return false;
    return true;
}

// ---- writer ----

namespace {

// Names, identifiers and set elements are short strings of Windows-1251 bytes.
void CheckShortLength(QStringView text) {
    if (text.size() > TComponent::kMaxNameLength) throw EWriteError(TComponent::NameTooLongText(text));
}

void CheckShortString(QStringView text) {
    // A zero entry in the table marks a character with no Windows-1251 byte; U+0000 itself looks
    // up as zero, hence the extra test.
    const TSingleByteTable& bytes = SingleByteTable();
    for (const QChar c : text)
        if (bytes[c.unicode()] == 0 && c.unicode() != 0)
            throw EWriteError(QStringLiteral("Name %1 cannot be stored").arg(EscapeControls(text)));
    // The length is checked after the encoding, so an unmappable character is reported ahead of an
    // overlong name.
    CheckShortLength(text);
}

// The names of an object header as the text form must read them back: identifiers, which are
// ASCII.
void CheckObjectHeader(QStringView className, QStringView name) {
    CheckName(className, false, "Class name");
    if (className.size() > kMaxClassNameLength)
        throw EWriteError(QStringLiteral("Class name %1 is too long").arg(className));
    // An empty object name is accepted as an unnamed object; only the class name is checked then.
    if (name.isEmpty()) return;
    CheckName(name, false, "Object name");
    CheckShortLength(name);
}

}  // namespace

void TWriter::BinaryOnly() {
    throw EWriteError(QStringLiteral("Tagged values are written in the binary form only"));
}

void TWriter::DefineProperty(const QString& name, const TReaderProc&, const TWriterProc& writeData, bool hasData) {
    // Without data or a write procedure nothing is written, not even the name, so the reader never
    // meets the property. The name carries propPath_: "Font." and "Data" give "Font.Data".
    if (!hasData || !writeData) return;
    WritePropName(propPath_ + name);
    writeData(*this);
}

void TWriter::DefineBinaryProperty(const QString& name, const TBinaryReadProc&, const TBinaryWriteProc& writeData,
                                   bool hasData) {
    if (!hasData || !writeData) return;
    WritePropName(propPath_ + name);
    WriteBinary(writeData());
}

// Goes through Bytes(), so on a text form writer it raises EWriteError.
void TWriter::WriteSignature() { Bytes().append(kFilerSignature, 4); }

void TWriter::WriteValue(TValueType type) { WriteByte(static_cast<quint8>(type)); }

// Written first and checked when that fails, so that a name is looked at once.
void TWriter::WriteStr(QStringView text) {
    QByteArray& out = Bytes();
    const qsizetype start = out.size();
    out.append(static_cast<char>(text.size()));
    // The length byte goes in before the text. It stays only when AppendSingleByte answers
    // negative, meaning every character was encoded, and the length fits a byte. A 300-character
    // name first stores byte 44, so that case also truncates back to start and goes on to
    // CheckShortString.
    if (AppendSingleByte(text, out) < 0 && text.size() <= 255) return;
    out.truncate(start);
    CheckShortString(text);
}

void TWriter::WritePropName(QStringView name) {
    // The dotted check runs in both forms. The binary form then relies on WriteStr for encoding
    // and length, while the text form checks the length itself and refuses a name that starts with
    // a keyword.
    CheckName(name, true, "Property name");
    if (!text_) return WriteStr(name);
    CheckShortLength(name);  // an identifier is ASCII
    if (!IsPropertyLineName(name, inItem_))
        throw EWriteError(QStringLiteral("Property name %1 cannot be stored: it is a keyword of the text form").arg(name));
    text_->BeginProperty(name);
}

void TWriter::WriteObjectHeader(QStringView className, QStringView name) {
    if (!text_) {
        // The binary header is two short strings, the class name and then the object name.
        WriteStr(className);
        return WriteStr(name);
    }
    CheckObjectHeader(className, name);
    text_->BeginObject(0, 0, className, name);
}

void TWriter::WriteUInt32(quint32 value) { AppendLittleEndian(Bytes(), value); }

void TWriter::WriteInteger(qint64 value) {
    // text_ is set only by the text constructor and out_ only by the byte-array one, so the binary
    // branches below use out_ directly.
    if (text_) return text_->Integer(value);
    // Takes the smallest width that holds the value: 100 takes vaInt8 and one byte, 200 vaInt16
    // and two, 70000 vaInt32 and four, and 2^40 vaInt64 and eight.
    if (value >= -128 && value <= 127) {
        WriteValue(TValueType::vaInt8);
        AppendLittleEndian(*out_, static_cast<qint8>(value));
    } else if (value >= -32768 && value <= 32767) {
        WriteValue(TValueType::vaInt16);
        AppendLittleEndian(*out_, static_cast<qint16>(value));
    } else if (value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max()) {
        WriteValue(TValueType::vaInt32);
        AppendLittleEndian(*out_, static_cast<qint32>(value));
    } else {
        WriteValue(TValueType::vaInt64);
        AppendLittleEndian(*out_, value);
    }
}

// Goes through WriteIdent, so the binary form gets a vaTrue or vaFalse type byte with no payload
// and the text form gets the identifier.
void TWriter::WriteBoolean(bool value) { WriteIdent(value ? u"True" : u"False"); }

void TWriter::WriteFloat(long double value) {
    // Non-finite values are refused before a form is chosen, since neither the text form nor the
    // reader's Finite accepts them.
    if (!std::isfinite(value)) NotFinite(value);
    if (text_) return text_->Extended(value);
    WriteValue(TValueType::vaExtended);
    const std::array<char, 10> bytes = EncodeExtended(value);
    out_->append(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

void TWriter::WriteSingle(float value) {
    if (!std::isfinite(value)) NotFinite(value);
    if (text_) return text_->Single(value);
    WriteValue(TValueType::vaSingle);
    AppendLittleEndian(*out_, value);
}

void TWriter::WriteCurrency(double value) {
    // Scales to ten-thousandths and rounds: 1.23456 becomes 12345.6 and then 12346. The negated
    // comparison also catches NaN and infinity, and 9.2e18 lies under the qint64 maximum, so the
    // cast stays in range.
    const double scaled = std::round(value * 10000.0);
    if (!(std::fabs(scaled) < 9.2e18)) throw EWriteError(QStringLiteral("Currency value %1 is out of range").arg(value));
    WriteScaledCurrency(static_cast<qint64>(scaled));
}

void TWriter::WriteScaledCurrency(qint64 scaled) {
    if (text_) return text_->Currency(scaled);
    WriteValue(TValueType::vaCurrency);
    AppendLittleEndian(*out_, scaled);
}

void TWriter::WriteDate(double value) {
    if (!std::isfinite(value)) NotFinite(value);
    if (text_) return text_->Date(value);
    WriteValue(TValueType::vaDate);
    AppendLittleEndian(*out_, value);
}

void TWriter::WriteString(QStringView value) {
    // The text form picks narrow or wide by whether every character has a Windows-1251 byte, the
    // same test the binary form makes by trying the encoding.
    if (text_) {
        const TSingleByteTable& bytes = SingleByteTable();
        for (const QChar c : value)
            if (bytes[c.unicode()] == 0 && c.unicode() != 0) return text_->WideString(value);
        return text_->NarrowString(value);
    }
    // start marks where this value began, so a failed single-byte encoding can drop its type and
    // length bytes too.
    const qsizetype start = out_->size();
    // Up to 255 characters take vaString with a length byte; 300 characters take vaLString with
    // the four-byte length 300.
    if (value.size() <= 255) {
        WriteValue(TValueType::vaString);
        WriteByte(static_cast<quint8>(value.size()));
    } else {
        WriteValue(TValueType::vaLString);
        WriteUInt32(static_cast<quint32>(value.size()));
    }
    // A non-negative answer means some character had no single byte; the whole value is then
    // rewritten as vaWString.
    if (AppendSingleByte(value, *out_) >= 0) {
        out_->truncate(start);
        WriteWideString(value);
    }
}

void TWriter::WriteWideString(QStringView value) {
    if (text_) return text_->WideString(value);
    WriteValue(TValueType::vaWString);
    WriteUInt32(static_cast<quint32>(value.size()));
    // The length counts UTF-16 code units, so a character outside the BMP counts as two and is
    // written as its surrogate pair, two bytes each, low byte first.
    for (const QChar c : value) AppendLittleEndian(*out_, static_cast<quint16>(c.unicode()));
}

// The text form shows what the UTF-8 bytes read back as.
void TWriter::WriteUTF8String(const QString& value) {
    const QByteArray bytes = value.toUtf8();
    if (text_) return text_->WideString(QString::fromUtf8(bytes));
    WriteValue(TValueType::vaUTF8String);
    // The length is the UTF-8 byte count, not the character count: "é" stores length 2.
    WriteUInt32(static_cast<quint32>(bytes.size()));
    out_->append(bytes);
}

// False, True, nil and Null read back under these names whatever their letter case.
void TWriter::WriteIdent(QStringView ident) {
    // Names are compared with AsciiSameText, so "TRUE" and "true" both take vaTrue; the text form
    // writes the spelling found in this table.
    static const std::pair<QLatin1StringView, TValueType> kNamed[] = {
        {QLatin1StringView("False"), TValueType::vaFalse},
        {QLatin1StringView("True"), TValueType::vaTrue},
        {QLatin1StringView("nil"), TValueType::vaNil},
        {QLatin1StringView("Null"), TValueType::vaNull},
    };
    for (const auto& [name, type] : kNamed) {
        if (!AsciiSameText(ident, name)) continue;
        if (text_) return text_->Ident(QString(name));
        return WriteValue(type);
    }
    // Any other identifier may be dotted; the binary form stores it as vaIdent followed by a short
    // string.
    CheckName(ident, true, "Identifier");
    if (text_) {
        CheckShortLength(ident);
        return text_->Ident(ident);
    }
    WriteValue(TValueType::vaIdent);
    WriteStr(ident);
}

void TWriter::WriteSet(const QStringList& elements) {
    // All elements are checked before anything is written, so a bad element leaves the output
    // untouched.
    for (const QString& e : elements) {
        CheckName(e, false, "Set element");
        CheckShortLength(e);
    }
    if (text_) return text_->Set(elements);
    WriteValue(TValueType::vaSet);
    for (const QString& e : elements) WriteStr(e);
    // This zero byte reads back as an empty short string, which is how ReadSet and SkipValue find
    // the end of the set.
    WriteByte(0);
}

void TWriter::WriteBinary(const QByteArray& data) {
    if (text_) return text_->Binary(data);
    WriteValue(TValueType::vaBinary);
    WriteUInt32(static_cast<quint32>(data.size()));
    out_->append(data);
}

void TWriter::WriteListBegin() {
    if (text_) return text_->ListBegin();
    // A list has no count: values follow until the zero byte of WriteListEnd, which the reader's
    // EndOfList detects.
    WriteValue(TValueType::vaList);
}

void TWriter::WriteListEnd() {
    if (text_) return text_->ListEnd();
    WriteByte(0);
}

void TWriter::WriteVariant(const QVariant& value) {
    // The type id chooses the value type; an invalid variant writes nil and a nullptr one writes
    // Null, matching what ReadVariant answers for them.
    switch (value.typeId()) {
    case QMetaType::UnknownType: WriteIdent(u"nil"); break;
    case QMetaType::Nullptr: WriteIdent(u"Null"); break;
    case QMetaType::Bool: WriteBoolean(value.toBool()); break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    // All narrower integer types widen to qint64 and take WriteInteger's smallest width.
    case QMetaType::UChar: WriteInteger(value.toLongLong()); break;
    case QMetaType::ULongLong: WriteInteger(static_cast<qint64>(value.toULongLong())); break;
    case QMetaType::Float: WriteSingle(value.toFloat()); break;
    case QMetaType::Double: WriteFloat(value.toDouble()); break;
    case QMetaType::QDateTime:
        // Milliseconds from DayZero are divided by the milliseconds in a day: noon on 31 December
        // 1899 gives 1.5.
        WriteDate(static_cast<double>(DayZero().msecsTo(value.toDateTime())) / 86400000.0);
        break;
    case QMetaType::QByteArray: WriteBinary(value.toByteArray()); break;
    default:
        // Anything else that converts to a string is stored as a string, so it reads back as a
        // QString rather than as its own type.
        if (!value.canConvert<QString>())
            throw EWriteError(QStringLiteral("A variant of type %1 cannot be stored").arg(QLatin1String(value.typeName())));
        WriteString(value.toString());
        break;
    }
}

// ---- reader ----

void TReader::DefineProperty(const QString& name, const TReaderProc& readData, const TWriterProc&, bool) {
    // Runs only the first DefineProperty whose name matches, case-insensitively, the one set by
    // BeginDefinedProperty. The flag keeps later matches in the same round from reading again, and
    // tells the caller whether any class claimed the name.
    if (definedHandled_ || !readData || !AsciiSameText(name, definedName_)) return;
    readData(*this);
    definedHandled_ = true;
}

void TReader::DefineBinaryProperty(const QString& name, const TBinaryReadProc& readData, const TBinaryWriteProc&,
                                   bool) {
    if (definedHandled_ || !readData || !AsciiSameText(name, definedName_)) return;
    // ReadBinary checks the vaBinary type and the length before the callback sees the bytes.
    readData(ReadBinary());
    definedHandled_ = true;
}

void TReader::BeginDefinedProperty(const QString& name) {
    // Must be called before the DefineProperties calls for each property met, since it resets the
    // handled flag.
    definedName_ = name;
    definedHandled_ = false;
}

void TReader::Error(const QString& message) const { throw EReadError(message); }

void TReader::InvalidValue(TValueType) const { Error(QStringLiteral("Invalid property value")); }

void TReader::EnterNesting() {
    // The depth is restored before raising, so the count stays balanced when the exception skips
    // the caller's LeaveNesting.
    if (++depth_ > kMaxNesting) {
        --depth_;
        Error(QStringLiteral("Objects and lists are nested too deeply"));
    }
}

void TReader::Need(qsizetype count) const {
    // Compares against the bytes remaining rather than pos_ + count, so a huge count cannot
    // overflow; negative counts are refused as well.
    if (count < 0 || count > in_.size() - pos_) Error(QStringLiteral("Stream read error"));
}

quint8 TReader::ReadByte() {
    Need(1);
    return static_cast<quint8>(in_[pos_++]);
}

quint8 TReader::PeekByte() const {
    Need(1);
    return static_cast<quint8>(in_[pos_]);
}

QByteArray TReader::ReadBytes(qsizetype count) { return QByteArray(Take(count), count); }

const char* TReader::Take(qsizetype count) {
    // The returned pointer points into in_ and holds while in_ is not modified.
    Need(count);
    const char* bytes = in_.constData() + pos_;
    pos_ += count;
    return bytes;
}

quint32 TReader::ReadUInt32() { return FromLittleEndian<quint32>(Take(4)); }

qint64 TReader::ReadSigned(int bytes) {
    // The width is the payload size of vaInt8 through vaInt64; each read is sign-extended to
    // qint64 by the narrower type's conversion.
    const char* raw = Take(bytes);
    switch (bytes) {
    case 1: return FromLittleEndian<qint8>(raw);
    case 2: return FromLittleEndian<qint16>(raw);
    case 4: return FromLittleEndian<qint32>(raw);
    default: return FromLittleEndian<qint64>(raw);
    }
}

void TReader::ReadSignature() {
    // Take raises on fewer than four bytes before memcmp compares them.
    if (std::memcmp(Take(4), kFilerSignature, 4) != 0) Error(QStringLiteral("Invalid stream format"));
}

TValueType TReader::NextValue() const {
    Need(1);
    const auto type = static_cast<quint8>(in_[pos_]);
    // Bytes beyond the last enumerator are refused, so the cast below always yields a declared
    // TValueType.
    if (type > kMaxValueType) Error(QStringLiteral("Invalid value type %1").arg(type));
    return static_cast<TValueType>(type);
}

TValueType TReader::ReadValue() {
    const TValueType type = NextValue();
    // NextValue has already checked that a byte is there.
    ++pos_;
    return type;
}

bool TReader::EndOfList() const {
    Need(1);
    // The list end is a zero byte, the same value as vaNull's type byte.
    return in_[pos_] == 0;
}

void TReader::ReadListBegin() {
    const TValueType type = ReadValue();
    if (type != TValueType::vaList) InvalidValue(type);
}

void TReader::ReadListEnd() {
    // Reads and consumes one byte; anything but zero means the list held more values than the
    // caller read.
    if (ReadByte() != 0) Error(QStringLiteral("Invalid property value"));
}

QString TReader::ReadStr() {
    const quint8 length = ReadByte();
    // The length is 0 to 255; Take raises if the input holds fewer bytes.
    return DecodeSingleByte(QByteArrayView(Take(length), length));
}

QStringView TReader::ReadStr(TShortText& buffer) {
    const quint8 length = ReadByte();
    // With 256 inline slots and a length of at most 255, the buffer never needs the heap.
    buffer.resize(length);
    DecodeSingleByte(QByteArrayView(Take(length), length), buffer.data());
    return QStringView(buffer.constData(), length);
}

qint32 TReader::ReadInteger() {
    // On a value outside qint32, the position returns to the type byte before raising, as if
    // nothing had been read; 2^40 stored as vaInt64 raises here.
    const qsizetype start = pos_;
    const qint64 value = ReadInt64();
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max()) {
        pos_ = start;
        Error(QStringLiteral("Invalid property value"));
    }
    return static_cast<qint32>(value);
}

qint64 TReader::ReadInt64() {
    const TValueType type = ReadValue();
    // InvalidValue never returns, so the switch needs no final return.
    switch (type) {
    case TValueType::vaInt8: return ReadSigned(1);
    case TValueType::vaInt16: return ReadSigned(2);
    case TValueType::vaInt32: return ReadSigned(4);
    case TValueType::vaInt64: return ReadSigned(8);
    default: InvalidValue(type);
    }
}

bool TReader::ReadBoolean() {
    const TValueType type = ReadValue();
    if (type == TValueType::vaTrue) return true;
    if (type != TValueType::vaFalse) InvalidValue(type);
    return false;
}

long double TReader::ReadFloat() {
    // Peeks, so that each branch's reader consumes its own type byte; only vaExtended is consumed
    // here. Currency comes back in units and a date as its day number; other types go to
    // ReadInt64, which raises for non-integers.
    switch (NextValue()) {
    case TValueType::vaExtended: ReadValue(); return Finite(DecodeExtended(Take(10)));
    case TValueType::vaSingle: return ReadSingle();
    case TValueType::vaCurrency: return ReadCurrency();
    case TValueType::vaDate: return ReadDate();
    default: return static_cast<long double>(ReadInt64());
    }
}

float TReader::ReadSingle() {
    const TValueType type = ReadValue();
    if (type != TValueType::vaSingle) InvalidValue(type);
    return Finite(FromLittleEndian<float>(Take(4)));
}

// A stored 12346 becomes 1.2346.
double TReader::ReadCurrency() { return static_cast<double>(ReadScaledCurrency()) / 10000.0; }

qint64 TReader::ReadScaledCurrency() {
    const TValueType type = ReadValue();
    if (type != TValueType::vaCurrency) InvalidValue(type);
    return ReadSigned(8);
}

double TReader::ReadDate() {
    const TValueType type = ReadValue();
    if (type != TValueType::vaDate) InvalidValue(type);
    return Finite(FromLittleEndian<double>(Take(8)));
}

QString TReader::ReadString() {
    const TValueType type = ReadValue();
    // vaString has a one-byte length, vaLString and vaUTF8String have four-byte byte counts, and
    // vaWString has a four-byte count of UTF-16 units.
    switch (type) {
    case TValueType::vaString: {
        const quint8 length = ReadByte();
        return DecodeSingleByte(QByteArrayView(Take(length), length));
    }
    case TValueType::vaLString: {
        const quint32 length = ReadUInt32();
        return DecodeSingleByte(QByteArrayView(Take(length), length));
    }
    case TValueType::vaUTF8String: {
        const quint32 length = ReadUInt32();
        return QString::fromUtf8(Take(length), length);
    }
    case TValueType::vaWString: {
        const quint32 count = ReadUInt32();
        // The count is widened before doubling so that counts above 2^31 cannot wrap in 32 bits.
        // The bytes are taken before the QString is allocated, so a length the input cannot hold
        // raises before any memory is reserved.
        const char* units = Take(static_cast<qsizetype>(count) * 2);
        QString text(count, Qt::Uninitialized);
        for (quint32 i = 0; i < count; ++i) text[i] = QChar(FromLittleEndian<quint16>(units + 2 * i));
        return text;
    }
    default: InvalidValue(type);
    }
}

QString TReader::ReadIdent() {
    const TValueType type = ReadValue();
    switch (type) {
    // The named value types return the spellings that WriteIdent uses.
    case TValueType::vaIdent: return ReadStr();
    case TValueType::vaFalse: return QStringLiteral("False");
    case TValueType::vaTrue: return QStringLiteral("True");
    case TValueType::vaNil: return QStringLiteral("nil");
    case TValueType::vaNull: return QStringLiteral("Null");
    default: InvalidValue(type);
    }
}

QStringList TReader::ReadSet() {
    const TValueType type = ReadValue();
    if (type != TValueType::vaSet) InvalidValue(type);
    QStringList elements;
    // Stops at the empty string that WriteSet's trailing zero byte reads as.
    for (QString name = ReadStr(); !name.isEmpty(); name = ReadStr()) elements.append(name);
    return elements;
}

QByteArray TReader::ReadBinary() {
    const TValueType type = ReadValue();
    if (type != TValueType::vaBinary) InvalidValue(type);
    return ReadBytes(ReadUInt32());
}

QVariant TReader::ReadVariant() {
    // Peeks the type and lets the typed reader consume it, except for nil and Null, which have no
    // payload.
    switch (NextValue()) {
    case TValueType::vaNil: ReadValue(); return {};
    case TValueType::vaNull: ReadValue(); return QVariant::fromValue(nullptr);
    case TValueType::vaFalse:
    case TValueType::vaTrue: return ReadBoolean();
    case TValueType::vaInt8:
    case TValueType::vaInt16:
    // Widths up to 32 bits come back as a qint32 variant; vaInt64 comes back as qint64.
    case TValueType::vaInt32: return ReadInteger();
    case TValueType::vaInt64: return ReadInt64();
    // Extended values narrow to double.
    case TValueType::vaExtended: return static_cast<double>(ReadFloat());
    case TValueType::vaSingle: return ReadSingle();
    case TValueType::vaCurrency: return ReadCurrency();
    case TValueType::vaDate: {
        const double days = ReadDate();
        // Day numbers beyond 3.0e6 are refused, which keeps days times 86400000 (at most about
        // 2.6e14) well within llround's range.
        if (!std::isfinite(days) || std::fabs(days) > 3.0e6) Error(QStringLiteral("Invalid date value"));
        return DayZero().addMSecs(std::llround(days * 86400000.0));
    }
    case TValueType::vaBinary: return ReadBinary();
    case TValueType::vaString:
    case TValueType::vaLString:
    case TValueType::vaWString:
    case TValueType::vaUTF8String: return ReadString();
    // Lists, sets, identifiers and collections have no variant form and raise here.
    default: InvalidValue(NextValue());
    }
}

void TReader::SkipValue() {
    // Consumes exactly one value, so an unknown property can be passed over; each case takes its
    // fixed payload or reads its length first.
    const TValueType type = ReadValue();
    switch (type) {
    case TValueType::vaNull:
    case TValueType::vaFalse:
    case TValueType::vaTrue:
    case TValueType::vaNil: break;
    case TValueType::vaList:
        // Lists recurse, counting one level each, so deeply nested input stops at kMaxNesting.
        EnterNesting();
        while (!EndOfList()) SkipValue();
        ReadListEnd();
        LeaveNesting();
        break;
    case TValueType::vaInt8: Take(1); break;
    case TValueType::vaInt16: Take(2); break;
    case TValueType::vaInt32:
    case TValueType::vaSingle: Take(4); break;
    case TValueType::vaExtended: Take(10); break;
    case TValueType::vaString:
    // vaIdent carries a short string, just as vaString does.
    case TValueType::vaIdent: Take(ReadByte()); break;
    case TValueType::vaBinary:
    case TValueType::vaLString:
    case TValueType::vaUTF8String: Take(ReadUInt32()); break;
    // Widened before doubling, as in ReadString.
    case TValueType::vaWString: Take(static_cast<qsizetype>(ReadUInt32()) * 2); break;
    case TValueType::vaSet:
        // Set elements run up to the empty string; none are kept.
        for (QString name = ReadStr(); !name.isEmpty(); name = ReadStr()) {
        }
        break;
    case TValueType::vaCollection:
        EnterNesting();
        // Each item is an optional integer prefix, read here only to move past it, then a list of
        // property name and value pairs ended by zero; a final zero ends the collection.
        while (!EndOfList()) {
            const TValueType next = NextValue();
            if (next == TValueType::vaInt8 || next == TValueType::vaInt16 || next == TValueType::vaInt32)
                ReadInteger();
            ReadListBegin();
            while (!EndOfList()) {
                ReadStr();
                SkipValue();
            }
            ReadListEnd();
        }
        ReadListEnd();
        LeaveNesting();
        break;
    case TValueType::vaCurrency:
    case TValueType::vaDate:
    // Currency, date and vaInt64 all have eight-byte payloads.
    case TValueType::vaInt64: Take(8); break;
    }
}
