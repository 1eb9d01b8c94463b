/*
 * Tests the queries built on a class's registered property table. GetPropList and TkvPropInfoList
 * keep only the rows whose kind is in a mask. The sorted form orders rows by case-folded name, and
 * the unsorted form keeps table order with the inherited Name and Tag first. TLayoutSample
 * registers its rows out of alphabetical order and one of them in lowercase, so the sort shows.
 * Further tests check that registration refuses duplicate or overlong names within one class, and
 * that AssignDeclaredProps copies rows through the table's accessors.
 */
#include "PersistenceSamples.h"
#include "kernel/ClassInfo.h"
#include "kernel/Component.h"
#include "kernel/Exceptions.h"
#include "kernel/Font.h"
#include "kernel/PropList.h"
#include "kernel/Strings.h"

#include <gtest/gtest.h>

namespace {

// Names chosen to exercise the case-folded order; declared out of order on purpose.
class TLayoutSample : public TComponent {
    VELMORA_CLASS(TLayoutSample)
public:
    using TComponent::TComponent;
    QString Caption;
    int CaptionDX = 0;
    int Align = 0;
    // Registered below as "anchors" in lowercase, so it sorts between "Align" and "BevelInner"
    // only because the comparison folds case.
    quint32 Anchors = 0;
    int BevelInner = 0;
    TMethod OnClick;
};

// Builds the class info on the first call through a function-local static and returns that same
// pointer on every later call, so tests may call it in any order.
const TClassInfo* LayoutClass() {
    static const TClassInfo* cls = [] {
        const TTypeInfo* align = MakeEnumType("TAlign", {"alNone", "alTop", "alClient"});
        const TTypeInfo* anchors = MakeSetType("TAnchors", MakeEnumType("TAnchorKind", {"akLeft", "akTop"}));
        const TTypeInfo* bevel = MakeEnumType("TBevelCut", {"bvNone", "bvLowered"});
        using L = TLayoutSample;
        // Rows follow the inherited Name and Tag in the order of these calls, which is exactly the
        // unsorted list expected in the first test.
        return RegisterClass<L, TComponent>("TLayoutSample")
            .Property("CaptionDX", Types::Integer(), &L::CaptionDX, &L::CaptionDX)
            .Property("OnClick", Types::Method(), &L::OnClick, &L::OnClick)
            .Property("Caption", Types::Caption(), &L::Caption, &L::Caption)
            .Property("BevelInner", bevel, &L::BevelInner, &L::BevelInner)
            .Property("anchors", anchors, &L::Anchors, &L::Anchors)
            .Property("Align", align, &L::Align, &L::Align)
            .Info();
    }();
    return cls;
}

// Flattens a row list to its names so whole lists can be compared in one expectation.
QStringList Names(const std::vector<const TPropInfo*>& list) {
    QStringList names;
    for (const TPropInfo* p : list) names << p->Name;
    return names;
}

// With case folded, "Align" sorts before "anchors" because "al" < "an", and "Caption" precedes
// "CaptionDX" because a prefix sorts first. tkProperties leaves out OnClick, the only method row.
// Passing false skips sorting and returns table order.
TEST(PropList, SortedByCaseFoldedBytesWithPrefixesFirst) {
    EXPECT_EQ(Names(GetPropList(LayoutClass(), tkProperties)),
              (QStringList{"Align", "anchors", "BevelInner", "Caption", "CaptionDX", "Name", "Tag"}));
    EXPECT_EQ(Names(GetPropList(LayoutClass(), tkAny, false)),
              (QStringList{"Name", "Tag", "CaptionDX", "OnClick", "Caption", "BevelInner", "anchors", "Align"}));
    EXPECT_EQ(Names(GetAllPropInfos(LayoutClass())), Names(GetPropList(LayoutClass(), tkAny, false)));
}

// Load returns how many rows it kept, and CountOf returns the same number without building a list.
// The float mask matches no row, so both give zero and the list is empty.
TEST(PropList, KindMasksSelectRows) {
    struct Case {
        TTypeKinds mask;
        QStringList names;
    };
    const Case cases[] = {
        {tkAny, {"Align", "anchors", "BevelInner", "Caption", "CaptionDX", "Name", "OnClick", "Tag"}},
        {tkAnyButMethod, {"Align", "anchors", "BevelInner", "Caption", "CaptionDX", "Name", "Tag"}},
        {KindBit(TTypeKind::tkMethod), {"OnClick"}},
        {KindBit(TTypeKind::tkEnumeration) | KindBit(TTypeKind::tkSet), {"Align", "anchors", "BevelInner"}},
        {KindBit(TTypeKind::tkFloat), {}},
    };
    for (const Case& c : cases) {
        // Labels any failure inside the loop with the mask being tested.
        SCOPED_TRACE(c.mask);
        TkvPropInfoList list;
        EXPECT_EQ(list.Load(LayoutClass(), c.mask), c.names.size());
        EXPECT_EQ(TkvPropInfoList::CountOf(LayoutClass(), c.mask), c.names.size());
        QStringList loaded;
        for (int i = 0; i < list.Count(); ++i) loaded << list.Items(i)->Name;
        EXPECT_EQ(loaded, c.names);
    }
}

// The second Load discards the first result instead of appending, leaving only the two string
// rows, Caption and Name. IndexOf compares names exactly, so "caption" is not found. Items throws
// EListError for any index outside 0..Count-1, including -1.
TEST(PropList, LoadReplacesAndIndexOfIsExact) {
    TkvPropInfoList list;
    list.Load(LayoutClass(), tkAny);
    EXPECT_EQ(list.Load(LayoutClass(), KindBit(TTypeKind::tkLString)), 2);
    EXPECT_EQ(list.IndexOf("Caption"), 0);
    EXPECT_EQ(list.IndexOf("Name"), 1);
    EXPECT_EQ(list.IndexOf("caption"), -1);
    EXPECT_EQ(list.IndexOf("Align"), -1);
    EXPECT_THROW(list.Items(2), EListError);
    EXPECT_THROW(list.Items(-1), EListError);
}

class TTwiceSample : public TComponent {
    VELMORA_CLASS(TTwiceSample)
public:
    using TComponent::TComponent;
    // Bound below to a redeclared "tag" row, so it stands in for the inherited Tag.
    int Value = 0;
};

// Registering "tag" replaces the inherited Tag row rather than adding one, so the table stays at
// two rows and a lookup of "Tag" returns the new default 3. A second "TAG" in the same class and a
// 256-character name both throw EPropertyError, and neither refused row changes the table size.
TEST(PropList, TableNamesAreUniquePerClassButMayRedeclareInherited) {
    auto builder = RegisterClass<TTwiceSample, TComponent>("TTwiceSample");
    builder.Property("tag", Types::Integer(), &TTwiceSample::Value, &TTwiceSample::Value).Default(3);
    EXPECT_EQ(TTwiceSample::StaticClass()->Props().size(), 2u);
    EXPECT_EQ(TTwiceSample::StaticClass()->FindProp("Tag")->Default, 3);
    EXPECT_THROW(builder.Property("TAG", Types::Integer(), &TTwiceSample::Value, &TTwiceSample::Value),
                 EPropertyError);
    EXPECT_THROW(builder.Property(QString(256, 'x'), Types::Integer(), &TTwiceSample::Value, &TTwiceSample::Value),
                 EPropertyError);
    EXPECT_EQ(TTwiceSample::StaticClass()->Props().size(), 2u);
}

// Every kind of value crosses through the table's accessors; what the ancestors declare (the
// name, the tag) and what cannot be written (the owned inner component) stay.
TEST(PropList, AssignDeclaredPropsCopiesTheWritableRowsTheClassDeclares) {
    RegisterPersistenceSamples();
    TComponent linked;
    TStreamSample source;
    source.SetName(QStringLiteral("Source"));
    source.SetTag(7);
    source.Count = 3;
    source.Align = saClient;
    source.Big = qint64(1) << 40;
    source.Ratio = 2.5;
    source.Caption = QStringLiteral("caption");
    source.Data = QVariant(42);
    source.Link = &linked;
    source.OnClick = TMethod{&linked, QStringLiteral("LinkedClick"), {}};
    source.Font()->SetColor(0xFF);
    source.Lines()->Add(QStringLiteral("line"));
    source.Inner()->Depth = 5;
    TStreamSample dest;
    // dest keeps its own Font object and receives only the colour, so the pointers differ while
    // the values match. Link and OnClick end up pointing at the same linked component as in
    // source.
    AssignDeclaredProps(&source, &dest, TStreamSample::StaticClass());
    EXPECT_EQ(dest.Count, 3);
    EXPECT_EQ(dest.Align, saClient);
    EXPECT_EQ(dest.Big, qint64(1) << 40);
    EXPECT_EQ(dest.Ratio, 2.5);
    EXPECT_EQ(dest.Caption, QStringLiteral("caption"));
    EXPECT_EQ(dest.Data, QVariant(42));
    EXPECT_EQ(dest.Link, &linked);
    EXPECT_EQ(dest.OnClick.Data, &linked);
    EXPECT_EQ(dest.OnClick.Name, QStringLiteral("LinkedClick"));
    EXPECT_EQ(dest.Font()->Color(), 0xFF);
    EXPECT_NE(dest.Font(), source.Font());
    EXPECT_EQ(dest.Lines()->Text(), source.Lines()->Text());
    EXPECT_EQ(dest.Inner()->Depth, 0);
    EXPECT_EQ(dest.Name(), QString());
    EXPECT_EQ(dest.Tag(), 0);
}

}  // namespace
