/*
 * Tests the cell editors a string-grid column can take: a line edit with an optional button, a
 * combo and an up-down. SetUp shows a form with an editable grid whose cell at column 1, row 1
 * holds "old". Use creates an editor, attaches it to column 1 and makes that cell current with the
 * grid focused. An edit starts from F2 or a typed key. ExpectShowing checks that the editor's
 * control is up over the cell with focus and is the grid's active editor. ExpectDone checks that
 * the control is hidden, focus is back on the grid and the cell holds the expected text.
 */
#include "controls/Application.h"
#include "controls/Form.h"
#include "controls/StrGrid.h"
#include "controls/StrGridEditors.h"
#include "controls/StrGridInplace.h"

#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A shown form with an editable grid whose column 1 takes the cell editor under test; the cell
// (1, 1) holds "old" and is current.
class CellEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        form.SetName("Frm");
        form.SetBounds(0, 0, 400, 200);
        grid = new TkvXStrGrid(&form);
        grid->SetName("StrGrd");
        grid->SetBounds(0, 0, 380, 180);
        grid->SetParent(&form);
        grid->SetOptions(kDefaultGridOptions | GridOptionBit(goEditing));
        grid->SetCell(1, 1, "old");
        form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    template <class T>
    T* Use() {
        auto* editor = new T(&form);
        editor->SetName("CellEdtr");
        grid->Columns()->Items(1)->SetEditor(editor);
        grid->setFocus();
        // Row 1, column 1: the cell holding "old" in the column the editor serves.
        grid->setCurrentCell(1, 1);
        return editor;
    }
    // The model index takes the row first, the reverse of this helper's arguments.
    QRect CellRect(int col, int row) const { return grid->visualRect(grid->model()->index(row, col)); }
    // Starts the edit as the grid's F2 key does.
    void StartEdit() { QTest::keyClick(grid, Qt::Key_F2); }
    // Each editor shows over the cell with the focus, and goes away after the edit.
    void ExpectShowing(const TCellEditor* editor) const {
        ASSERT_NE(editor->Control(), nullptr);
        EXPECT_TRUE(editor->Control()->isVisible());
        EXPECT_TRUE(editor->Control()->hasFocus());
        // The control must fit inside the cell's rectangle, not merely overlap it.
        EXPECT_TRUE(CellRect(1, 1).contains(editor->Control()->geometry()));
        EXPECT_EQ(grid->ActiveEditor(), editor);
    }
    void ExpectDone(const TCellEditor* editor, const QString& cell) const {
        EXPECT_FALSE(editor->Control()->isVisible());
        EXPECT_EQ(grid->ActiveEditor(), nullptr);
        EXPECT_TRUE(grid->hasFocus());
        EXPECT_EQ(grid->Cell(1, 1), cell);
    }

    TApplication app;
    TForm form;
    TkvXStrGrid* grid = nullptr;
};

TEST_F(CellEditorTest, EditShowsTheCellTextSelectedEnterCommitsEscapeCancels) {
    auto* editor = Use<TkvXCellEdit>();
    StartEdit();
    ExpectShowing(editor);
    EXPECT_EQ(editor->Edit()->text(), "old");
    // The whole old text starts selected, so typing replaces it.
    EXPECT_EQ(editor->Edit()->selectedText(), "old");
    QTest::keyClicks(editor->Edit(), "new");
    QTest::keyClick(editor->Edit(), Qt::Key_Return);
    ExpectDone(editor, "new");

    StartEdit();
    QTest::keyClicks(editor->Edit(), "lost");
    QTest::keyClick(editor->Edit(), Qt::Key_Escape);
    ExpectDone(editor, "new");

    // Pressing another cell ends the edit too.
    StartEdit();
    QTest::keyClicks(editor->Edit(), "clicked");
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellRect(2, 2).center());
    ExpectDone(editor, "clicked");
    // Clicking the cell at column 2, row 2 commits the typed text and moves the current cell
    // there.
    EXPECT_EQ(grid->currentColumn(), 2);
}

TEST_F(CellEditorTest, EditStartsEmptyCellsWithTheDefaultTextAndOffersItsButton) {
    auto* editor = Use<TkvXCellEdit>();
    editor->SetDefaultText("none");
    editor->SetHasElipsis(true);
    editor->SetElipsisCaption("..");
    QStringList clicks;
    editor->OnElipsisClick.Code = [&](const QVariantList& args) {
        clicks << args.value(0).value<TComponent*>()->Name();
        return QVariant();
    };
    grid->SetCell(1, 1, "");
    StartEdit();
    EXPECT_EQ(editor->Edit()->text(), "none");
    QToolButton* button = editor->Edit()->Button();
    EXPECT_TRUE(button->isVisible());
    EXPECT_EQ(button->text(), "..");
    EXPECT_EQ(button->width(), button->height());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, QStringList{"CellEdtr"});
    // Clicking the button fires the event with the editor as sender and leaves the edit open.
    EXPECT_TRUE(editor->Edit()->isVisible());
}

TEST_F(CellEditorTest, ATypedCharacterStartsTheEditWithItOnlyInImmediateEditMode) {
    auto* editor = Use<TkvXCellEdit>();
    // Outside immediate-edit mode a typed letter opens the editor on the existing text, selected,
    // and the letter itself is not kept.
    QTest::keyClick(grid, Qt::Key_X);
    EXPECT_EQ(editor->Edit()->text(), "old");
    EXPECT_EQ(editor->Edit()->selectedText(), "old");
    QTest::keyClick(editor->Edit(), Qt::Key_Escape);

    grid->SetImmediateEditMode(true);
    QTest::keyClick(grid, Qt::Key_X);
    ExpectShowing(editor);
    // In immediate-edit mode the typed letter replaces the text, the cursor stands after it, and
    // the grid's stored character is cleared once used.
    EXPECT_EQ(editor->Edit()->text(), "x");
    EXPECT_EQ(editor->Edit()->cursorPosition(), 1);
    EXPECT_TRUE(grid->ImmediateChar().isNull());
    // The keypad Enter commits as Return does.
    QTest::keyClick(editor->Edit(), Qt::Key_Enter);
    ExpectDone(editor, "x");
}

TEST_F(CellEditorTest, ComboPicksTheCellTextFromItsItemsAndCommitsTheChoice) {
    auto* editor = Use<TkvXCellCombo>();
    editor->SetStyle(csDropDownList);
    editor->Items()->SetStrings({"alpha", "old", "omega"});
    StartEdit();
    ExpectShowing(editor);
    // The cell text "old" is the second item, so the combo opens on index 1.
    EXPECT_EQ(editor->Combo()->currentIndex(), 1);
    QTest::keyClick(editor->Combo(), Qt::Key_Down);
    QTest::keyClick(editor->Combo(), Qt::Key_Return);
    // Down moves from "old" to "omega", and Return commits it.
    ExpectDone(editor, "omega");

    StartEdit();
    QTest::keyClick(editor->Combo(), Qt::Key_Up);
    QTest::keyClick(editor->Combo(), Qt::Key_Escape);
    ExpectDone(editor, "omega");
}

TEST_F(CellEditorTest, ATypedCharacterMovesTheComboToTheFirstItemStartingWithIt) {
    auto* editor = Use<TkvXCellCombo>();
    editor->SetStyle(csDropDownList);
    editor->Items()->SetStrings({"alpha", "beta", "gamma"});
    grid->SetImmediateEditMode(true);
    QTest::keyClick(grid, Qt::Key_G);
    ExpectShowing(editor);
    // Lets any work queued by the key run before the combo's choice is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(editor->Combo()->currentText(), "gamma");
    QTest::keyClick(editor->Combo(), Qt::Key_Return);
    ExpectDone(editor, "gamma");
}

TEST_F(CellEditorTest, ComboShowsTheDefaultTextWhenTheCellTextIsNoneOfItsItems) {
    auto* editor = Use<TkvXCellCombo>();
    editor->SetDefaultText("pick one");
    editor->SetStyle(csDropDownList);
    editor->Items()->SetStrings({"alpha", "omega"});
    StartEdit();
    // In the drop-down-list style a text matching no item leaves nothing selected, and the default
    // text shows as the placeholder.
    EXPECT_EQ(editor->Combo()->currentIndex(), -1);
    EXPECT_EQ(editor->Combo()->placeholderText(), "pick one");
    QTest::keyClick(editor->Combo(), Qt::Key_Escape);

    editor->SetStyle(csDropDown);
    grid->SetCell(1, 1, "");
    StartEdit();
    // In the editable drop-down style an empty cell starts with the default text as real text,
    // which typing then extends.
    EXPECT_EQ(editor->Combo()->currentText(), "pick one");
    QTest::keyClicks(editor->Combo(), "!");
    QTest::keyClick(editor->Combo(), Qt::Key_Return);
    ExpectDone(editor, "pick one!");
}

TEST_F(CellEditorTest, UpDownStepsWithinItsBoundsAndCommitsTheValue) {
    auto* editor = Use<TkvXCellUpDown>();
    editor->SetMin(0);
    editor->SetMax(10);
    editor->SetIncrement(3);
    grid->SetCell(1, 1, "9");
    StartEdit();
    ExpectShowing(editor);
    TUpDownInplace* edit = editor->UpDownEdit();
    EXPECT_EQ(edit->Position(), 9);
    QTest::keyClick(edit, Qt::Key_Up);
    // From 9, one step of 3 would pass the maximum of 10, so Up leaves the value at 9 rather than
    // clamping it to 10.
    EXPECT_EQ(edit->text(), "9");
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(edit->text(), "6");
    edit->setText("abc");
    QTest::keyClick(edit, Qt::Key_Up);
    // Text that is not a number steps from 0, which is also the minimum here, so Up gives 3.
    EXPECT_EQ(edit->text(), "3");
    EXPECT_EQ(edit->Position(), 3);
    const auto arrows = edit->UpDown()->findChildren<QToolButton*>();
    ASSERT_EQ(arrows.size(), 2);
    // The first of the two arrow buttons steps up, taking 3 to 6.
    QTest::mouseClick(arrows[0], Qt::LeftButton);
    EXPECT_EQ(edit->text(), "6");
    QTest::keyClick(edit, Qt::Key_Return);
    ExpectDone(editor, "6");

    StartEdit();
    QTest::keyClick(edit, Qt::Key_Down);
    QTest::keyClick(edit, Qt::Key_Escape);
    // The step down to 3 is cancelled by Escape, so the cell keeps 6.
    ExpectDone(editor, "6");
}

TEST_F(CellEditorTest, OnDrawEditorPlacesTheEditorInsteadOfTheGrid) {
    auto* editor = Use<TkvXCellEdit>();
    QStringList calls;
    grid->OnDrawEditor.Code = [&](const QVariantList& args) {
        calls << QStringLiteral("%1 %2 %3 %4")
                     .arg(args[0].value<TComponent*>()->Name())
                     .arg(args[1].toInt())
                     .arg(args[2].value<TComponent*>()->Name())
                     .arg(args[3].toInt());
        editor->SetBounds(QRect(5, 5, 50, 20));
        return QVariant();
    };
    StartEdit();
    // The handler gets the grid, the editor, and the column and row (both 1 here), and the bounds
    // it sets replace the grid's own placement.
    EXPECT_EQ(calls, QStringList{"StrGrd 1 CellEdtr 1"});
    EXPECT_EQ(editor->Control()->geometry(), QRect(5, 5, 50, 20));
}

TEST_F(CellEditorTest, FixedCellsAndColumnsWithoutEditorKeepTheGridsOwnEditing) {
    auto* editor = Use<TkvXCellEdit>();
    grid->setCurrentCell(1, 2);
    grid->setCurrentCell(2, 2);
    StartEdit();
    // Column 2 has no editor, so F2 opens the grid's own in-place line edit and the column-1
    // editor never creates its control.
    EXPECT_EQ(grid->ActiveEditor(), nullptr);
    EXPECT_NE(grid->viewport()->findChild<QLineEdit*>(), nullptr);  // the grid's own in-place edit
    EXPECT_EQ(editor->Control(), nullptr);
    // (1, 0) is a fixed cell, so asking for an editor there starts none.
    grid->StartCellEditor(1, 0);
    EXPECT_EQ(grid->ActiveEditor(), nullptr);
}

TEST_F(CellEditorTest, ScrollingTheGridKeepsTheEditorOverItsCell) {
    auto* editor = Use<TkvXCellEdit>();
    grid->SetRowCount(60);
    StartEdit();
    const int top = editor->Control()->y();
    grid->verticalScrollBar()->setValue(1);
    // Scrolling one row moves the editor's control up with its cell; the cell rectangle is
    // measured again after the scroll.
    EXPECT_LT(editor->Control()->y(), top);
    EXPECT_TRUE(CellRect(1, 1).contains(editor->Control()->geometry()));
}

TEST_F(CellEditorTest, FreeingTheEditorClearsItFromItsColumns) {
    auto* editor = Use<TkvXCellUpDown>();
    StartEdit();
    // Deleting the editor during an edit detaches it both from its column and from the grid's
    // active editor.
    delete editor;
    EXPECT_EQ(grid->Columns()->Items(1)->Editor(), nullptr);
    EXPECT_EQ(grid->ActiveEditor(), nullptr);
}

}  // namespace
