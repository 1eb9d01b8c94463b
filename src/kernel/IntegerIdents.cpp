/*
 * Keeps a list of named values for each integer type in one process-wide registry, and translates
 * between names and values by linear search. A lookup by value answers the first matching name,
 * and a lookup by name ignores ASCII case. The kernel registers colour, cursor and character set
 * names, and any type can be registered.
 */
#include "kernel/IntegerIdents.h"

#include "kernel/Colors.h"
#include "kernel/TextCompare.h"
#include "kernel/TypeInfo.h"

#include <QHash>

namespace {

QHash<const TTypeInfo*, TIdentMap>& Registry() {
    // A function-local static, so the hash exists before the first registration, whatever order
    // the start-up code runs in.
    static QHash<const TTypeInfo*, TIdentMap> registry;
    return registry;
}

// Both crSizeAll and crSize are -22; since IntToIdent takes the first match, -22 is written as
// crSizeAll, while both names read back.
TIdentMap CursorIdents() {
    return {
        {QStringLiteral("crDefault"), 0},       {QStringLiteral("crArrow"), -2},
        {QStringLiteral("crCross"), -3},        {QStringLiteral("crIBeam"), -4},
        {QStringLiteral("crSizeNESW"), -6},     {QStringLiteral("crSizeNS"), -7},
        {QStringLiteral("crSizeNWSE"), -8},     {QStringLiteral("crSizeWE"), -9},
        {QStringLiteral("crUpArrow"), -10},     {QStringLiteral("crHourGlass"), -11},
        {QStringLiteral("crDrag"), -12},        {QStringLiteral("crNoDrop"), -13},
        {QStringLiteral("crHSplit"), -14},      {QStringLiteral("crVSplit"), -15},
        {QStringLiteral("crMultiDrag"), -16},   {QStringLiteral("crSQLWait"), -17},
        {QStringLiteral("crNo"), -18},          {QStringLiteral("crAppStart"), -19},
        {QStringLiteral("crHelp"), -20},        {QStringLiteral("crHandPoint"), -21},
        {QStringLiteral("crSizeAll"), -22},     {QStringLiteral("crSize"), -22},
    };
}

// Every value lies within the 0..255 range of TFontCharset.
TIdentMap CharsetIdents() {
    return {
        {QStringLiteral("ANSI_CHARSET"), 0},          {QStringLiteral("DEFAULT_CHARSET"), 1},
        {QStringLiteral("SYMBOL_CHARSET"), 2},        {QStringLiteral("MAC_CHARSET"), 77},
        {QStringLiteral("SHIFTJIS_CHARSET"), 128},    {QStringLiteral("HANGEUL_CHARSET"), 129},
        {QStringLiteral("JOHAB_CHARSET"), 130},       {QStringLiteral("GB2312_CHARSET"), 134},
        {QStringLiteral("CHINESEBIG5_CHARSET"), 136}, {QStringLiteral("GREEK_CHARSET"), 161},
        {QStringLiteral("TURKISH_CHARSET"), 162},     {QStringLiteral("HEBREW_CHARSET"), 177},
        {QStringLiteral("ARABIC_CHARSET"), 178},      {QStringLiteral("BALTIC_CHARSET"), 186},
        {QStringLiteral("RUSSIAN_CHARSET"), 204},     {QStringLiteral("THAI_CHARSET"), 222},
        {QStringLiteral("EASTEUROPE_CHARSET"), 238},  {QStringLiteral("OEM_CHARSET"), 255},
    };
}

}  // namespace

// QHash::insert replaces an existing entry, so the later list for a type wins.
void RegisterIntegerIdents(const TTypeInfo* type, TIdentMap idents) { Registry().insert(type, std::move(idents)); }

const TIdentMap* IntegerIdentsOf(const TTypeInfo* type) {
    const auto it = Registry().constFind(type);
    return it == Registry().constEnd() ? nullptr : &it.value();
}

bool IntToIdent(const TTypeInfo* type, qint32 value, QString& ident) {
    if (const TIdentMap* map = IntegerIdentsOf(type)) {
        for (const auto& [name, v] : *map) {
            if (v == value) {
                ident = name;
                return true;
            }
        }
    }
    return false;
}

// "crhandpoint" matches crHandPoint and yields -21; an unregistered type finds nothing.
bool IdentToInt(const TTypeInfo* type, const QString& ident, qint32& value) {
    if (const TIdentMap* map = IntegerIdentsOf(type)) {
        for (const auto& [name, v] : *map) {
            if (AsciiSameText(name, ident)) {
                value = v;
                return true;
            }
        }
    }
    return false;
}

// Each registration replaces the earlier names for its type, so a repeated call only re-registers
// the same lists.
void RegisterKernelIntegerIdents() {
    RegisterIntegerIdents(Types::Color(), ColorIdents());
    RegisterIntegerIdents(Types::Cursor(), CursorIdents());
    RegisterIntegerIdents(Types::FontCharset(), CharsetIdents());
}
