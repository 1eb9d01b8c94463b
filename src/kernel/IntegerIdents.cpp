#include "kernel/IntegerIdents.h"

#include "kernel/TextCompare.h"
#include "kernel/TypeInfo.h"

#include <QHash>

namespace {

QHash<const TTypeInfo*, TIdentMap>& Registry() {
    static QHash<const TTypeInfo*, TIdentMap> registry;
    return registry;
}

constexpr qint32 SystemColor(qint32 index) { return static_cast<qint32>(0xFF000000u | static_cast<quint32>(index)); }

// The twenty fixed colours, then the special and system colours in list order.
TIdentMap ColorIdents() {
    return {
        {QStringLiteral("clBlack"), 0},
        {QStringLiteral("clMaroon"), 128},
        {QStringLiteral("clGreen"), 32768},
        {QStringLiteral("clOlive"), 32896},
        {QStringLiteral("clNavy"), 8388608},
        {QStringLiteral("clPurple"), 8388736},
        {QStringLiteral("clTeal"), 8421376},
        {QStringLiteral("clGray"), 8421504},
        {QStringLiteral("clSilver"), 12632256},
        {QStringLiteral("clRed"), 255},
        {QStringLiteral("clLime"), 65280},
        {QStringLiteral("clYellow"), 65535},
        {QStringLiteral("clBlue"), 16711680},
        {QStringLiteral("clFuchsia"), 16711935},
        {QStringLiteral("clAqua"), 16776960},
        {QStringLiteral("clWhite"), 16777215},
        {QStringLiteral("clMoneyGreen"), 12639424},
        {QStringLiteral("clSkyBlue"), 15780518},
        {QStringLiteral("clCream"), 15793151},
        {QStringLiteral("clMedGray"), 10789024},
        {QStringLiteral("clActiveBorder"), SystemColor(10)},
        {QStringLiteral("clActiveCaption"), SystemColor(2)},
        {QStringLiteral("clAppWorkSpace"), SystemColor(12)},
        {QStringLiteral("clBackground"), SystemColor(1)},
        {QStringLiteral("clBtnFace"), SystemColor(15)},
        {QStringLiteral("clBtnHighlight"), SystemColor(20)},
        {QStringLiteral("clBtnShadow"), SystemColor(16)},
        {QStringLiteral("clBtnText"), SystemColor(18)},
        {QStringLiteral("clCaptionText"), SystemColor(9)},
        {QStringLiteral("clDefault"), 0x20000000},
        {QStringLiteral("clGradientActiveCaption"), SystemColor(27)},
        {QStringLiteral("clGradientInactiveCaption"), SystemColor(28)},
        {QStringLiteral("clGrayText"), SystemColor(17)},
        {QStringLiteral("clHighlight"), SystemColor(13)},
        {QStringLiteral("clHighlightText"), SystemColor(14)},
        {QStringLiteral("clHotLight"), SystemColor(26)},
        {QStringLiteral("clInactiveBorder"), SystemColor(11)},
        {QStringLiteral("clInactiveCaption"), SystemColor(3)},
        {QStringLiteral("clInactiveCaptionText"), SystemColor(19)},
        {QStringLiteral("clInfoBk"), SystemColor(24)},
        {QStringLiteral("clInfoText"), SystemColor(23)},
        {QStringLiteral("clMenu"), SystemColor(4)},
        {QStringLiteral("clMenuBar"), SystemColor(30)},
        {QStringLiteral("clMenuHighlight"), SystemColor(29)},
        {QStringLiteral("clMenuText"), SystemColor(7)},
        {QStringLiteral("clNone"), 0x1FFFFFFF},
        {QStringLiteral("clScrollBar"), SystemColor(0)},
        {QStringLiteral("cl3DDkShadow"), SystemColor(21)},
        {QStringLiteral("cl3DLight"), SystemColor(22)},
        {QStringLiteral("clWindow"), SystemColor(5)},
        {QStringLiteral("clWindowFrame"), SystemColor(6)},
        {QStringLiteral("clWindowText"), SystemColor(8)},
    };
}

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

void RegisterKernelIntegerIdents() {
    RegisterIntegerIdents(Types::Color(), ColorIdents());
    RegisterIntegerIdents(Types::Cursor(), CursorIdents());
    RegisterIntegerIdents(Types::FontCharset(), CharsetIdents());
}
