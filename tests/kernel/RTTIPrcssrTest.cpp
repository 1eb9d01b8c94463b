/*
 * Tests TkvRTTIPrcssr, which attaches to one component and reads and writes that component's
 * published properties by name, ignoring case, either as text or as typed values. TGadget
 * publishes one property for each kind the processor handles differently, and GadgetClass
 * registers it once. Before each test the fixture registers the class, creates the gadget under an
 * owner, names it and attaches the processor. A return of 0 means handled. GetPropAsText and
 * SetPropValue return -1 for an unknown name or a kind they don't handle. SetPropFromText returns
 * -2 for an unknown name, and text that won't convert throws.
 */
#include "kernel/ClassInfo.h"
#include "kernel/Exceptions.h"
#include "kernel/RTTIPrcssr.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Ordinals run 0, 1, 2, which is why gsDark reads back as the text "2".
enum TGadgetShade { gsLight, gsMedium, gsDark };

// One published property of each kind the processor treats differently.
class TGadget : public TComponent {
    VELMORA_CLASS(TGadget)
public:
    using TComponent::TComponent;
    QString Caption;
    QString Title;
    QString Wide;
    int Count = 7;
    quint8 Letter = 'a';
    bool Enabled = false;
    TGadgetShade Shade = gsLight;
    double Ratio = 0.5;
    // Starts with bits 0 and 2 set; tests check this value afterwards to prove that a write was
    // ignored.
    quint32 Options = 0b101;
    TComponent* Buddy = nullptr;
    qint64 Big = 1;
    TMethod OnClick;
    QVariant Data;
    quint16 Symbol = 0x416;
};

// Registers TGadget on the first call only; the fixture calls it before any gadget exists.
const TClassInfo* GadgetClass() {
    static const TClassInfo* cls = [] {
        const TTypeInfo* shade = MakeEnumType("TGadgetShade", {"gsLight", "gsMedium", "gsDark"});
        const TTypeInfo* options = MakeSetType("TGadgetOptions", MakeEnumType("TGadgetOption", {"goA", "goB", "goC"}));
        using G = TGadget;
        return RegisterClass<G, TComponent>("TGadget")
            .Property("Caption", Types::Caption(), &G::Caption, &G::Caption)
            .Property("Title", Types::ShortString(), &G::Title, &G::Title)
            .Property("Wide", Types::WideString(), &G::Wide, &G::Wide)
            .Property("Count", Types::Integer(), &G::Count, &G::Count)
            .Property("Letter", Types::Char(), &G::Letter, &G::Letter)
            .Property("Enabled", Types::Boolean(), &G::Enabled, &G::Enabled)
            .Property("Shade", shade, &G::Shade, &G::Shade)
            .Property("Ratio", Types::Double(), &G::Ratio, &G::Ratio)
            .Property("Options", options, &G::Options, &G::Options)
            .Property("Buddy", TComponent::StaticClass()->TypeInfo(), &G::Buddy, &G::Buddy)
            .Property("Big", Types::Int64(), &G::Big, &G::Big)
            .Property("OnClick", Types::Method(), &G::OnClick, &G::OnClick)
            .Property("Data", Types::Variant(), &G::Data, &G::Data)
            .Property("Symbol", Types::WideChar(), &G::Symbol, &G::Symbol)
            .Info();
    }();
    return cls;
}

class RTTIPrcssrTest : public ::testing::Test {
protected:
    // The class must be registered before Attach, because Attach builds its list from the class's
    // table.
    void SetUp() override {
        GadgetClass();
        gadget = new TGadget(&owner);
        gadget->SetName("Gadget1");
        prcssr.Attach(gadget);
    }

    // Presets the result to "unchanged", so a call that returns 0 without writing shows up as a
    // mismatch. Any return other than 0 is reported with the property name.
    QString Text(const char* name) {
        QString text = "unchanged";
        EXPECT_EQ(prcssr.GetPropAsText(name, text), 0) << name;
        return text;
    }

    TComponent owner;
    TGadget* gadget = nullptr;
    // Declared last, so it is destroyed before owner.
    TkvRTTIPrcssr prcssr;
};

// Each entry's NameIndex equals its position, so the list is in table order and not sorted.
// Attaching null clears both the component and the list.
TEST_F(RTTIPrcssrTest, AttachBuildsTheListInTableOrder) {
    EXPECT_EQ(prcssr.Component(), gadget);
    EXPECT_EQ(prcssr.ComponentClass(), GadgetClass());
    ASSERT_EQ(prcssr.PropCount(), static_cast<int>(GadgetClass()->Props().size()));
    for (int i = 0; i < prcssr.PropCount(); ++i) EXPECT_EQ(prcssr.PropList()[i]->NameIndex, i);
    prcssr.Attach(nullptr);
    EXPECT_EQ(prcssr.Component(), nullptr);
    EXPECT_EQ(prcssr.PropCount(), 0);
    EXPECT_FALSE(prcssr.PropExists("Caption"));
}

// Name lookup ignores case for existence, kind and row info alike. An unknown name yields false,
// kind 0, a null row, an empty string and ordinal 0 instead of throwing.
TEST_F(RTTIPrcssrTest, NamesMatchIgnoringCase) {
    for (const char* name : {"caption", "CAPTION", "Caption"}) {
        EXPECT_TRUE(prcssr.PropExists(name)) << name;
        EXPECT_EQ(prcssr.PropKind(name), static_cast<int>(TTypeKind::tkLString)) << name;
        EXPECT_EQ(prcssr.FindPropInfo(name), GadgetClass()->FindProp("Caption")) << name;
    }
    EXPECT_FALSE(prcssr.PropExists("Nothing"));
    EXPECT_EQ(prcssr.PropKind("Nothing"), 0);
    EXPECT_EQ(prcssr.FindPropInfo("Nothing"), nullptr);
    EXPECT_EQ(prcssr.GetStrPropValue("Nothing"), QString());
    EXPECT_EQ(prcssr.GetOrdPropValue("Nothing"), 0);
    EXPECT_EQ(prcssr.GetOrdPropValue("count"), 7);
    gadget->Caption = "Hello";
    EXPECT_EQ(prcssr.GetStrPropValue("CAPTION"), "Hello");
}

// Booleans accept "1" and "0" or the names False and True in any case. The field is preset to the
// opposite value so that each case proves a real write.
TEST_F(RTTIPrcssrTest, BooleanTextAcceptsOrdinalsAndNamesInAnyCase) {
    struct Case {
        const char* text;
        bool value;
    };
    for (const Case& c : {Case{"1", true}, Case{"True", true}, Case{"true", true}, Case{"TRUE", true},
                          Case{"0", false}, Case{"false", false}, Case{"False", false}}) {
        gadget->Enabled = !c.value;
        EXPECT_EQ(prcssr.SetPropFromText("enabled", c.text), 0) << c.text;
        EXPECT_EQ(gadget->Enabled, c.value) << c.text;
    }
}

// Each refused text throws EPropertyError with the same message and leaves the field unchanged.
// "2" and "-1" fall outside False..True, "gsNone" is not a member, and "Light" fails because a
// name must match in full, even with case folded.
TEST_F(RTTIPrcssrTest, EnumerationValuesOutsideTheTypeAreRefused) {
    gadget->Enabled = true;
    gadget->Shade = gsMedium;
    struct Case {
        const char* name;
        const char* text;
    };
    for (const Case& c : {Case{"Enabled", "2"}, Case{"Enabled", "-1"}, Case{"Enabled", "maybe"}, Case{"Enabled", ""},
                          Case{"Shade", "3"}, Case{"Shade", "gsNone"}, Case{"Shade", "Light"}}) {
        // Uses try/catch instead of EXPECT_THROW so the exception's message can be checked as
        // well.
        try {
            prcssr.SetPropFromText(c.name, c.text);
            ADD_FAILURE() << c.name << " accepted " << c.text;
        } catch (const EPropertyError& e) {
            EXPECT_EQ(e.Message(), "Invalid property value");
        }
    }
    EXPECT_TRUE(gadget->Enabled);
    EXPECT_EQ(gadget->Shade, gsMedium);
}

// Text in may be a member name in any case or an ordinal, but text out is the ordinal. gsDark
// therefore reads back as "2", and writing "2" back restores gsDark.
TEST_F(RTTIPrcssrTest, EnumerationTextIsTheOrdinalAndRoundTrips) {
    EXPECT_EQ(prcssr.SetPropFromText("Shade", "gsDARK"), 0);
    EXPECT_EQ(gadget->Shade, gsDark);
    const QString text = Text("Shade");
    EXPECT_EQ(text, "2");
    gadget->Shade = gsLight;
    EXPECT_EQ(prcssr.SetPropFromText("Shade", text), 0);
    EXPECT_EQ(gadget->Shade, gsDark);
    gadget->Enabled = true;
    EXPECT_EQ(Text("Enabled"), "1");
}

// For set, class, Int64, method, variant, wide-string and wide-char rows, GetPropAsText returns -1
// and leaves its output alone. SetPropFromText returns 0 for them but writes nothing, as the
// unchanged fields below show. An unknown name gives -1 on read and -2 on write.
TEST_F(RTTIPrcssrTest, KindsWithoutTextFormAreLeftAlone) {
    TComponent buddy;
    gadget->Buddy = &buddy;
    for (const char* name : {"Options", "Buddy", "Big", "OnClick", "Data", "Wide", "Symbol"}) {
        QString text = "unchanged";
        EXPECT_EQ(prcssr.GetPropAsText(name, text), -1) << name;
        EXPECT_EQ(text, "unchanged");
        EXPECT_EQ(prcssr.SetPropFromText(name, "5"), 0) << name;
    }
    EXPECT_EQ(gadget->Options, 0b101u);
    EXPECT_EQ(gadget->Buddy, &buddy);
    // A class property's ordinal value is the referenced object's address taken as an integer.
    EXPECT_EQ(prcssr.GetOrdPropValue("Buddy"), static_cast<qint64>(reinterpret_cast<quintptr>(&buddy)));
    EXPECT_EQ(gadget->Big, 1);
    EXPECT_FALSE(gadget->OnClick.Assigned());
    EXPECT_FALSE(gadget->Data.isValid());
    EXPECT_EQ(gadget->Wide, QString());
    EXPECT_EQ(gadget->Symbol, 0x416);

    QString text = "unchanged";
    EXPECT_EQ(prcssr.GetPropAsText("Nothing", text), -1);
    EXPECT_EQ(text, "unchanged");
    EXPECT_EQ(prcssr.SetPropFromText("Nothing", "1"), -2);
}

// Integer text must parse as a whole number that fits an int. "99999999999" overflows, while
// "abc", "" and "1.5" don't parse. Each throws EConvertError and leaves -42 in place.
TEST_F(RTTIPrcssrTest, IntegerCharAndStringText) {
    EXPECT_EQ(prcssr.SetPropFromText("Count", "-42"), 0);
    EXPECT_EQ(gadget->Count, -42);
    EXPECT_EQ(Text("Count"), "-42");
    for (const char* bad : {"abc", "", "1.5", "99999999999"}) {
        EXPECT_THROW(prcssr.SetPropFromText("Count", bad), EConvertError) << bad;
        EXPECT_EQ(gadget->Count, -42);
    }

    // A Char row keeps only the first character of the text, so "xyz" stores 'x', and empty text
    // stores 0.
    EXPECT_EQ(prcssr.SetPropFromText("Letter", "xyz"), 0);
    EXPECT_EQ(gadget->Letter, 'x');
    EXPECT_EQ(Text("Letter"), "x");
    // A non-Latin character is narrowed to a single byte on write and widened back to the same
    // character on read.
    EXPECT_EQ(prcssr.SetPropFromText("Letter", QString::fromUtf8("Ж")), 0);
    EXPECT_EQ(gadget->Letter, 0xC6);  // its Windows-1251 byte
    EXPECT_EQ(Text("Letter"), QString::fromUtf8("Ж"));
    EXPECT_EQ(prcssr.SetPropFromText("Letter", ""), 0);
    EXPECT_EQ(gadget->Letter, 0);

    // Both the long and the short string rows store text verbatim, including leading and trailing
    // spaces.
    for (const char* name : {"Caption", "Title"}) {
        EXPECT_EQ(prcssr.SetPropFromText(name, " as is "), 0);
        EXPECT_EQ(Text(name), " as is ");
    }
}

// The number locale starts as the system locale. Under German the decimal separator is a comma, so
// "2,25" parses while "3.5" and "x" throw and leave 2.25 in place.
TEST_F(RTTIPrcssrTest, FloatsUseTheLocaleDecimalSeparator) {
    EXPECT_EQ(prcssr.NumberLocale(), QLocale::system());
    prcssr.SetNumberLocale(QLocale(QLocale::German, QLocale::Germany));
    gadget->Ratio = 1.5;
    EXPECT_EQ(Text("Ratio"), "1,5");
    EXPECT_EQ(prcssr.SetPropFromText("Ratio", "2,25"), 0);
    EXPECT_DOUBLE_EQ(gadget->Ratio, 2.25);
    EXPECT_THROW(prcssr.SetPropFromText("Ratio", "3.5"), EConvertError);
    EXPECT_THROW(prcssr.SetPropFromText("Ratio", "x"), EConvertError);
    EXPECT_DOUBLE_EQ(gadget->Ratio, 2.25);

    // Under the C locale the output keeps at most 15 significant digits, drops trailing zeros and
    // a bare decimal point, and uses an uppercase E exponent for very large or small values, so
    // 123456789012345678 becomes "1.23456789012346E17".
    prcssr.SetNumberLocale(QLocale::c());
    struct Case {
        double value;
        const char* text;
    };
    for (const Case& c : {Case{100, "100"}, Case{0.1, "0.1"}, Case{1.0 / 3, "0.333333333333333"},
                          Case{123456789012345678.0, "1.23456789012346E17"}, Case{-2.5e-7, "-2.5E-7"},
                          Case{1234567.0, "1234567"}}) {
        gadget->Ratio = c.value;
        EXPECT_EQ(Text("Ratio"), c.text);
    }
}

// Values are matched to the row's kind. An integer goes into integer, char or enumeration rows. A
// double or an integer goes into a float row. A QString goes into either string row, and a TMethod
// into a method row. A QString for an integer row throws EConvertError and keeps 12.
TEST_F(RTTIPrcssrTest, SetPropValueStoresTheKindsItKnows) {
    EXPECT_EQ(prcssr.SetPropValue("count", qint64{12}), 0);
    EXPECT_EQ(gadget->Count, 12);
    EXPECT_EQ(prcssr.SetPropValue("Letter", qint64{'q'}), 0);
    EXPECT_EQ(gadget->Letter, 'q');
    EXPECT_EQ(prcssr.SetPropValue("Shade", qint64{gsDark}), 0);
    EXPECT_EQ(gadget->Shade, gsDark);
    EXPECT_EQ(prcssr.SetPropValue("Ratio", 0.25), 0);
    EXPECT_DOUBLE_EQ(gadget->Ratio, 0.25);
    EXPECT_EQ(prcssr.SetPropValue("Ratio", qint64{3}), 0);
    EXPECT_DOUBLE_EQ(gadget->Ratio, 3.0);
    EXPECT_EQ(prcssr.SetPropValue("Title", QString("short")), 0);
    EXPECT_EQ(gadget->Title, "short");
    EXPECT_EQ(prcssr.SetPropValue("Caption", QString("long")), 0);
    EXPECT_EQ(gadget->Caption, "long");
    int calls = 0;
    EXPECT_EQ(prcssr.SetPropValue("OnClick", TMethod{&owner, "Clicked", [&](const QVariantList&) {
                                                         ++calls;
                                                         return QVariant();
                                                     }}),
              0);
    // Calling the stored handler runs the lambda once, which shows that the callable was stored
    // along with its Data and Name.
    gadget->OnClick();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(gadget->OnClick.Data, &owner);

    // Each of these names, given an integer, returns -1 and stores nothing; Options keeps its
    // initial bits.
    for (const char* name : {"Options", "Buddy", "Big", "Wide", "Data", "Nothing"})
        EXPECT_EQ(prcssr.SetPropValue(name, qint64{1}), -1) << name;
    EXPECT_EQ(gadget->Options, 0b101u);
    EXPECT_THROW(prcssr.SetPropValue("Count", QString("12")), EConvertError);
    EXPECT_EQ(gadget->Count, 12);
}

// Names are checked against the children of the attached component, ignoring case. With the gadget
// attached, "part1" clashes with its child Part1. Once the processor is reattached to owner,
// Gadget1 clashes, while Part1 is free because it belongs to the gadget.
TEST_F(RTTIPrcssrTest, NameIsFreeAsksTheAttachedComponent) {
    TComponent child(gadget);
    child.SetName("Part1");
    EXPECT_FALSE(prcssr.NameIsFree("part1"));
    EXPECT_TRUE(prcssr.NameIsFree("Part2"));
    prcssr.Attach(&owner);
    EXPECT_FALSE(prcssr.NameIsFree("Gadget1"));
    EXPECT_TRUE(prcssr.NameIsFree("Part1"));
}

// Deleting the attached component clears the processor's link, so later lookups find no
// properties.
TEST_F(RTTIPrcssrTest, AComponentThatGoesDetachesItself) {
    delete gadget;
    EXPECT_EQ(prcssr.Component(), nullptr);
    EXPECT_FALSE(prcssr.PropExists("Caption"));
    // A processor that goes first leaves no link behind in the component it was attached to.
    auto* other = new TkvRTTIPrcssr;
    other->Attach(&owner);
    delete other;
}

// Options start at 0. The buffer is created on first access, so HasBuffer turns true only after
// Buffer() has been called.
TEST_F(RTTIPrcssrTest, StreamingStateIsMadeOnFirstUse) {
    EXPECT_EQ(prcssr.Options(), 0);
    prcssr.SetOptions(rpoDesignOnRead);
    EXPECT_EQ(prcssr.Options() & rpoDesignOnRead, rpoDesignOnRead);

    EXPECT_FALSE(prcssr.HasBuffer());
    prcssr.Buffer().setData("TPF0");
    EXPECT_TRUE(prcssr.HasBuffer());
    EXPECT_EQ(prcssr.Buffer().data(), "TPF0");

    // With no hook installed, HiddenParent gives null. With a hook, it creates a component owned
    // by the processor on the first call and returns that same one afterwards. Once that component
    // is deleted, the next call creates another.
    EXPECT_EQ(prcssr.HiddenParent(), nullptr);
    auto& hooks = TkvCustomRTTIPrcssr::ControlHooks();
    int made = 0;
    hooks.CreateHiddenParent = [&](TComponent* owner) {
        ++made;
        return new TComponent(owner);
    };
    TComponent* holder = prcssr.HiddenParent();
    EXPECT_EQ(prcssr.HiddenParent(), holder);
    EXPECT_EQ(holder->Owner(), &prcssr);
    EXPECT_EQ(made, 1);
    delete holder;
    EXPECT_NE(prcssr.HiddenParent(), nullptr);
    EXPECT_EQ(made, 2);
    // The hooks are shared static state, so they are reset to keep this hook out of other tests.
    hooks = {};
}

// TkvRTTIPrcssr publishes eight reader-event method rows after its two inherited rows, in this
// order. A second processor attached to the first can set one of them through the name-based
// setter, ignoring case.
TEST(RTTIPrcssr, PublishesTheReaderEvents) {
    const QStringList events = {"OnReader_AncestorNotFound", "OnReader_CreateComponent",   "OnReader_Error",
                                "OnReader_FindComponentClass", "OnReader_FindMethod", "OnReader_ReferenceName",
                                "OnReader_SetName",            "OnReader_ReadComponent"};
    const TClassInfo* cls = TkvRTTIPrcssr::StaticClass();
    EXPECT_EQ(cls->Parent(), TkvCustomRTTIPrcssr::StaticClass());
    ASSERT_EQ(cls->Props().size(), 2u + events.size());
    for (int i = 0; i < events.size(); ++i) {
        const TPropInfo& p = cls->Props()[2 + i];
        EXPECT_EQ(p.Name, events[i]);
        EXPECT_EQ(p.Kind(), TTypeKind::tkMethod);
    }
    TkvRTTIPrcssr prcssr;
    TkvRTTIPrcssr reader;
    reader.Attach(&prcssr);
    const TMethod warn{nullptr, "Warn", [](const QVariantList&) { return QVariant(); }};
    EXPECT_EQ(reader.SetPropValue("onreader_error", warn), 0);
    EXPECT_TRUE(prcssr.OnReader_Error.Assigned());
    EXPECT_EQ(prcssr.OnReader_Error.Name, "Warn");
}

}  // namespace
