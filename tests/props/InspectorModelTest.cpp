/*
 * Checks TkvOIModel, the property inspector model. SetObjects builds one row per property shared
 * by every selected object, sorted by name without case, and each row reports caption, display
 * value and edit style. A typed value goes through SetCurrentRow, SetEditText and ApplyEditText.
 * It is stored in every object, reported once per object through OnObjModified and then once
 * through OnModified, and a failed store restores all objects. The fixture counts these reports.
 * Other tests cover expansion kept across selections, filters, descriptors that rename or hide
 * rows, registered editors and the order of editor calls.
 */
#include "PropsTestObject.h"

#include "kernel/ClassInfo.h"
#include "props/OIModel.h"
#include "props/OrdinalEditors.h"
#include "props/PropsDescrs.h"

#include <gtest/gtest.h>

namespace {

// Captions of all rows in row order.
QStringList Captions(TkvOIModel& model) {
    QStringList captions;
    for (int row = 0; row < model.RowCount(); ++row) captions.append(model.RowItem(row)->Caption());
    return captions;
}

// Returns null when no row has that caption, which lets tests check that a row is absent.
TkvPropsPageItem* Row(TkvOIModel& model, const QString& caption) {
    for (int row = 0; row < model.RowCount(); ++row)
        if (model.RowItem(row)->Caption() == caption) return model.RowItem(row);
    return nullptr;
}

// Counts what the inspector reports while values change.
struct InspectorFixture : ::testing::Test {
    InspectorFixture() {
        model.OnModified = [this] { ++modified; };
        // Each report is recorded as "Name.Prop", or as the class name for an object that is not a
        // component.
        model.OnObjModified = [this](TPersistent* instance, const TPropInfo* prop) {
            const auto* component = dynamic_cast<const TComponent*>(instance);
            objModified.append(
                QStringLiteral("%1.%2").arg(component ? component->Name() : instance->ClassName(), prop->Name));
        };
        // Names give readable records such as "A.Int".
        a.SetName(QStringLiteral("A"));
        b.SetName(QStringLiteral("B"));
    }
    TPropsTestObject a;
    TPropsTestObject b;
    TkvOIModel model;
    int modified = 0;
    QStringList objModified;
};

TEST_F(InspectorFixture, OneObjectListsEveryPropertySortedByName) {
    model.SetObjects({&a});
    const QStringList captions = Captions(model);
    // "Big" comes first because captions are sorted without regard to case.
    EXPECT_EQ(captions.first(), "Big");
    EXPECT_TRUE(captions.contains("Name"));
    QStringList sorted = captions;
    sorted.sort(Qt::CaseInsensitive);
    EXPECT_EQ(captions, sorted);
    EXPECT_EQ(Row(model, "Color")->EditStyle(), TkvEditStyle::esPickList);
    EXPECT_EQ(Row(model, "Font")->EditStyle(), TkvEditStyle::esEllipsis);
    EXPECT_EQ(Row(model, "Font")->DisplayValue(), "(TFont)");
    EXPECT_TRUE(Row(model, "Title")->AutoUpdate());
    EXPECT_TRUE(Row(model, "Elements")->ReadOnly());
}

TEST_F(InspectorFixture, SeveralObjectsShowOnlyCommonPropertiesAndEmptyTextsWhereValuesDiffer) {
    TPropsOtherObject other;
    a.Int = 1;
    other.Int = 2;
    a.Dbl = other.Dbl = 2.5;
    model.SetObjects({&a, &other});
    // Name is left out: its editor does not edit several objects at once.
    EXPECT_EQ(Captions(model), QStringList({"Dbl", "Int", "Tag", "Text"}));
    // Int differs between the two objects, so its row shows empty text. Dbl is equal in both, so
    // its row shows the value.
    EXPECT_EQ(Row(model, "Int")->DisplayValue(), "");
    EXPECT_EQ(Row(model, "Dbl")->DisplayValue(), "2.5");

    model.SetCurrentRow(Row(model, "Int")->Row());
    model.SetEditText(QStringLiteral("7"));
    // One apply stores 7 in both objects.
    model.ApplyEditText();
    EXPECT_EQ(a.Int, 7);
    EXPECT_EQ(other.Int, 7);
    EXPECT_EQ(Row(model, "Int")->DisplayValue(), "7");
}

TEST_F(InspectorFixture, AStoreTellsEachObjectThenTheInspectorOnce) {
    model.SetObjects({&a, &b});
    model.SetCurrentRow(Row(model, "Int")->Row());
    model.SetEditText(QStringLiteral("5"));
    model.ApplyEditText();
    // Objects are reported in selection order, followed by a single inspector report.
    EXPECT_EQ(objModified, QStringList({"A.Int", "B.Int"}));
    EXPECT_EQ(modified, 1);
}

TEST_F(InspectorFixture, ABadTextRaisesAndKeepsTheOldValueAndTheTypedText) {
    a.Int = 3;
    model.SetObjects({&a});
    model.SetCurrentRow(Row(model, "Int")->Row());
    model.SetEditText(QStringLiteral("abc"));
    // The old value stays stored and shown, and the typed text is kept until CancelEdit reloads it
    // from the object.
    EXPECT_THROW(model.ApplyEditText(), EConvertError);
    EXPECT_EQ(a.Int, 3);
    EXPECT_EQ(Row(model, "Int")->DisplayValue(), "3");
    EXPECT_EQ(model.EditText(), "abc");
    EXPECT_EQ(modified, 0);
    model.CancelEdit();
    EXPECT_EQ(model.EditText(), "3");
}

TEST_F(InspectorFixture, AStoreRefusedByOneObjectLeavesEveryObjectAsItWas) {
    a.SetGuarded(1);
    b.SetGuarded(2);
    b.Refused = 13;  // the second object refuses the value after the first has taken it
    model.SetObjects({&a, &b});
    model.SetCurrentRow(Row(model, "Guarded")->Row());
    model.SetEditText(QStringLiteral("13"));
    // The first object had already taken 13 and is put back to 1. No reports are sent.
    EXPECT_THROW(model.ApplyEditText(), EPropertyError);
    EXPECT_EQ(a.Guarded(), 1);
    EXPECT_EQ(b.Guarded(), 2);
    EXPECT_TRUE(objModified.isEmpty());
    EXPECT_EQ(modified, 0);
}

TEST_F(InspectorFixture, ObjectsCannotChangeWhileAValueIsStored) {
    model.SetObjects({&a});
    // While the store is running, Changing is true and SetObjects raises, so the selection cannot
    // change under it.
    model.OnObjModified = [this](TPersistent*, const TPropInfo*) {
        EXPECT_TRUE(model.Changing());
        try {
            model.SetObjects({&b});
            ADD_FAILURE() << "objects changed during a store";
        } catch (const EELPropsPage& error) {
            EXPECT_EQ(error.Message(), "Property inspector is changing property value. Can not change objects");
        }
    };
    model.SetCurrentRow(Row(model, "Int")->Row());
    model.SetEditText(QStringLiteral("4"));
    model.ApplyEditText();
    EXPECT_FALSE(model.Changing());
    EXPECT_EQ(model.Objects(0), &a);
}

TEST_F(InspectorFixture, ExpandedPropertiesStayExpandedForTheNextObjects) {
    model.SetObjects({&a});
    // Child rows appear one level down. The expansion is remembered by property name and survives
    // a new selection.
    Row(model, "Font")->Expand();
    EXPECT_TRUE(Row(model, "Size"));
    EXPECT_EQ(Row(model, "Size")->Level(), 1);
    model.SetObjects({&b});
    EXPECT_TRUE(Row(model, "Font")->Expanded());
    ASSERT_TRUE(Row(model, "Size"));
    Row(model, "Size")->SetValue(QStringLiteral("20"));
    EXPECT_EQ(b.Font()->Size(), 20);
    // Collapsing removes the child rows and forgets the name.
    Row(model, "Font")->Collapse();
    EXPECT_FALSE(Row(model, "Size"));
    EXPECT_FALSE(model.ExpandedNames().contains("Font"));
}

TEST_F(InspectorFixture, CaptionsAreAppliedOnEveryKeystroke) {
    model.SetObjects({&a});
    model.SetCurrentRow(Row(model, "Title")->Row());
    // Title updates automatically, so each SetEditText stores at once without ApplyEditText.
    model.SetEditText(QStringLiteral("H"));
    EXPECT_EQ(a.Title, "H");
    model.SetEditText(QStringLiteral("Hi"));
    EXPECT_EQ(a.Title, "Hi");
}

TEST_F(InspectorFixture, DoubleClickCyclesAValueList) {
    model.SetObjects({&a});
    TkvPropsPageItem* flag = Row(model, "Flag");
    // Each double click moves to the next entry in the value list: False, then True, then False.
    flag->DblClickAction();
    EXPECT_TRUE(a.Flag);
    flag->DblClickAction();
    EXPECT_FALSE(a.Flag);
}

TEST_F(InspectorFixture, ExpandingASetListsItsElementsAndChangesCollapseNothing) {
    model.SetObjects({&a});
    Row(model, "Elements")->Expand();
    // Changing an element updates the parent row's text, and the child row stays listed.
    Row(model, "teSecond")->SetValue(QStringLiteral("True"));
    EXPECT_EQ(Row(model, "Elements")->DisplayValue(), "[teSecond]");
    EXPECT_EQ(a.Elements, 0b10);
}

TEST_F(InspectorFixture, FiltersHideProperties) {
    // Setting permitted to false hides the row for every selected object.
    model.OnFilterProp = [](TPersistent*, const TPropInfo* prop, bool& permitted) { permitted = prop->Name != "Int"; };
    model.SetObjects({&a});
    EXPECT_FALSE(Row(model, "Int"));
    EXPECT_TRUE(Row(model, "Text"));
}

TEST_F(InspectorFixture, DescriptorsRenameAndHideRows) {
    TkvPropsDescrs descriptors;
    // Descriptors are keyed by class name. The row keeps Font as its caption and only shows the
    // other name.
    const int cls = descriptors.AddClass(a.ClassName());
    descriptors.Record(cls, descriptors.AddProp(cls, "Text")).Visible = false;
    descriptors.Record(cls, descriptors.AddProp(cls, "Font")).AlterName = QStringLiteral("Lettering");
    model.SetPropsDescrs(&descriptors);
    model.SetObjects({&a});
    EXPECT_FALSE(Row(model, "Text"));
    EXPECT_EQ(Row(model, "Font")->ShownName(), "Lettering");
}

TEST_F(InspectorFixture, RegisteredEditorsWinOverTheBuiltInOnesLastFirst) {
    // Registered for the Integer type, no class and the name "Int", so only Int shows colour
    // names. Tag, also an integer, keeps the plain editor.
    model.RegisterPropEditor(Types::Integer(), nullptr, PropEditorClass<TkvColorPropEditor>(), QStringLiteral("Int"));
    model.SetObjects({&a});
    a.Int = 255;
    model.RefreshValues();
    EXPECT_EQ(Row(model, "Int")->DisplayValue(), "clRed");
    EXPECT_EQ(Row(model, "Tag")->DisplayValue(), "0");
    EXPECT_EQ(model.FindEditorForClass(&a), nullptr);
    // A registration with a class makes FindEditorForClass return it. The Color row then uses the
    // cursor editor in place of the built-in one.
    model.RegisterPropEditor(Types::Color(), TPropsTestObject::StaticClass(), PropEditorClass<TkvCursorPropEditor>());
    EXPECT_EQ(model.FindEditorForClass(&a), PropEditorClass<TkvCursorPropEditor>());
    EXPECT_TRUE(dynamic_cast<TkvCursorPropEditor*>(static_cast<TkvOIItem*>(Row(model, "Color"))->Editor()));
}

TEST_F(InspectorFixture, TheLastClickedPropertyBecomesCurrentAgain) {
    model.SetObjects({&a});
    model.SetLastClickedName(QStringLiteral("Text"));
    model.SetObjects({&b});
    EXPECT_EQ(model.CurrentItem()->Caption(), "Text");
}

// Records the order in which the inspector calls an editor's operations.
class TRecordingEditor : public TkvPropEditor {
public:
    // Every instance appends to one shared static list, so calls are recorded in the order the
    // model makes them.
    static constexpr const char* kClassName = "TRecordingEditor";
    explicit TRecordingEditor(int count) : TkvPropEditor(count) { Calls().append("create"); }
    static QStringList& Calls() {
        static QStringList calls;
        return calls;
    }
    // The comma operator records the call, then returns the value.
    QString GetValue() const override { return Calls().append("GetValue"), QStringLiteral("v"); }
    void SetValue(const QString&) override { Calls().append("SetValue"); }
    TkvPropAttrs GetAttributes() const override { return Calls().append("GetAttributes"), paMultiSelect; }
    QString GetName() const override { return Calls().append("GetName"), TkvPropEditor::GetName(); }
    bool AllEqual() const override { return Calls().append("AllEqual"), true; }
};

TEST_F(InspectorFixture, EditorsAreCreatedAskedAndStoredInTheContractsOrder) {
    model.OnGetEditorClass = [](TPersistent*, const TPropInfo* prop, const TkvPropEditorClass*& editor) {
        // Only Int gets the recording editor. Other properties keep their usual ones.
        if (prop->Name == "Int") editor = PropEditorClass<TRecordingEditor>();
    };
    model.SetObjects({&a});
    // Building the row creates the editor and reads attributes twice, then the name, then checks
    // AllEqual before reading the value.
    EXPECT_EQ(TRecordingEditor::Calls(),
              QStringList({"create", "GetAttributes", "GetName", "GetAttributes", "AllEqual", "GetValue"}));
    TRecordingEditor::Calls().clear();
    Row(model, "Int")->SetValue(QStringLiteral("w"));
    // A store is followed by AllEqual and GetValue to refresh the shown text.
    EXPECT_EQ(TRecordingEditor::Calls(), QStringList({"SetValue", "AllEqual", "GetValue"}));
}

}  // namespace
