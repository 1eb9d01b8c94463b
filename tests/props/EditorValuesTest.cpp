/*
 * Checks the standard property editors that the inspector picks for each property type of
 * TPropsTestObject. SetValue parses typed text and stores it in the object, and GetValue formats
 * the stored value back, so table rows compare typed and shown text. Bad text must raise an
 * Exception with an exact message and leave the old value in place. Further tests cover value
 * lists, attributes, sub-property editors for sets, classes and variants, and component references
 * resolved through a callback. Owner-drawn lists are measured and painted onto a white image, and
 * their output is judged by counting dark pixels in chosen areas.
 */
#include "PropsTestObject.h"

#include "kernel/ClassInfo.h"
#include "props/EditorChoice.h"
#include "props/ObjectEditors.h"
#include "props/OrdinalEditors.h"
#include "props/VariantEditors.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// The editor the inspector would choose for one property of one object.
std::unique_ptr<TkvPropEditor> EditorFor(TPersistent* object, const char* name) {
    // Only the standard editor class is used here, with no program editor class consulted. The
    // editor is bound to a single object.
    const TPropInfo* prop = object->ClassType()->FindProp(QString::fromLatin1(name));
    std::unique_ptr<TkvPropEditor> editor = StandardEditorClass(prop)->Create(1);
    editor->SetPair(0, object, prop);
    return editor;
}

// Property name, text typed into the editor, and text GetValue returns after the store.
struct TValueRow {
    const char* Prop;
    const char* Typed;
    const char* Shown;  // the value text after the store
};

class EditorValueText : public ::testing::TestWithParam<TValueRow> {};

TEST_P(EditorValueText, StoresTheTextAndShowsTheStoredValue) {
    const TValueRow& row = GetParam();
    TPropsTestObject object;
    // Each row starts from a freshly built object, so rows do not affect one another.
    auto editor = EditorFor(&object, row.Prop);
    editor->SetValue(QString::fromUtf8(row.Typed));
    EXPECT_EQ(editor->GetValue(), QString::fromUtf8(row.Shown));
}

// Worked rows: "$FF" is read as hex and shown as 255. A space is shown as "#32", and "#65" is
// stored as 'A'. Empty text for a char stores 0, shown "#0". Enum and identifier names are matched
// without case but shown in their declared spelling. A single float keeps seven digits, so
// 3.14159265 shows 3.141593. A colour equal to a named one, such as 255, shows that name, and any
// other colour shows eight hex digits. 9007199254740993 (2^53 + 1) survives unchanged, so it is
// not passed through a double.
INSTANTIATE_TEST_SUITE_P(
    Rows, EditorValueText,
    ::testing::Values(
        TValueRow{"Int", "42", "42"}, TValueRow{"Int", "$FF", "255"}, TValueRow{"Int", "-7", "-7"},
        TValueRow{"Card", "4294967295", "4294967295"}, TValueRow{"Small", "$ff", "255"},
        TValueRow{"Ch", " ", "#32"}, TValueRow{"Ch", "#65", "A"}, TValueRow{"Ch", "", "#0"},
        TValueRow{"Kind", "TKLARGE", "tkLarge"}, TValueRow{"Flag", "true", "True"},
        TValueRow{"Sgl", "3.14159265", "3.141593"}, TValueRow{"Dbl", "3.14159265358979", "3.14159265358979"},
        TValueRow{"Ext", "0.5", "0.5"}, TValueRow{"Text", "two words", "two words"},
        TValueRow{"Title", "Caption", "Caption"}, TValueRow{"Color", "clRed", "clRed"},
        TValueRow{"Color", "$FF", "clRed"}, TValueRow{"Color", "clbtnface", "clBtnFace"},
        TValueRow{"Color", "$00FF8000", "$00FF8000"}, TValueRow{"Cursor", "crhandpoint", "crHandPoint"},
        TValueRow{"Cursor", "5", "5"}, TValueRow{"Charset", "RUSSIAN_CHARSET", "RUSSIAN_CHARSET"},
        TValueRow{"Charset", "3", "3"}, TValueRow{"Modal", "mrok", "mrOk"}, TValueRow{"Modal", "", "mrNone"},
        TValueRow{"Modal", "42", "42"}, TValueRow{"Keys", "Ctrl+A", "Ctrl+A"},
        TValueRow{"Keys", "shift+ctrl+f1", "Shift+Ctrl+F1"}, TValueRow{"Keys", "(none)", "(None)"},
        TValueRow{"Keys", "", "(None)"}, TValueRow{"Tab", "3", "3"},
        TValueRow{"Big", "9007199254740993", "9007199254740993"}, TValueRow{"Day", "", ""},
        TValueRow{"Moment", "", ""}, TValueRow{"Pen", "psdash", "psDash"},
        TValueRow{"Brush", "BSDIAGCROSS", "bsDiagCross"}));

// Property name, text typed into the editor, and the exact message the raised error must carry.
struct TErrorRow {
    const char* Prop;
    const char* Typed;
    const char* Message;
};

class EditorValueError : public ::testing::TestWithParam<TErrorRow> {};

TEST_P(EditorValueError, RaisesAndKeepsTheOldValue) {
    const TErrorRow& row = GetParam();
    TPropsTestObject object;
    auto editor = EditorFor(&object, row.Prop);
    // The value text is captured before the store so the failed store can be shown to change
    // nothing.
    const QString before = editor->GetValue();
    try {
        editor->SetValue(QString::fromUtf8(row.Typed));
        // Reached only when SetValue returns without raising.
        FAIL() << "no error for " << row.Typed;
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), QString::fromUtf8(row.Message));
    }
    EXPECT_EQ(editor->GetValue(), before);
}

// Worked rows: 256 is outside 0..255. "$80000000" is 2147483648, one past the largest int. A char
// needs one character or "#" followed by a number up to 255. A comma is not accepted as the
// decimal separator. An unknown colour name is then tried as a number, so its message is the
// integer one.
INSTANTIATE_TEST_SUITE_P(
    Rows, EditorValueError,
    ::testing::Values(TErrorRow{"Small", "256", "Value must be between 0 and 255"},
                      TErrorRow{"Int", "abc", "'abc' is not a valid integer value"},
                      TErrorRow{"Int", "$80000000", "Value must be between -2147483648 and 2147483647"},
                      TErrorRow{"Ch", "AB", "Invalid property value"}, TErrorRow{"Ch", "#x", "Invalid property value"},
                      TErrorRow{"Ch", "#256", "Value must be between 0 and 255"},
                      TErrorRow{"Kind", "tkHuge", "Invalid property value"},
                      TErrorRow{"Pen", "psWavy", "Invalid property value"},
                      TErrorRow{"Dbl", "1,5", "'1,5' is not a valid floating point value"},
                      TErrorRow{"Color", "clReddish", "'clReddish' is not a valid integer value"},
                      TErrorRow{"Keys", "Ctrl+Foo", "Invalid property value"},
                      TErrorRow{"Big", "12x", "'12x' is not a valid integer value"},
                      TErrorRow{"Day", "not a date", "'not a date' is not a valid date and time"}));

// Names and hex text become the plain numbers the object stores. For Ctrl+Alt+Z the two modifier
// bits are ORed onto the key code of 'Z'.
TEST(EditorStoredValue, TextsBecomeTheOrdinalsTheObjectHolds) {
    TPropsTestObject object;
    EditorFor(&object, "Color")->SetValue(QStringLiteral("$FF"));
    EditorFor(&object, "Ch")->SetValue(QStringLiteral("#65"));
    EditorFor(&object, "Keys")->SetValue(QStringLiteral("Ctrl+Alt+Z"));
    EditorFor(&object, "Cursor")->SetValue(QStringLiteral("crSize"));
    EXPECT_EQ(object.Color, 255);
    EXPECT_EQ(object.Ch, 65);
    EXPECT_EQ(object.Keys, 0x4000 | 0x8000 | 'Z');
    EXPECT_EQ(object.Cursor, -22);
}

TEST(EditorStoredValue, DatesAndTimesRoundTripThroughTheirText) {
    TPropsTestObject object;
    object.Day = 45000;       // 15 March 2023
    object.Clock = 0.75;      // 18:00
    object.Moment = 45000.5;  // 15 March 2023, noon
    // For each property, the text it shows must parse back to the same number: Day holds a whole
    // day count, Clock only a fraction of a day, and Moment both.
    for (const char* name : {"Day", "Clock", "Moment"}) {
        auto editor = EditorFor(&object, name);
        const QString text = editor->GetValue();
        EXPECT_FALSE(text.isEmpty()) << name;
        editor->SetValue(text);
        EXPECT_EQ(editor->GetValue(), text) << name;
    }
    EXPECT_DOUBLE_EQ(object.Day, 45000);
    EXPECT_DOUBLE_EQ(object.Clock, 0.75);
    EXPECT_DOUBLE_EQ(object.Moment, 45000.5);
}

TEST(SetEditor, ShowsElementsInOrderWithoutBlanksAndEditsThemOneByOne) {
    TPropsTestObject object;
    // Bit 0 is teFirst, so 0b101 shows teFirst and teThird in element order, with no spaces.
    auto editor = EditorFor(&object, "Elements");
    EXPECT_EQ(editor->GetValue(), "[]");
    object.Elements = 0b101;
    EXPECT_EQ(editor->GetValue(), "[teFirst,teThird]");
    EXPECT_EQ(editor->GetAttributes(), paSubProperties | paMultiSelect | paReadOnly);

    TkvPropEditors children;
    // One child editor per element, in element order.
    editor->GetProperties({}, children);
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[1]->GetName(), "teSecond");
    EXPECT_EQ(children[1]->GetValue(), "False");
    // "TRUE" sets bit 1, giving 0b111. "yes" then clears bit 0 rather than setting it, giving
    // 0b110.
    children[1]->SetValue(QStringLiteral("TRUE"));
    EXPECT_EQ(object.Elements, 0b111);
    children[0]->SetValue(QStringLiteral("yes"));
    EXPECT_EQ(object.Elements, 0b110);
    EXPECT_EQ(editor->GetValue(), "[teSecond,teThird]");
}

TEST(EnumEditor, OffersItsNamesAndShowsMaxValueForAnOrdinalOutOfRange) {
    TPropsTestObject object;
    auto editor = EditorFor(&object, "Kind");
    // The names are listed in alphabetical order. An ordinal past the last element, such as 9, is
    // shown as tkLarge.
    EXPECT_EQ(editor->ValueList(), QStringList({"tkLarge", "tkNone", "tkSmall"}));
    object.Kind = 9;
    EXPECT_EQ(editor->GetValue(), "tkLarge");
}

TEST(ColorEditor, OffersTheColourIdentifiersInTableOrder) {
    TPropsTestObject object;
    auto editor = EditorFor(&object, "Color");
    // The list keeps the colour table's order rather than sorting it: clBlack first, clWindowText
    // last.
    const QStringList values = editor->ValueList();
    ASSERT_EQ(values.size(), 52);
    EXPECT_EQ(values.first(), "clBlack");
    EXPECT_EQ(values.at(20), "clActiveBorder");
    EXPECT_EQ(values.last(), "clWindowText");
    EXPECT_EQ(editor->GetAttributes(), 525);
}

// An owner-drawn value-list item painted on white, as the drop-down paints it.
QImage DrawnListItem(const TkvPropEditor& editor, const QString& value, const QSize& size) {
    QImage image(size, QImage::Format_RGB32);
    // A white start means every dark pixel was painted by the editor.
    image.fill(Qt::white);
    QPainter painter(&image);
    editor.ListDrawValue(value, painter, image.rect(), false);
    return image;
}

int DarkPixelsIn(const QImage& image, const QRect& area) {
    // Pixels darker than mid-grey are counted. QRect bottom() and right() are inclusive, so the
    // loops include the last row and column.
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) dark += qGray(image.pixel(x, y)) < 128;
    return dark;
}

// ListMeasureHeight replaces the height, which starts at 0. ListMeasureWidth adds to the width,
// which starts at 10. A cursor item is as tall as the font or the cursor plus 4, whichever is
// larger, and is cursor size plus 4 wider. Pen and brush items are font height plus 2 tall and two
// font heights wider.
TEST(OwnerDrawnValues, CursorPenAndBrushListsMeasureTheirSamples) {
    TPropsTestObject object;
    const QFontMetrics metrics(QApplication::font());
    struct TRow {
        const char* Prop;
        TkvPropAttrs Attributes;
        int Height;
        int AddedWidth;
    } rows[] = {
        {"Cursor", 537, std::max(metrics.height(), TkvCursorPropEditor::kCursorSize + 4), TkvCursorPropEditor::kCursorSize + 4},
        {"Pen", 25 | paOwnerDrawValues, metrics.height() + 2, 2 * metrics.height()},
        {"Brush", 25 | paOwnerDrawValues, metrics.height() + 2, 2 * metrics.height()},
    };
    for (const TRow& row : rows) {
        auto editor = EditorFor(&object, row.Prop);
        EXPECT_EQ(editor->GetAttributes(), row.Attributes) << row.Prop;
        int height = 0;
        int width = 10;
        editor->ListMeasureHeight(QStringLiteral("x"), metrics, height);
        editor->ListMeasureWidth(QStringLiteral("x"), metrics, width);
        EXPECT_EQ(height, row.Height) << row.Prop;
        EXPECT_EQ(width, 10 + row.AddedWidth) << row.Prop;
    }
}

TEST(OwnerDrawnValues, PenStylesDrawTheirLineAndBrushStylesTheirPattern) {
    TPropsTestObject object;
    auto pen = EditorFor(&object, "Pen");
    const QSize item(120, 16);
    // Only the sample at the left of the item is inspected, not the name after it.
    const QRect penBox(0, 0, 32, 16);
    const int solid = DarkPixelsIn(DrawnListItem(*pen, "psSolid", item), penBox);
    const int dotted = DarkPixelsIn(DrawnListItem(*pen, "psDot", item), penBox);
    // A dotted line must have fewer dark pixels than a solid one but more than none. A clear pen
    // draws nothing.
    EXPECT_GT(solid, dotted);
    EXPECT_GT(dotted, 0);
    EXPECT_EQ(DarkPixelsIn(DrawnListItem(*pen, "psClear", item), penBox), 0);

    auto brush = EditorFor(&object, "Brush");
    // In the 16 by 16 sample, a solid brush darkens all 256 pixels, a clear brush none, and a
    // cross pattern some but not all.
    const QRect brushBox(0, 0, 16, 16);
    const QImage cross = DrawnListItem(*brush, "bsCross", item);
    EXPECT_GT(DarkPixelsIn(cross, brushBox), 0);
    EXPECT_LT(DarkPixelsIn(cross, brushBox), 16 * 16);
    EXPECT_EQ(DarkPixelsIn(DrawnListItem(*brush, "bsSolid", item), brushBox), 16 * 16);
    EXPECT_EQ(DarkPixelsIn(DrawnListItem(*brush, "bsClear", item), brushBox), 0);
    // The name follows the sample.
    EXPECT_GT(DarkPixelsIn(cross, QRect(17, 0, 100, 16)), 0);
}

TEST(OwnerDrawnValues, EveryCursorShowsItsOwnPictureBeforeItsName) {
    TPropsTestObject object;
    auto editor = EditorFor(&object, "Cursor");
    const int size = TkvCursorPropEditor::kCursorSize;
    // The picture sits at 2,2 inside an item cursor size plus 4 high, and the name starts past x =
    // size + 5.
    const QRect picture(2, 2, size, size);
    QList<QImage> pictures;
    for (const QString& value : editor->ValueList()) {
        const QImage item = DrawnListItem(*editor, value, QSize(200, size + 4));
        EXPECT_GT(DarkPixelsIn(item, picture), 0) << value.toStdString();
        EXPECT_GT(DarkPixelsIn(item, QRect(size + 5, 0, 195 - size, size + 4)), 0) << value.toStdString();
        // The picture areas are copied so cursors can be compared with each other afterwards.
        pictures.append(item.copy(picture));
    }
    // crDefault and crArrow share the arrow, and crSize is another name of crSizeAll; the others differ.
    const QStringList values = editor->ValueList();
    EXPECT_EQ(pictures.at(values.indexOf("crDefault")), pictures.at(values.indexOf("crArrow")));
    EXPECT_NE(pictures.at(values.indexOf("crCross")), pictures.at(values.indexOf("crArrow")));
    EXPECT_NE(pictures.at(values.indexOf("crSizeNS")), pictures.at(values.indexOf("crSizeWE")));
    EXPECT_NE(pictures.at(values.indexOf("crHSplit")), pictures.at(values.indexOf("crVSplit")));
}

TEST(ShortCutEditor, OffersNoneAndTheHundredAndEightShortCuts) {
    TPropsTestObject object;
    // 109 entries are (None) plus 108 shortcuts. Entries 1 to 26 are Ctrl+A to Ctrl+Z and 27 to 52
    // are Ctrl+Alt+A to Ctrl+Alt+Z, so F1 falls at 53.
    const QStringList values = EditorFor(&object, "Keys")->ValueList();
    ASSERT_EQ(values.size(), 109);
    EXPECT_EQ(values.at(0), "(None)");
    EXPECT_EQ(values.at(1), "Ctrl+A");
    EXPECT_EQ(values.at(27), "Ctrl+Alt+A");
    EXPECT_EQ(values.at(53), "F1");
    EXPECT_EQ(values.last(), "Shift+Alt+BkSp");
}

TEST(ClassEditors, SubObjectsShowTheirTypeAndExpandIntoTheirProperties) {
    TPropsTestObject object;
    auto font = EditorFor(&object, "Font");
    EXPECT_EQ(font->GetValue(), "(TFont)");
    EXPECT_EQ(font->GetAttributes(), 46);
    TkvPropEditors children;
    // The callback picks the editor class for each sub-property of the font.
    font->GetProperties([](TPersistent*, const TPropInfo* prop) { return StandardEditorClass(prop); }, children);
    QStringList names;
    for (const auto& child : children) names.append(child->GetName());
    EXPECT_TRUE(names.contains("Size"));
    EXPECT_TRUE(names.contains("Color"));
    EXPECT_EQ(EditorFor(&object, "Lines")->GetValue(), "(TStrings)");
}

TEST(ComponentEditor, ResolvesNamesThroughTheInspectorAndRefusesOtherClasses) {
    TComponent owner;
    // The target is created with owner as its owner, so owner.FindComponent can find it by name.
    auto* target = new TPropsTestObject(&owner);
    target->SetName(QStringLiteral("Target"));
    TPropsTestObject object;
    auto editor = EditorFor(&object, "Ref");
    // The editor turns names into components only through this callback.
    editor->GetComponent = [&](const QString& name) { return owner.FindComponent(name); };
    editor->SetValue(QStringLiteral("Target"));
    EXPECT_EQ(object.Ref(), target);
    EXPECT_EQ(editor->GetValue(), "Target");
    EXPECT_EQ(editor->GetAttributes(), 1049 | paSubProperties | paVolatileSubProperties);
    // An unknown name raises and keeps the old reference.
    EXPECT_THROW(editor->SetValue(QStringLiteral("Nobody")), EPropertyError);
    EXPECT_EQ(object.Ref(), target);
    // Empty text clears the reference, and the sub-property attributes are dropped with it.
    editor->SetValue(QString());
    EXPECT_EQ(object.Ref(), nullptr);
    EXPECT_EQ(editor->GetAttributes(), 1049);
}

TEST(VariantEditor, KeepsTheTypeOnlyWhenTheTextComesBackUnchanged) {
    TPropsTestObject object;
    object.Var = 12;
    auto editor = EditorFor(&object, "Var");
    // "13" formats back to the same text as an int, so the int type is kept. "12.5" would not, so
    // it is stored as a string.
    editor->SetValue(QStringLiteral("13"));
    EXPECT_EQ(object.Var.metaType(), QMetaType::fromType<int>());
    EXPECT_EQ(editor->GetValue(), "13");
    editor->SetValue(QStringLiteral("12.5"));
    EXPECT_EQ(object.Var.metaType(), QMetaType::fromType<QString>());
    // "(null)" stores a null variant, shown "(Null)". Empty text leaves the variant invalid.
    editor->SetValue(QStringLiteral("(null)"));
    EXPECT_EQ(editor->GetValue(), "(Null)");
    editor->SetValue(QString());
    EXPECT_FALSE(object.Var.isValid());

    TkvPropEditors children;
    object.Var = true;
    // The single child edits the type by name. Setting "int" converts true to 1, and type names
    // are matched with case, so "Int" raises.
    editor->GetProperties({}, children);
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(children[0]->GetName(), "Type");
    EXPECT_EQ(children[0]->GetValue(), "bool");
    EXPECT_EQ(editor->GetValue(), "True");
    children[0]->SetValue(QStringLiteral("int"));
    EXPECT_EQ(object.Var, QVariant(1));
    EXPECT_THROW(children[0]->SetValue(QStringLiteral("Int")), Exception);
}

}  // namespace
