#pragma once

#include "kernel/Exceptions.h"
#include "kernel/Method.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>
#include <QVariant>

#include <functional>

class TClassInfo;
class TCollection;
class TComponent;
class TPersistent;
class TPropInfo;
class TReader;
class TTextFormOutput;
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

// A class name this long would read as a prefix byte where no prefix is written.
constexpr int kMaxClassNameLength = 0xEF;

// The names of both forms (classes, components, properties, identifier values, set elements)
// are identifiers: a letter or "_", then letters, digits and "_". Property paths and
// identifier values may join several with ".".
bool IsFormName(QStringView name, bool dotted = false);
// Keywords of the text form cannot start a property line: "end", and outside collection items
// "object", "inherited" and "inline".
bool IsPropertyLineName(QStringView name, bool inItem);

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

// Writes tagged values of the binary form, appending to a byte array; or, given a text form
// output, the text form of the same values straight away, as BinaryToText would lay out the
// binary form. Names that the text form cannot carry raise EWriteError in both cases. The
// tagged-value primitives (signature, value types, bytes) belong to the binary form alone.
class TWriter : public TFiler {
public:
    explicit TWriter(QByteArray& output) : out_(&output) {}
    explicit TWriter(TTextFormOutput& text) : text_(&text) {}

    void DefineProperty(const QString& name, const TReaderProc& readData, const TWriterProc& writeData,
                        bool hasData) override;
    void DefineBinaryProperty(const QString& name, const TBinaryReadProc& readData, const TBinaryWriteProc& writeData,
                              bool hasData) override;

    void WriteSignature();
    void WriteValue(TValueType type);
    // A short string: length byte and Windows-1251 bytes (names, identifiers, set elements).
    void WriteStr(QStringView text);
    void WritePropName(QStringView name);

    // The smallest integer type that holds the value.
    void WriteInteger(qint64 value);
    void WriteBoolean(bool value);
    void WriteFloat(long double value);
    void WriteSingle(float value);
    // The value in currency units; stored scaled by 10000.
    void WriteCurrency(double value);
    void WriteScaledCurrency(qint64 scaled);
    // Day number with fraction.
    void WriteDate(double value);
    // An 8-bit string when Windows-1251 holds every character, otherwise a 16-bit one.
    void WriteString(QStringView value);
    void WriteWideString(QStringView value);
    void WriteUTF8String(const QString& value);
    // An identifier; False, True, nil and Null become their own value types.
    void WriteIdent(QStringView ident);
    void WriteSet(const QStringList& elements);
    void WriteBinary(const QByteArray& data);
    void WriteListBegin();
    void WriteListEnd();
    void WriteVariant(const QVariant& value);

    void WriteByte(quint8 b) { Bytes().append(static_cast<char>(b)); }
    void WriteBytes(const QByteArray& bytes) { Bytes().append(bytes); }
    void WriteUInt32(quint32 value);

    // The signature and one component with its children. References are named relative to
    // Root(); when no root is set, the component becomes the root.
    void WriteRootComponent(TComponent* component);
    // One component: header, stored properties, defined properties, children.
    void WriteComponent(TComponent* component);
    // The stored published properties and the defined properties of any object, each name
    // prefixed with `path` ("Font." for the properties of an owned font).
    void WriteProperties(const TPersistent* instance, const QString& path = {});
    void WriteCollection(const TCollection* collection);

    // Names of defined properties are written with this prefix ("Font." for a sub-object).
    void SetPropPath(const QString& path) { propPath_ = path; }
    const QString& PropPath() const { return propPath_; }

private:
    QByteArray& Bytes() {
        if (!out_) BinaryOnly();
        return *out_;
    }
    [[noreturn]] static void BinaryOnly();
    // The class name and the name that open an object.
    void WriteObjectHeader(QStringView className, QStringView name);
    void WriteProperty(const TPersistent* instance, const TPropInfo& prop, const QString& path);
    void WriteObjectProperty(const TPersistent* instance, const TPropInfo& prop, const QString& path);
    QString ReferenceName(const TComponent* component) const;

    QByteArray* out_ = nullptr;
    TTextFormOutput* text_ = nullptr;
    // Properties of a collection item are being written (in the text form, "end" alone ends them).
    bool inItem_ = false;
    QString propPath_;
    int depth_ = 0;
};

// Reads tagged values of the binary form. Every read is bounds-checked: malformed or truncated
// data raises EReadError.
class TReader : public TFiler {
public:
    explicit TReader(const QByteArray& input, qsizetype position = 0);
    ~TReader() override;

    // Notifications of a component read; each is optional.
    // A read component is about to take `name`; the handler may change it.
    std::function<void(TReader&, TComponent* component, QString& name)> OnSetName;
    // A reference by name is about to be resolved; the handler may change the name.
    std::function<void(TReader&, QString& name)> OnReferenceName;
    // Creates the component of a class for `owner`; answering nullptr leaves it to the reader.
    // A creation error goes out of the read.
    std::function<TComponent*(TReader&, const TClassInfo* cls, TComponent* owner)> OnCreateComponent;
    // Finds the class of a name the registry does not know; nullptr when it cannot.
    std::function<const TClassInfo*(TReader&, const QString& className)> OnFindComponentClass;
    // Finds the handler of an event by name; a handler without code means none.
    std::function<TMethod(TReader&, const QString& methodName)> OnFindMethod;
    // Finds the existing component an inherited object block refers to.
    std::function<TComponent*(TReader&, const QString& name, const TClassInfo* cls)> OnAncestorNotFound;
    // A property could not be read; answering true skips it and the read goes on.
    std::function<bool(TReader&, const QString& message)> OnError;

    // Reads the signature and one component into `root`, or into a new ownerless instance of
    // the stored class when `root` is nullptr; answers the root. Its children are owned by it.
    TComponent* ReadRootComponent(TComponent* root);
    // Reads a sequence of components (each with its signature, ended by a zero byte), owned
    // by `owner`; `proc` receives each top-level component after it is read.
    void ReadComponents(TComponent* owner, const std::function<void(TComponent*)>& proc);
    // Published and defined properties of any object up to the list end.
    void ReadProperties(TPersistent* instance);
    // The reader's own creation of a component of `cls` for `owner`, which OnCreateComponent
    // may build on; a class that cannot make components raises, and so does its constructor.
    TComponent* NewComponent(const TClassInfo* cls, TComponent* owner) const;
    void ReadCollection(TCollection* collection);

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
    // A short string read into a buffer of the caller's, for names that are looked at and
    // dropped; the view lasts as long as the buffer.
    using TShortText = QVarLengthArray<QChar, 256>;
    QStringView ReadStr(TShortText& buffer);

    // Integer of any width that fits 32 bits.
    qint32 ReadInteger();
    qint64 ReadInt64();
    bool ReadBoolean();
    // Extended, single, currency, date or integer values.
    long double ReadFloat();
    float ReadSingle();
    double ReadCurrency();
    // The stored currency value: units times 10000.
    qint64 ReadScaledCurrency();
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
    // The next byte without consuming it.
    quint8 PeekByte() const;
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
    class TReadState;
    struct TPrefix {
        quint8 flags = 0;
        qint32 position = -1;
    };

    void Need(qsizetype count) const;
    // The next `count` bytes of the input, consumed.
    const char* Take(qsizetype count);
    qint64 ReadSigned(int bytes);

    TPrefix ReadPrefix();
    TComponent* ReadComponent(TComponent* enclosing);
    void ReadComponentData(TComponent* component);
    void ReadProperty(TPersistent* instance);
    void ReadPropValue(TPersistent* instance, const TPropInfo& prop);
    void ReadOrdinal(TPersistent* instance, const TPropInfo& prop);
    void ReadObject(TPersistent* instance, const TPropInfo& prop);
    const TClassInfo* FindComponentClass(const QString& className);
    TComponent* CreateComponent(const TClassInfo* cls, TComponent* owner);
    void BeginRead();
    void NotifyLoaded();
    void AbandonRead();
    void EndRead();
    void FixupReferences();
    bool HandleError(const QString& message);
    QString DisplayName(const TPersistent* instance) const;

    QByteArray in_;
    qsizetype pos_ = 0;
    QString definedName_;
    bool definedHandled_ = false;
    int depth_ = 0;
    TReadState* state_ = nullptr;
    TComponent* current_ = nullptr;  // the component whose block is being read
};
