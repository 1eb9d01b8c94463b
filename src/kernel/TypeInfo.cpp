/*
 * Builds type descriptors and keeps each one in a single store for the whole run, handing out
 * pointers that stay valid. Every Make function adds a new descriptor, so two calls with the same
 * arguments give two distinct types. The Types accessors build each standard or named type on
 * first call and return that same pointer afterwards. Enumeration name lookups go through
 * BaseType, which an enumeration sets to itself.
 */
#include "kernel/TypeInfo.h"

#include "kernel/TextCompare.h"

#include <deque>
#include <limits>

namespace {

// Type descriptors live for the whole run; a deque keeps their addresses stable.
std::deque<TTypeInfo>& TypeStore() {
    // Created on first call, so descriptors built during other static initialization still find
    // it. emplace_back on a deque leaves existing elements in place, which keeps handed-out
    // pointers valid.
    static std::deque<TTypeInfo> store;
    return store;
}

TTypeInfo* NewType(TTypeKind kind, const QString& name) {
    TTypeInfo& t = TypeStore().emplace_back();
    t.Kind = kind;
    t.Name = name;
    return &t;
}

const TTypeInfo* Ord(TTypeKind kind, const char* name, TOrdType ord, qint64 lo, qint64 hi) {
    return MakeOrdType(kind, QString::fromLatin1(name), ord, lo, hi);
}

const TTypeInfo* Float(const char* name, TFloatType ft) {
    TTypeInfo* t = NewType(TTypeKind::tkFloat, QString::fromLatin1(name));
    t->FloatType = ft;
    return t;
}

// The 32-bit limits, widened to qint64, for the ranges of Integer and the named types that share
// its range.
constexpr qint64 kMinInt = std::numeric_limits<qint32>::min();
constexpr qint64 kMaxInt = std::numeric_limits<qint32>::max();

}  // namespace

// Five kinds count as ordinal, sets among them. Floats, strings and the rest do not.
bool TTypeInfo::IsOrdinal() const {
    return Kind == TTypeKind::tkInteger || Kind == TTypeKind::tkChar || Kind == TTypeKind::tkEnumeration ||
           Kind == TTypeKind::tkWChar || Kind == TTypeKind::tkSet;
}

QString GetEnumName(const TTypeInfo* type, qint64 value) {
    const TTypeInfo* base = type->BaseType ? type->BaseType : type;
    // Out-of-range values give an empty string: for Boolean, 1 gives "True" and 2 gives "".
    if (value < 0 || value >= base->EnumNames.size()) return {};
    return base->EnumNames.at(static_cast<int>(value));
}


int GetEnumValue(const TTypeInfo* type, const QString& name) {
    const TTypeInfo* base = type->BaseType ? type->BaseType : type;
    // A linear scan where the first match wins. With Boolean, "true" gives 1 and "Yes" gives -1.
    for (int i = 0; i < base->EnumNames.size(); ++i)
        if (AsciiSameText(base->EnumNames.at(i), name)) return i;
    return -1;
}

const TTypeInfo* MakeEnumType(const QString& name, const QStringList& names) {
    TTypeInfo* t = NewType(TTypeKind::tkEnumeration, name);
    // Up to 256 names fit an unsigned byte, so Boolean's 2 names give otUByte and MaxValue 1. An
    // empty list gives MaxValue -1.
    t->OrdType = names.size() <= 256 ? TOrdType::otUByte : TOrdType::otUWord;
    t->MinValue = 0;
    t->MaxValue = names.size() - 1;
    t->BaseType = t;
    t->EnumNames = names;
    return t;
}

const TTypeInfo* MakeSetType(const QString& name, const TTypeInfo* elementType) {
    TTypeInfo* t = NewType(TTypeKind::tkSet, name);
    t->CompType = elementType;
    // Only the element type and the ordinal type otULong are set; MinValue and MaxValue stay 0.
    t->OrdType = TOrdType::otULong;
    return t;
}

const TTypeInfo* MakeClassType(const TClassInfo* cls) {
    // Class types carry no name; the class is known through ClassType.
    TTypeInfo* t = NewType(TTypeKind::tkClass, QString());
    t->ClassType = cls;
    return t;
}

const TTypeInfo* MakeMethodType(const QString& name) { return NewType(TTypeKind::tkMethod, name); }

const TTypeInfo* MakeOrdType(TTypeKind kind, const QString& name, TOrdType ord, qint64 minValue, qint64 maxValue) {
    TTypeInfo* t = NewType(kind, name);
    t->OrdType = ord;
    t->MinValue = minValue;
    t->MaxValue = maxValue;
    return t;
}

namespace Types {
// Each accessor keeps its descriptor in a function-local static, built once on first call. Every
// call therefore returns the same pointer, and callers may compare types by identity.
#define VELMORA_TYPE(fn, expr) \
    const TTypeInfo* fn() {    \
        static const TTypeInfo* t = expr; \
        return t;              \
    }
// Integer, Color and ModalResult share kind and range but are separate descriptors, as are the
// several LString and Double-based types below.
VELMORA_TYPE(Integer, Ord(TTypeKind::tkInteger, "Integer", TOrdType::otSLong, kMinInt, kMaxInt))
VELMORA_TYPE(Cardinal, Ord(TTypeKind::tkInteger, "Cardinal", TOrdType::otULong, 0, 0xFFFFFFFFLL))
VELMORA_TYPE(Byte, Ord(TTypeKind::tkInteger, "Byte", TOrdType::otUByte, 0, 255))
VELMORA_TYPE(Word, Ord(TTypeKind::tkInteger, "Word", TOrdType::otUWord, 0, 65535))
VELMORA_TYPE(Char, Ord(TTypeKind::tkChar, "Char", TOrdType::otUByte, 0, 255))
VELMORA_TYPE(WideChar, Ord(TTypeKind::tkWChar, "WideChar", TOrdType::otUWord, 0, 65535))
VELMORA_TYPE(Boolean, MakeEnumType(QStringLiteral("Boolean"), {QStringLiteral("False"), QStringLiteral("True")}))
VELMORA_TYPE(Double, Float("Double", TFloatType::ftDouble))
VELMORA_TYPE(Single, Float("Single", TFloatType::ftSingle))
VELMORA_TYPE(Extended, Float("Extended", TFloatType::ftExtended))
VELMORA_TYPE(Currency, Float("Currency", TFloatType::ftCurr))
VELMORA_TYPE(ShortString, NewType(TTypeKind::tkString, QStringLiteral("ShortString")))
VELMORA_TYPE(String, NewType(TTypeKind::tkLString, QStringLiteral("String")))
VELMORA_TYPE(WideString, NewType(TTypeKind::tkWString, QStringLiteral("WideString")))
VELMORA_TYPE(Variant, NewType(TTypeKind::tkVariant, QStringLiteral("Variant")))
VELMORA_TYPE(Int64, Ord(TTypeKind::tkInt64, "Int64", TOrdType::otSLong, std::numeric_limits<qint64>::min(),
                        std::numeric_limits<qint64>::max()))
VELMORA_TYPE(Method, MakeMethodType(QStringLiteral("TNotifyEvent")))
VELMORA_TYPE(Color, Ord(TTypeKind::tkInteger, "TColor", TOrdType::otSLong, kMinInt, kMaxInt))
VELMORA_TYPE(Cursor, Ord(TTypeKind::tkInteger, "TCursor", TOrdType::otSWord, -32768, 32767))
VELMORA_TYPE(FontCharset, Ord(TTypeKind::tkInteger, "TFontCharset", TOrdType::otUByte, 0, 255))
VELMORA_TYPE(FontName, NewType(TTypeKind::tkLString, QStringLiteral("TFontName")))
VELMORA_TYPE(ImeName, NewType(TTypeKind::tkLString, QStringLiteral("TImeName")))
VELMORA_TYPE(ModalResult, Ord(TTypeKind::tkInteger, "TModalResult", TOrdType::otSLong, kMinInt, kMaxInt))
VELMORA_TYPE(TabOrder, Ord(TTypeKind::tkInteger, "TTabOrder", TOrdType::otSWord, -1, 32767))
VELMORA_TYPE(ShortCut, Ord(TTypeKind::tkInteger, "TShortCut", TOrdType::otUWord, 0, 65535))
VELMORA_TYPE(ComponentName, NewType(TTypeKind::tkLString, QStringLiteral("TComponentName")))
VELMORA_TYPE(Caption, NewType(TTypeKind::tkLString, QStringLiteral("TCaption")))
VELMORA_TYPE(Date, Float("TDate", TFloatType::ftDouble))
VELMORA_TYPE(Time, Float("TTime", TFloatType::ftDouble))
VELMORA_TYPE(DateTime, Float("TDateTime", TFloatType::ftDouble))
VELMORA_TYPE(FileName, NewType(TTypeKind::tkLString, QStringLiteral("TFileName")))
VELMORA_TYPE(ExecURLCmd, NewType(TTypeKind::tkLString, QStringLiteral("TExecURLCmd")))
VELMORA_TYPE(ImageFileName, NewType(TTypeKind::tkLString, QStringLiteral("TImageFileName")))
#undef VELMORA_TYPE
}  // namespace Types
