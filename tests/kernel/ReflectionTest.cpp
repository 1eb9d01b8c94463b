/*
 * Tests the class table that RegisterClass builds: the order of its rows, lookup by name, and each
 * accessor form, including member pointers, getter/setter methods, indexed methods and a stored
 * predicate. SampleClass registers TSample once. The tests then read and write a TSample through
 * the free Get/Set functions to check that setter logic, defaults, stored rules and class checks
 * take effect. A last test checks that named types are distinct objects.
 */
#include "kernel/ClassInfo.h"
#include "kernel/Component.h"
#include "kernel/Exceptions.h"
#include "kernel/Strings.h"

#include <gtest/gtest.h>

namespace {

enum TShade { shLight, shDark };

// A small class exercising each accessor form of the registration.
class TSample : public TComponent {
    VELMORA_CLASS(TSample)
public:
    using TComponent::TComponent;
    int Width() const { return width_; }
    // Clamps negative widths to 0, so writes through the table see this rule too.
    void SetWidth(int w) { width_ = std::max(0, w); }
    double Ratio = 0.5;
    QString Caption;
    TShade Shade = shLight;
    // The PartA and PartB rows share these accessors and differ only in the index they pass, 0 or
    // 1.
    int Part(int index) const { return parts_[index]; }
    void SetPart(int index, int v) { parts_[index] = v; }
    TComponent* Buddy = nullptr;
    // Matches the registered default of 10: the row counts as stored only when the width differs
    // from it.
    bool WidthStored() const { return width_ != 10; }

private:
    int width_ = 10;
    int parts_[2] = {0, 0};
};

const TClassInfo* SampleClass() {
    static const TClassInfo* cls = [] {
        const TTypeInfo* shade = MakeEnumType("TShade", {"shLight", "shDark"});
        return RegisterClass<TSample, TComponent>("TSample")
            .Property("Width", Types::Integer(), &TSample::Width, &TSample::SetWidth)
            .Default(10)
            .Stored(&TSample::WidthStored)
            .Property("Ratio", Types::Double(), &TSample::Ratio, &TSample::Ratio)
            .Property("Caption", Types::Caption(), &TSample::Caption, &TSample::Caption)
            .Property("Shade", shade, &TSample::Shade, &TSample::Shade)
            .Default(shLight)
            .IndexedProperty("PartA", Types::Integer(), 0, &TSample::Part, &TSample::SetPart)
            .IndexedProperty("PartB", Types::Integer(), 1, &TSample::Part, &TSample::SetPart)
            .Property("Buddy", TComponent::StaticClass()->TypeInfo(), &TSample::Buddy, &TSample::Buddy)
            .Info();
    }();
    return cls;
}

}  // namespace

// The inherited Name and Tag come first, then rows in registration order, and each NameIndex
// equals its position. FindProp ignores case and returns null when nothing matches. Name's stored
// rule gives false even with no instance, and Ratio, registered without a default, carries
// kNoDefault.
TEST(Reflection, TableHoldsInheritedRowsFirstInDeclarationOrder) {
    const TClassInfo* cls = SampleClass();
    QStringList names;
    for (const TPropInfo& p : cls->Props()) names << p.Name;
    EXPECT_EQ(names, (QStringList{"Name", "Tag", "Width", "Ratio", "Caption", "Shade", "PartA", "PartB", "Buddy"}));
    for (int i = 0; i < names.size(); ++i) EXPECT_EQ(cls->Props()[i].NameIndex, i);
    EXPECT_EQ(cls->FindProp("WIDTH"), &cls->Props()[2]);
    EXPECT_EQ(cls->FindProp("nothing"), nullptr);
    EXPECT_EQ(cls->FindProp("Name")->IsStored(nullptr), false);
    EXPECT_EQ(cls->FindProp("PartB")->Index, 1);
    EXPECT_EQ(cls->FindProp("Ratio")->Default, kNoDefault);
}

// Writing -5 to Width clamps it to 0, which differs from 10, so it is stored. Writing 10 makes it
// unstored, and 11 stored again. GetEnumValue matches whole names ignoring case, so "SHLIGHT"
// gives 0 and "dark" gives -1. Writing PartB passes index 1 and leaves part 0 alone.
TEST(Reflection, TypedAccessGoesThroughSetters) {
    const TClassInfo* cls = SampleClass();
    TSample s;
    SetOrdProp(&s, cls->FindProp("Width"), -5);
    EXPECT_EQ(s.Width(), 0);  // the setter's clamp applies
    EXPECT_TRUE(cls->FindProp("Width")->IsStored(&s));
    SetOrdProp(&s, cls->FindProp("Width"), 10);
    EXPECT_FALSE(cls->FindProp("Width")->IsStored(&s));
    SetOrdProp(&s, cls->FindProp("Width"), 11);
    EXPECT_TRUE(cls->FindProp("Width")->IsStored(&s));
    SetFloatProp(&s, cls->FindProp("Ratio"), 2.25);
    EXPECT_DOUBLE_EQ(GetFloatProp(&s, cls->FindProp("Ratio")), 2.25);
    SetStrProp(&s, cls->FindProp("Caption"), "Hi");
    EXPECT_EQ(s.Caption, "Hi");
    SetOrdProp(&s, cls->FindProp("Shade"), shDark);
    EXPECT_EQ(GetEnumName(cls->FindProp("Shade")->PropType, GetOrdProp(&s, cls->FindProp("Shade"))), "shDark");
    EXPECT_EQ(GetEnumValue(cls->FindProp("Shade")->PropType, "SHLIGHT"), 0);
    EXPECT_EQ(GetEnumValue(cls->FindProp("Shade")->PropType, "dark"), -1);
    SetOrdProp(&s, cls->FindProp("PartB"), 7);
    EXPECT_EQ(s.Part(1), 7);
    EXPECT_EQ(s.Part(0), 0);
}

// The object is checked against the row's class before the write. A TStringList is refused with
// EPropertyError, and Buddy keeps the earlier component.
TEST(Reflection, ObjectPropertyChecksTheClass) {
    const TClassInfo* cls = SampleClass();
    TSample s;
    TComponent buddy;
    SetObjectProp(&s, cls->FindProp("Buddy"), &buddy);
    EXPECT_EQ(GetObjectProp(&s, cls->FindProp("Buddy")), &buddy);
    TStringList notAComponent;
    EXPECT_THROW(SetObjectProp(&s, cls->FindProp("Buddy"), &notAComponent),
                 EPropertyError);
    EXPECT_EQ(s.Buddy, &buddy);
}

// Color and Caption are type objects separate from Integer and String but share their kinds, so an
// identity comparison tells them apart while a kind check treats them alike. The class type info
// of TComponent points back to its class info.
TEST(Reflection, NamedTypesAreDistinctIdentities) {
    EXPECT_NE(Types::Color(), Types::Integer());
    EXPECT_EQ(Types::Color()->Kind, TTypeKind::tkInteger);
    EXPECT_NE(Types::Caption(), Types::String());
    EXPECT_EQ(Types::Caption()->Kind, Types::String()->Kind);
    EXPECT_EQ(Types::Boolean()->EnumNames, (QStringList{"False", "True"}));
    EXPECT_EQ(TComponent::StaticClass()->TypeInfo()->ClassType, TComponent::StaticClass());
}
