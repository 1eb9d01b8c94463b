#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

class TClassInfo;

// Kinds of property types; a kind mask has bit k set for kind k.
enum class TTypeKind : int {
    tkUnknown = 0, tkInteger, tkChar, tkEnumeration, tkFloat, tkString, tkSet, tkClass, tkMethod,
    tkWChar, tkLString, tkWString, tkVariant, tkArray, tkRecord, tkInterface, tkInt64, tkDynArray
};

using TTypeKinds = quint32;
constexpr TTypeKinds KindBit(TTypeKind k) { return 1u << static_cast<int>(k); }
constexpr TTypeKinds tkAny = 0x3FFFF;
constexpr TTypeKinds tkAnyButMethod = 0x3FEFF;
constexpr TTypeKinds tkProperties = 0x3FEFE;  // all but Unknown and Method

enum class TOrdType { otSByte, otUByte, otSWord, otUWord, otSLong, otULong };
enum class TFloatType { ftSingle, ftDouble, ftExtended, ftComp, ftCurr };

// A type descriptor. Named types (TColor, TCaption, ...) are distinct objects even where their
// kind is shared, so editors and streaming can tell them apart by identity.
class TTypeInfo {
public:
    TTypeKind Kind = TTypeKind::tkUnknown;
    QString Name;
    TOrdType OrdType = TOrdType::otSLong;
    qint64 MinValue = 0;
    qint64 MaxValue = 0;
    const TTypeInfo* BaseType = nullptr;   // enumerations: the base enumeration (itself)
    QStringList EnumNames;                 // enumerations: names of MinValue..MaxValue
    const TTypeInfo* CompType = nullptr;   // sets: the element enumeration
    TFloatType FloatType = TFloatType::ftDouble;
    const TClassInfo* ClassType = nullptr; // class types

    bool IsOrdinal() const;
};

// Enumeration value name of an ordinal ("" when out of range).
QString GetEnumName(const TTypeInfo* type, qint64 value);
// Ordinal of a value name, ASCII letter case ignored; -1 when unknown.
int GetEnumValue(const TTypeInfo* type, const QString& name);

// Builds an enumeration type with the given value names (ordinals 0..n-1).
const TTypeInfo* MakeEnumType(const QString& name, const QStringList& names);
// Builds a set type over an enumeration.
const TTypeInfo* MakeSetType(const QString& name, const TTypeInfo* elementType);
// Builds a class type descriptor for a registered class.
const TTypeInfo* MakeClassType(const TClassInfo* cls);
// Builds an event (method) type with its own identity.
const TTypeInfo* MakeMethodType(const QString& name);
// Builds an ordinal type with its own identity and range.
const TTypeInfo* MakeOrdType(TTypeKind kind, const QString& name, TOrdType ord, qint64 minValue, qint64 maxValue);

// The standard and named types.
namespace Types {
const TTypeInfo* Integer();
const TTypeInfo* Cardinal();
const TTypeInfo* Byte();
const TTypeInfo* Word();
const TTypeInfo* Char();
const TTypeInfo* WideChar();
const TTypeInfo* Boolean();
const TTypeInfo* Double();
const TTypeInfo* Single();
const TTypeInfo* Extended();
const TTypeInfo* Currency();
const TTypeInfo* ShortString();
const TTypeInfo* String();       // LString, the usual text property
const TTypeInfo* WideString();
const TTypeInfo* Variant();
const TTypeInfo* Int64();
const TTypeInfo* Method();       // generic event type (TNotifyEvent)
const TTypeInfo* Color();
const TTypeInfo* Cursor();
const TTypeInfo* FontCharset();
const TTypeInfo* FontName();
const TTypeInfo* ImeName();
const TTypeInfo* ModalResult();
const TTypeInfo* TabOrder();
const TTypeInfo* ShortCut();
const TTypeInfo* ComponentName();
const TTypeInfo* Caption();
const TTypeInfo* Date();
const TTypeInfo* Time();
const TTypeInfo* DateTime();
const TTypeInfo* FileName();
const TTypeInfo* ExecURLCmd();
const TTypeInfo* ImageFileName();
}  // namespace Types
