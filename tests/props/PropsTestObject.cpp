/*
 * Registers the reflected test classes the property tests inspect: TPropsTestObject, with
 * properties of many value kinds, and the smaller TPropsOtherObject. The enum and set types are
 * built on first use in function-local statics and then shared by every later call. Most
 * properties name the same member for reading and writing. Guarded, Font, Lines and Ref go through
 * separate setters, and Guarded's setter throws for one refused value.
 */
#include "PropsTestObject.h"

#include "graph/PenModes.h"
#include "kernel/ClassInfo.h"
#include "kernel/Exceptions.h"

// This function, unlike the two below, has external linkage; TestSetType builds its set type from
// it.
const TTypeInfo* TestElementType() {
    static const TTypeInfo* type = MakeEnumType(QStringLiteral("TTestElement"), {"teFirst", "teSecond", "teThird"});
    return type;
}

namespace {

const TTypeInfo* TestSetType() {
    static const TTypeInfo* type = MakeSetType(QStringLiteral("TTestElements"), TestElementType());
    return type;
}

// The inspector test stores 2 after choosing tkLarge, the third name here.
const TTypeInfo* TestKindType() {
    static const TTypeInfo* type = MakeEnumType(QStringLiteral("TTestKind"), {"tkNone", "tkSmall", "tkLarge"});
    return type;
}

}  // namespace

// The font and the string list are held by unique_ptr, so they are freed with the object; the font
// is constructed with this object as its argument.
TPropsTestObject::TPropsTestObject(TComponent* owner)
    : TComponent(owner), font_(std::make_unique<TFont>(this)), lines_(std::make_unique<TStringList>()) {}

// The check runs before the store, so a refused value leaves guarded_ unchanged, and the exception
// message carries the value.
void TPropsTestObject::SetGuarded(qint32 value) {
    if (value == Refused) throw EPropertyError(QStringLiteral("%1 is refused").arg(value));
    guarded_ = value;
}

void RegisterPropsTestClasses() {
    using T = TPropsTestObject;
    // Each Property call gives a name, a type descriptor, a getter and a setter.
    RegisterClass<T, TComponent>(QStringLiteral("TPropsTestObject"))
        .Property(QStringLiteral("Int"), Types::Integer(), &T::Int, &T::Int)
        .Property(QStringLiteral("Card"), Types::Cardinal(), &T::Card, &T::Card)
        .Property(QStringLiteral("Small"), Types::Byte(), &T::Small, &T::Small)
        .Property(QStringLiteral("Ch"), Types::Char(), &T::Ch, &T::Ch)
        .Property(QStringLiteral("Kind"), TestKindType(), &T::Kind, &T::Kind)
        .Property(QStringLiteral("Sgl"), Types::Single(), &T::Sgl, &T::Sgl)
        .Property(QStringLiteral("Dbl"), Types::Double(), &T::Dbl, &T::Dbl)
        .Property(QStringLiteral("Ext"), Types::Extended(), &T::Ext, &T::Ext)
        .Property(QStringLiteral("Text"), Types::String(), &T::Text, &T::Text)
        .Property(QStringLiteral("Title"), Types::Caption(), &T::Title, &T::Title)
        .Property(QStringLiteral("Elements"), TestSetType(), &T::Elements, &T::Elements)
        .Property(QStringLiteral("Color"), Types::Color(), &T::Color, &T::Color)
        .Property(QStringLiteral("Cursor"), Types::Cursor(), &T::Cursor, &T::Cursor)
        .Property(QStringLiteral("Charset"), Types::FontCharset(), &T::Charset, &T::Charset)
        .Property(QStringLiteral("Modal"), Types::ModalResult(), &T::Modal, &T::Modal)
        .Property(QStringLiteral("Keys"), Types::ShortCut(), &T::Keys, &T::Keys)
        .Property(QStringLiteral("Tab"), Types::TabOrder(), &T::Tab, &T::Tab)
        .Property(QStringLiteral("Var"), Types::Variant(), &T::Var, &T::Var)
        .Property(QStringLiteral("Big"), Types::Int64(), &T::Big, &T::Big)
        .Property(QStringLiteral("Day"), Types::Date(), &T::Day, &T::Day)
        .Property(QStringLiteral("Clock"), Types::Time(), &T::Clock, &T::Clock)
        .Property(QStringLiteral("Moment"), Types::DateTime(), &T::Moment, &T::Moment)
        .Property(QStringLiteral("Flag"), Types::Boolean(), &T::Flag, &T::Flag)
        .Property(QStringLiteral("Pen"), Types::PenStyle(), &T::Pen, &T::Pen)
        .Property(QStringLiteral("Brush"), Types::BrushStyle(), &T::Brush, &T::Brush)
        .Property(QStringLiteral("Guarded"), Types::Integer(), &T::Guarded, &T::SetGuarded)
        .Property(QStringLiteral("Font"), TFont::StaticClass()->TypeInfo(), &T::Font, &T::SetFont)
        .Property(QStringLiteral("Lines"), ClassInfoOf<TStrings>()->TypeInfo(), &T::Lines, &T::SetLines)
        .Property(QStringLiteral("Ref"), TComponent::StaticClass()->TypeInfo(), &T::Ref, &T::SetRef);
    using O = TPropsOtherObject;
    // Reuses the Int, Text and Dbl names and types of TPropsTestObject under a different class.
    RegisterClass<O, TComponent>(QStringLiteral("TPropsOtherObject"))
        .Property(QStringLiteral("Int"), Types::Integer(), &O::Int, &O::Int)
        .Property(QStringLiteral("Text"), Types::String(), &O::Text, &O::Text)
        .Property(QStringLiteral("Dbl"), Types::Double(), &O::Dbl, &O::Dbl);
}
