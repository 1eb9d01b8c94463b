#pragma once

#include "Exceptions.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class TComponent;
class TReader;
class TWriter;

VELMORA_DECLARE_EXCEPTION(EFilerError, Exception)
VELMORA_DECLARE_EXCEPTION(EReadError, EFilerError)
VELMORA_DECLARE_EXCEPTION(EWriteError, EFilerError)

// Type bytes of the tagged values of the binary component form.
enum class TValueType : quint8 {
    vaNull = 0, vaList, vaInt8, vaInt16, vaInt32, vaExtended, vaString, vaIdent, vaFalse, vaTrue,
    vaBinary, vaSet, vaLString, vaNil, vaCollection, vaSingle, vaCurrency, vaDate, vaWString,
    vaInt64, vaUTF8String
};
constexpr quint8 kMaxValueType = static_cast<quint8>(TValueType::vaUTF8String);

// The four signature bytes that open every stored object.
inline constexpr char kFilerSignature[] = "TPF0";

// Prefix flags of an object header in the binary form (stored as 0xF0 | flags).
enum TFilerFlag : quint8 { ffInherited = 1, ffChildPos = 2, ffInline = 4 };

// Common base of the writer and the reader. Classes store values that are not published
// properties by overriding TPersistent::DefineProperties and declaring them here; the writer
// calls the write procedures, the reader calls the read procedure of the name it meets.
class TFiler {
public:
    using TReaderProc = std::function<void(TReader&)>;
    using TWriterProc = std::function<void(TWriter&)>;
    using TBinaryReadProc = std::function<void(const QByteArray&)>;
    using TBinaryWriteProc = std::function<QByteArray()>;

    TFiler() = default;
    TFiler(const TFiler&) = delete;
    TFiler& operator=(const TFiler&) = delete;
    virtual ~TFiler() = default;

    // A value written by `writeData` as exactly one tagged value (a list counts as one);
    // written only when `hasData` is true.
    virtual void DefineProperty(const QString& name, const TReaderProc& readData, const TWriterProc& writeData,
                                bool hasData) = 0;
    // A block of bytes, stored as binary data.
    virtual void DefineBinaryProperty(const QString& name, const TBinaryReadProc& readData,
                                      const TBinaryWriteProc& writeData, bool hasData) = 0;

    // The component whose form is being written or read; references are named relative to it.
    TComponent* Root() const { return root_; }
    void SetRoot(TComponent* root) { root_ = root; }

private:
    TComponent* root_ = nullptr;
};

// Writes tagged values of the binary form, appending to a byte array.
class TWriter : public TFiler {
public:
    explicit TWriter(QByteArray& output) : out_(output) {}

    void DefineProperty(const QString& name, const TReaderProc& readData, const TWriterProc& writeData,
                        bool hasData) override;
    void DefineBinaryProperty(const QString& name, const TBinaryReadProc& readData, const TBinaryWriteProc& writeData,
                              bool hasData) override;

    void WriteSignature();
    void WriteValue(TValueType type);
    // A short string: length byte and Windows-1251 bytes (names, identifiers, set elements).
    void WriteStr(const QString& text);
    void WritePropName(const QString& name);

    // The smallest integer type that holds the value.
    void WriteInteger(qint64 value);
    void WriteBoolean(bool value);
    void WriteFloat(long double value);
    void WriteSingle(float value);
    // The value in currency units; stored scaled by 10000.
    void WriteCurrency(double value);
    // Day number with fraction.
    void WriteDate(double value);
    // An 8-bit string when Windows-1251 holds every character, otherwise a 16-bit one.
    void WriteString(const QString& value);
    void WriteWideString(const QString& value);
    void WriteUTF8String(const QString& value);
    // An identifier; False, True, nil and Null become their own value types.
    void WriteIdent(const QString& ident);
    void WriteSet(const QStringList& elements);
    void WriteBinary(const QByteArray& data);
    void WriteListBegin() { WriteValue(TValueType::vaList); }
    void WriteListEnd() { WriteByte(0); }
    void WriteVariant(const QVariant& value);

    void WriteByte(quint8 b) { out_.append(static_cast<char>(b)); }
    void WriteBytes(const QByteArray& bytes) { out_.append(bytes); }
    void WriteUInt32(quint32 value);

    // Names of defined properties are written with this prefix ("Font." for a sub-object).
    void SetPropPath(const QString& path) { propPath_ = path; }
    const QString& PropPath() const { return propPath_; }

private:
    QByteArray& out_;
    QString propPath_;
};

// Reads tagged values of the binary form. Every read is bounds-checked: malformed or truncated
// data raises EReadError.
class TReader : public TFiler {
public:
    explicit TReader(const QByteArray& input, qsizetype position = 0) : in_(input), pos_(position) {}

    void DefineProperty(const QString& name, const TReaderProc& readData, const TWriterProc& writeData,
                        bool hasData) override;
    void DefineBinaryProperty(const QString& name, const TBinaryReadProc& readData, const TBinaryWriteProc& writeData,
                              bool hasData) override;

    qsizetype Position() const { return pos_; }
    void SetPosition(qsizetype position) { pos_ = position; }
    bool AtEnd() const { return pos_ >= in_.size(); }

    void ReadSignature();
    // The type of the next value without consuming it.
    TValueType NextValue() const;
    TValueType ReadValue();
    // True when the next byte is the zero that ends a list.
    bool EndOfList() const;
    void ReadListBegin();
    void ReadListEnd();
    QString ReadStr();

    // Integer of any width that fits 32 bits.
    qint32 ReadInteger();
    qint64 ReadInt64();
    bool ReadBoolean();
    // Extended, single, currency, date or integer values.
    long double ReadFloat();
    float ReadSingle();
    double ReadCurrency();
    double ReadDate();
    // Any of the string types.
    QString ReadString();
    // An identifier, or False, True, nil, Null by their names.
    QString ReadIdent();
    QStringList ReadSet();
    QByteArray ReadBinary();
    QVariant ReadVariant();
    // Skips one value of any type (lists and collections whole).
    void SkipValue();

    quint8 ReadByte();
    quint32 ReadUInt32();
    QByteArray ReadBytes(qsizetype count);

    // The name of the property being read; DefineProperty reads the one whose name matches it
    // and marks it handled.
    void BeginDefinedProperty(const QString& name);
    bool DefinedPropertyHandled() const { return definedHandled_; }

    // Guards the nesting of lists, collections and objects against runaway input.
    void EnterNesting();
    void LeaveNesting() { --depth_; }

    [[noreturn]] void Error(const QString& message) const;
    [[noreturn]] void InvalidValue(TValueType found) const;

private:
    void Need(qsizetype count) const;
    qint64 ReadSigned(int bytes);

    QByteArray in_;
    qsizetype pos_ = 0;
    QString definedName_;
    bool definedHandled_ = false;
    int depth_ = 0;
};
