/*
 * Tests the string grid's column-properties dialog. SetUp opens it on a three-column grid with two
 * cell editors offered, and turns the exceptions the application reports into text in errors.
 * Helpers find the dialog's widgets by object name and drive them as a user would: Select picks a
 * row of the column list, Type replaces a line edit's text and confirms with Enter, and Choose
 * picks a combo entry. The tests check that each edit reaches the selected column at once, and
 * that bad input is refused with a message while the column keeps its values.
 */
#include "controls/Application.h"
#include "controls/Form.h"
#include "controls/StrGrid.h"
#include "controls/StrGridColumnsDialog.h"
#include "controls/StrGridEditors.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The dialog opened on a three-column grid, with two cell editors and a panel-like component
// among the designer's components; errors the dialog reports are collected.
class ColumnsDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        form.SetName("Frm");
        grid = new TkvXStrGrid(&form);
        grid->SetName("StrGrd");
        grid->SetColCount(3);
        grid->Columns()->Items(0)->SetCaption("Name");
        grid->Columns()->Items(1)->SetCaption("Price");
        edit = new TkvXCellEdit(&form);
        edit->SetName("CellEdt");
        combo = new TkvXCellCombo(&form);
        combo->SetName("CellCmb");
        // Reported errors are kept as text, so tests can compare the exact messages.
        app.OnException = [this](const std::exception& e) { errors << ErrorText(e); };
        dialog = std::make_unique<TDlgProps>(std::vector<TComponent*>{grid, edit, combo});
        dialog->Load(grid->Columns());
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }
    template <class W>
    W* Field(const char* name) const {
        W* widget = dialog->findChild<W*>(QLatin1String(name));
        // Names the missing widget in the failure before returning.
        if (!widget) ADD_FAILURE() << "no field " << name;
        return widget;
    }
    QStringList Lines() const {
        QStringList lines;
        auto* list = Field<QListWidget>("Columns");
        for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
        return lines;
    }
    void Select(int column) { Field<QListWidget>("Columns")->setCurrentRow(column); }
    // Types `text` over a line edit and leaves it with Enter.
    void Type(const char* field, const QString& text) {
        auto* edit = Field<QLineEdit>(field);
        edit->setFocus();
        // Selecting all first makes the typed text replace the old value instead of adding to it.
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    void Choose(const char* field, const QString& text) {
        auto* choice = Field<QComboBox>(field);
        const int index = choice->findText(text);
        choice->setCurrentIndex(index);
        // QComboBox::setCurrentIndex does not emit activated, which is sent only for user choices,
        // so it is emitted here by hand to act like a user's pick.
        emit choice->activated(index);
    }
    TXStringColumnItem* Column(int index) const { return grid->Columns()->Items(index); }

    TApplication app;
    TForm form;
    TkvXStrGrid* grid = nullptr;
    TkvXCellEdit* edit = nullptr;
    TkvXCellCombo* combo = nullptr;
    std::unique_ptr<TDlgProps> dialog;
    QStringList errors;
};

TEST_F(ColumnsDialogTest, ListsTheColumnsAndShowsTheFirst) {
    EXPECT_EQ(dialog->windowTitle(), "Column properties");
    // Each list line is the column index and its caption; the third column has no caption.
    EXPECT_EQ(Lines(), (QStringList{"0: Name", "1: Price", "2: "}));
    EXPECT_EQ(Field<QLineEdit>("Caption")->text(), "Name");
    EXPECT_EQ(Field<QLabel>("WidthLabel")->text(), "64");
    EXPECT_EQ(Field<QSlider>("Width")->maximum(), 165);
    EXPECT_EQ(Field<QSlider>("Width")->minimum(), -1);
    EXPECT_EQ(Field<QLineEdit>("Color")->text(), "clWindow");
    EXPECT_EQ(Field<QLineEdit>("HeaderColor")->text(), "clBtnFace");
    EXPECT_EQ(Field<QComboBox>("Alignment")->currentText(), "taLeftJustify");
    // The editor choice offers an empty entry for no editor, then the cell editors in the order
    // they were given.
    const QStringList editors{"", "CellEdt", "CellCmb"};
    auto* editor = Field<QComboBox>("Editor");
    ASSERT_EQ(editor->count(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(editor->itemText(i), editors[i]);
    EXPECT_EQ(editor->currentText(), "");
}

TEST_F(ColumnsDialogTest, EditsApplyToTheSelectedColumnAtOnce) {
    Select(2);
    Type("Caption", "Count");
    EXPECT_EQ(Column(2)->Caption(), "Count");
    // The caption is the text of row 0 in its column, so it shows in the grid and in the list line
    // as well.
    EXPECT_EQ(grid->Cell(2, 0), "Count");
    EXPECT_EQ(Lines().at(2), "2: Count");

    Field<QSlider>("Width")->setValue(120);
    EXPECT_EQ(grid->ColWidth(2), 120);
    EXPECT_EQ(Field<QLabel>("WidthLabel")->text(), "120");
    // The slider's maximum is worked out again after a width change, going from 165 to 222 here.
    EXPECT_EQ(Field<QSlider>("Width")->maximum(), 222);

    Choose("Alignment", "taCenter");
    Choose("HeaderAlignment", "taRightJustify");
    EXPECT_EQ(Column(2)->Alignment(), taCenter);
    EXPECT_EQ(Column(2)->HeaderAlignment(), taRightJustify);

    Type("Color", "clred");
    Type("HeaderColor", "$00FF8000");
    EXPECT_EQ(Column(2)->Color(), clRed);
    // Colour names match regardless of case and are shown back in their usual spelling; a
    // $-prefixed hex value is taken as a number.
    EXPECT_EQ(Field<QLineEdit>("Color")->text(), "clRed");
    EXPECT_EQ(Column(2)->HeaderColor(), 0x00FF8000);

    Choose("Editor", "CellCmb");
    EXPECT_EQ(Column(2)->Editor(), combo);
    Choose("Editor", "");
    EXPECT_EQ(Column(2)->Editor(), nullptr);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();

    // Other columns kept their values; selecting one shows it.
    Select(1);
    EXPECT_EQ(Field<QLineEdit>("Caption")->text(), "Price");
    EXPECT_EQ(Column(1)->Color(), clWindow);
    EXPECT_EQ(grid->ColWidth(1), 64);
}

TEST_F(ColumnsDialogTest, BadColoursAndEditorsHeldElsewhereAreReportedAndLeaveTheColumnSound) {
    Type("Color", "not a colour");
    // A bad colour leaves the column's colour alone, restores the field's text and only records a
    // message.
    EXPECT_EQ(Column(0)->Color(), clWindow);
    EXPECT_EQ(Field<QLineEdit>("Color")->text(), "clWindow");

    TkvXStrGrid other(&form);
    other.SetName("Other");
    other.Columns()->Items(0)->SetEditor(edit);
    Choose("Editor", "CellEdt");
    // The editor already serves a column of Other, so choosing it here is refused and the choice
    // falls back to empty.
    EXPECT_EQ(Column(0)->Editor(), nullptr);
    EXPECT_EQ(Field<QComboBox>("Editor")->currentText(), "");
    EXPECT_EQ(errors, (QStringList{"'not a colour' is not a valid colour", "CellEdt is allready assigned to Other"}));
}

}  // namespace
