/*
 * Drives a shown object inspector over one test object with simulated keys, mouse clicks and wheel
 * events. Each test then checks what reached the object's fields and what the inspector shows. The
 * fixture sizes and shows the inspector and waits until it is exposed before handing it the
 * object, so rows and cell rectangles can be clicked and grabbed. Rows are found by caption, and
 * most key events go to the in-place editor of the current row. A last test checks the string list
 * editor dialog on its own.
 */
#include "PropsTestObject.h"

#include "props/ObjectInspector.h"
#include "props/PropsPageInplaceEdit.h"
#include "props/StringsEditorDlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QListWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// A shown inspector over one test object; errors are collected instead of shown.
struct InspectorView : ::testing::Test {
    InspectorView() {
        oi.SetBounds(0, 0, 240, 400);
        oi.OnError = [this](const std::exception& error) { errors.append(ErrorText(error)); };
        object.SetName(QStringLiteral("Obj"));
        object.Color = clRed;
        oi.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&oi));
        oi.Inspector().SetObjects({&object});
    }
    // Scans the visible rows by caption and answers -1 when none matches, for example a
    // sub-property whose parent is still collapsed.
    int RowOf(const QString& caption) {
        for (int row = 0; row < oi.Model().RowCount(); ++row)
            if (oi.Model().RowItem(row)->Caption() == caption) return row;
        return -1;
    }
    // The true argument picks the value column; NameCell keeps that row's vertical centre but
    // takes an explicit x, so a click can land at the row's left edge.
    QPoint ValueCell(const QString& caption) { return oi.CellRect(RowOf(caption), true).center(); }
    QPoint NameCell(const QString& caption, int x) { return {x, oi.CellRect(RowOf(caption), false).center().y()}; }
    QLineEdit* Edit() { return oi.InplaceEdit()->Edit(); }
    // processEvents lets the inspector act on the row change before the test types into its
    // in-place editor.
    void Select(const QString& caption) {
        oi.Model().SetCurrentRow(RowOf(caption));
        QApplication::processEvents();
    }

    TPropsTestObject object;
    TkvOI oi;
    QStringList errors;
};

// Typed keys alone leave Int at its default 0; the value is stored only when Return is pressed.
TEST_F(InspectorView, TypingAndEnterStoreTheValue) {
    Select("Int");
    Edit()->selectAll();
    QTest::keyClicks(Edit(), "42");
    EXPECT_EQ(object.Int, 0);
    QTest::keyClick(Edit(), Qt::Key_Return);
    EXPECT_EQ(object.Int, 42);
    EXPECT_EQ(Edit()->text(), "42");
}

// Down first stores "9", then moves to Keys, the row after Int here, and the editor shows Keys'
// text.
TEST_F(InspectorView, ArrowKeysApplyTheTextAndMoveToTheNextRow) {
    Select("Int");
    Edit()->selectAll();
    QTest::keyClicks(Edit(), "9");
    QTest::keyClick(Edit(), Qt::Key_Down);
    EXPECT_EQ(object.Int, 9);
    EXPECT_EQ(oi.Model().CurrentItem()->Caption(), "Keys");
    EXPECT_EQ(Edit()->text(), "(None)");
    QTest::keyClick(Edit(), Qt::Key_Up);
    EXPECT_EQ(oi.Model().CurrentItem()->Caption(), "Int");
}

TEST_F(InspectorView, CtrlEnterAppliesThenActsAsADoubleClick) {
    Select("Flag");
    QTest::keyClick(Edit(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(object.Flag);
    EXPECT_EQ(Edit()->selectedText(), "True");
}

// A refused text stays in the editor while the field keeps 5; Escape then reloads the editor from
// the stored value.
TEST_F(InspectorView, ABadValueShowsTheErrorAndKeepsTheOldValue) {
    object.Int = 5;
    oi.Inspector().RefreshValues();
    Select("Int");
    Edit()->selectAll();
    QTest::keyClicks(Edit(), "abc");
    QTest::keyClick(Edit(), Qt::Key_Return);
    EXPECT_EQ(errors, QStringList({"'abc' is not a valid integer value"}));
    EXPECT_EQ(object.Int, 5);
    EXPECT_EQ(Edit()->text(), "abc");
    QTest::keyClick(Edit(), Qt::Key_Escape);
    EXPECT_EQ(Edit()->text(), "5");
    EXPECT_EQ(object.Int, 5);
}

// Unlike Int, the Caption-typed Title is written on every keystroke, without Return.
TEST_F(InspectorView, ACaptionFollowsEveryKeystroke) {
    QTest::mouseClick(&oi, Qt::LeftButton, {}, ValueCell("Title"));
    EXPECT_EQ(oi.Model().CurrentItem()->Caption(), "Title");
    EXPECT_TRUE(Edit()->hasFocus());
    QTest::keyClicks(Edit(), "Ab");
    EXPECT_EQ(object.Title, "Ab");
}

TEST_F(InspectorView, TheValueListDropsDownAndTheChosenValueIsStored) {
    Select("Kind");
    ASSERT_TRUE(oi.InplaceEdit()->Button()->isVisible());
    QTest::mouseClick(oi.InplaceEdit()->Button(), Qt::LeftButton);
    QListWidget* list = oi.InplaceEdit()->DropDown();
    ASSERT_TRUE(list->isVisible());
    ASSERT_EQ(list->count(), 3);
    // tkLarge is listed first but is third in TTestKind's declaration, so the stored value is its
    // ordinal 2, not its list index 0.
    EXPECT_EQ(list->item(0)->text(), "tkLarge");
    list->setCurrentRow(0);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(object.Kind, 2);
}

TEST_F(InspectorView, AnEmptyValueListIsTwentyPixelsHigh) {
    Select("Ref");
    QTest::mouseClick(oi.InplaceEdit()->Button(), Qt::LeftButton);
    EXPECT_EQ(oi.InplaceEdit()->DropDown()->height(), 20);
    QTest::keyClick(oi.InplaceEdit()->DropDown(), Qt::Key_Escape);
}

TEST_F(InspectorView, DoubleClickingABooleanTogglesIt) {
    Select("Flag");
    QTest::mouseDClick(Edit(), Qt::LeftButton);
    EXPECT_TRUE(object.Flag);
    QTest::mouseDClick(Edit(), Qt::LeftButton);
    EXPECT_FALSE(object.Flag);
}

TEST_F(InspectorView, TheExpandSignOpensAndClosesSubProperties) {
    const int rows = oi.Model().RowCount();
    QTest::mouseClick(&oi, Qt::LeftButton, {}, NameCell("Font", 5));
    EXPECT_GT(oi.Model().RowCount(), rows);
    EXPECT_GE(RowOf("Size"), 0);
    QTest::mouseClick(&oi, Qt::LeftButton, {}, NameCell("Font", 5));
    EXPECT_EQ(oi.Model().RowCount(), rows);
}

// At width 180 the splitter is held in 40..140, so 10 becomes 40 and 170 becomes 140. A drag adds
// the pointer's travel: 100 + (120 - 99) = 121.
TEST_F(InspectorView, TheSplitterStaysFortyPixelsFromBothEdges) {
    oi.SetBounds(0, 0, 180, 400);
    oi.SetSplitter(10);
    EXPECT_EQ(oi.Splitter(), 40);
    oi.SetSplitter(170);
    EXPECT_EQ(oi.Splitter(), 140);
    oi.SetSplitter(100);
    QTest::mousePress(&oi, Qt::LeftButton, {}, QPoint(99, 5));
    QTest::mouseMove(&oi, QPoint(120, 5));
    QTest::mouseRelease(&oi, Qt::LeftButton, {}, QPoint(120, 5));
    EXPECT_EQ(oi.Splitter(), 121);
}

TEST_F(InspectorView, ColourValuesShowASwatchOfTheirColour) {
    const QImage shot = oi.grab().toImage();
    const QRect cell = oi.CellRect(RowOf("Color"), true);
    // The in-place editor covers the current row only; Color is not current.
    ASSERT_NE(oi.Model().CurrentRow(), RowOf("Color"));
    EXPECT_EQ(shot.pixelColor(cell.left() + 6, cell.top() + 8), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(cell.right() - 2, cell.top() + 8), ResolveColor(oi.ValuesColColor()));
}

// The 100-pixel height leaves rows out of view; a delta of -120 is one notch down and moves the
// top row from 0 to 1.
TEST_F(InspectorView, TheWheelScrollsOneRowPerNotch) {
    oi.SetBounds(0, 0, 240, 100);
    QWheelEvent down(QPointF(50, 50), oi.mapToGlobal(QPointF(50, 50)), {}, QPoint(0, -120), Qt::NoButton, {},
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(&oi, &down);
    EXPECT_EQ(oi.TopRow(), 1);
}

}  // namespace

namespace {

// The counter also follows text appended straight to the memo, and Lines answers the memo's
// current lines.
TEST(StringsEditorDialog, CountsTheLinesAndAnswersTheEditedOnes) {
    TkvStringsEditorDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), "String List Editor");
    EXPECT_EQ(dialog.LineCount()->text(), "0 lines");
    dialog.SetLines({"one", "two"});
    EXPECT_EQ(dialog.LineCount()->text(), "2 lines");
    dialog.Memo()->appendPlainText(QStringLiteral("three"));
    EXPECT_EQ(dialog.LineCount()->text(), "3 lines");
    EXPECT_EQ(dialog.Lines(), QStringList({"one", "two", "three"}));
}

}  // namespace
