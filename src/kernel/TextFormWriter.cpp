// BinaryToText: reads the binary component form and has the text form laid out from it.
#include "kernel/Encoding.h"
#include "kernel/TextForm.h"
#include "kernel/TextFormOutput.h"

namespace {

// Walks the binary form once, front to back. reader_ consumes the bytes while text_ gets matching
// begin and end calls in the order the bytes nest. objectName_ and propName_ hold the names being
// read, so a bad value byte can be reported with its object and property.
class TTextFormWriter {
public:
    TTextFormWriter(const QByteArray& binary, const TTextFormOptions& options)
        : reader_(binary), text_(options, binary.size() * 2) {}

    // The input must be the signature followed by exactly one root object. Any byte left after
    // that object is reported with its offset.
    QString Convert() {
        reader_.ReadSignature();
        ConvertObject();
        if (!reader_.AtEnd())
            throw EReadError(QStringLiteral("Unexpected data after the object at byte %1").arg(reader_.Position()));
        return text_.Take();
    }

private:
    // Everything written as a name must read back as that name and nothing else: a name that
    // is not an identifier (a line break, "end" on a line of its own) would change the text's
    // structure.
    QStringView ReadName(TReader::TShortText& buffer, const char* what, bool dotted, bool optional = false) {
        // The offset is taken before the read, so the error points at the first byte of the name.
        const qsizetype position = reader_.Position();
        const QStringView name = reader_.ReadStr(buffer);
        // An empty name passes only when optional is set, as for an unnamed object. dotted is set
        // for property names and identifiers, but not for class names or set elements.
        if ((optional && name.isEmpty()) || IsFormName(name, dotted)) return name;
        throw EReadError(QStringLiteral("Invalid %1 at byte %2").arg(QLatin1String(what)).arg(position));
    }

    QStringView ReadPropName(bool inItem) {
        const qsizetype position = reader_.Position();
        // Read into the member propName_, not a local buffer, so ConvertValue can still name the
        // property in its error text.
        const QStringView name = ReadName(propName_, "property name", true);
        if (!IsPropertyLineName(name, inItem))
            throw EReadError(QStringLiteral("Invalid property name at byte %1").arg(position));
        return name;
    }

    void ConvertObject() {
        reader_.EnterNesting();
        quint8 flags = 0;
        qint32 position = 0;
        // A leading byte whose high four bits are all set is a prefix, not the class name. Its low
        // four bits are the flags, so 0xF5 gives flags 0x05. When ffChildPos is among them, an
        // integer position follows.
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
        text_.BeginObject(flags, position, className, objectName_);
        while (!reader_.EndOfList()) ConvertProperty(false);
        reader_.ReadListEnd();
        while (!reader_.EndOfList()) ConvertObject();
        reader_.ReadListEnd();
        text_.EndObject();
        reader_.LeaveNesting();
    }

    void ConvertProperty(bool inItem) {
        text_.BeginProperty(ReadPropName(inItem));
        ConvertValue();
    }

    void ConvertValue() {
        const auto rawType = reader_.PeekByte();
        // The raw byte is checked before NextValue, so an unknown type is reported as
        // objectName_.propName_ with its number.
        if (rawType > kMaxValueType)
            throw EReadError(QStringLiteral("Error reading %1%2%3: %4")
                                 .arg(objectName_, QStringLiteral("."), QStringView(propName_.constData(), propName_.size()))
                                 .arg(rawType));
        switch (reader_.NextValue()) {
        case TValueType::vaList: ConvertList(); break;
        case TValueType::vaInt8:
        case TValueType::vaInt16:
        case TValueType::vaInt32:
        // Every integer width is read through ReadInt64 and written by one Integer call.
        case TValueType::vaInt64: text_.Integer(reader_.ReadInt64()); break;
        case TValueType::vaExtended: text_.Extended(reader_.ReadFloat()); break;
        case TValueType::vaSingle: text_.Single(reader_.ReadSingle()); break;
        case TValueType::vaCurrency: text_.Currency(reader_.ReadScaledCurrency()); break;
        case TValueType::vaDate: text_.Date(reader_.ReadDate()); break;
        case TValueType::vaString:
        case TValueType::vaLString: ConvertNarrowString(); break;
        case TValueType::vaWString:
        case TValueType::vaUTF8String: text_.WideString(reader_.ReadString()); break;
        case TValueType::vaIdent: {
            // The type byte is consumed first, and the identifier is then checked as a dotted
            // name. The four fixed values below go through ReadIdent without that check.
            reader_.ReadValue();
            TReader::TShortText buffer;
            text_.Ident(ReadName(buffer, "identifier", true));
            break;
        }
        case TValueType::vaFalse:
        case TValueType::vaTrue:
        case TValueType::vaNil:
        case TValueType::vaNull: text_.Ident(reader_.ReadIdent()); break;
        case TValueType::vaSet: ConvertSet(); break;
        case TValueType::vaBinary: text_.Binary(reader_.ReadBinary()); break;
        case TValueType::vaCollection: ConvertCollection(); break;
        }
    }

    void ConvertSet() {
        reader_.ReadValue();
        QStringList elements;
        TReader::TShortText buffer;
        while (reader_.PeekByte() != 0) elements.append(ReadName(buffer, "set element", false).toString());
        reader_.ReadByte();
        text_.Set(elements);
    }

    void ConvertList() {
        reader_.ReadListBegin();
        reader_.EnterNesting();
        text_.ListBegin();
        while (!reader_.EndOfList()) ConvertValue();
        reader_.ReadListEnd();
        text_.ListEnd();
        reader_.LeaveNesting();
    }

    void ConvertCollection() {
        reader_.ReadValue();
        reader_.EnterNesting();
        text_.CollectionBegin();
        while (!reader_.EndOfList()) {
            const TValueType next = reader_.NextValue();
            // An item may start with an 8-, 16- or 32-bit index. text_ receives its address, or
            // nullptr when the item has none.
            if (next == TValueType::vaInt8 || next == TValueType::vaInt16 || next == TValueType::vaInt32) {
                const qint32 index = reader_.ReadInteger();
                text_.ItemBegin(&index);
            } else {
                text_.ItemBegin(nullptr);
            }
            reader_.ReadListBegin();
            while (!reader_.EndOfList()) ConvertProperty(true);
            reader_.ReadListEnd();
            text_.ItemEnd();
        }
        reader_.ReadListEnd();
        text_.CollectionEnd();
        reader_.LeaveNesting();
    }

    // The byte the code page leaves undefined has no text: a code would read as a character.
    void ConvertNarrowString() {
        const TValueType type = reader_.ReadValue();
        // A short string carries a one-byte length (0 to 255), a long one a 32-bit length.
        const quint32 length = type == TValueType::vaString ? reader_.ReadByte() : reader_.ReadUInt32();
        const qsizetype start = reader_.Position();
        const QString decoded = DecodeSingleByte(reader_.ReadBytes(length));
        // The offset assumes one decoded character per input byte. With start 100 and U+FFFD at
        // index 3, the error names byte 103.
        if (const qsizetype undefined = decoded.indexOf(QChar(0xFFFD)); undefined >= 0)
            throw EReadError(QStringLiteral("Invalid 8-bit string: undefined byte at byte %1").arg(start + undefined));
        text_.NarrowString(decoded);
    }

    TReader reader_;
    TTextFormOutput text_;
    QString objectName_;
    TReader::TShortText propName_;  // the name of the property being written
};

}  // namespace

QString BinaryToText(const QByteArray& binary, const TTextFormOptions& options) {
    return TTextFormWriter(binary, options).Convert();
}
