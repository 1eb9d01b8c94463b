/*
 * Drives the property-descriptor editor form over a descriptor set that starts with two classes.
 * The tests type into the class box to select or add classes, edit grid cells and the hint memo so
 * that descriptor records change, save and reload a file, and import entries from another class
 * through a modal dialog. Errors from the form are collected instead of being shown.
 */
#include "app/ImportPropsDialog.h"
#include "app/PropsDescrsEditor.h"
#include "controls/StrGrid.h"
#include "kernel/ClassInfo.h"
#include "kernel/PropList.h"
#include "props/PropsDescrs.h"
#include "support/TempFolder.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

struct DescriptorsEditor : ::testing::Test {
    // The form holds the descriptor set, which gets its two classes before the form is shown. Per
    // the first test's message, the class list fills on that first show.
    DescriptorsEditor() : form(descriptors) {
        descriptors.AddClass(QStringLiteral("TkvGELink"));
        descriptors.AddClass(QStringLiteral("TkvGENode"));
        form.OnError = [this](const std::exception& e) { errors << QString::fromUtf8(e.what()); };
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
    // Row 0 is the header, so the search starts at row 1 and compares column 0. It returns -1 when
    // no row has the name.
    int RowOf(const QString& name) const {
        for (int row = 1; row < form.Grid->RowCount(); ++row)
            if (form.Grid->Cell(0, row) == name) return row;
        return -1;
    }

    TkvPropsDescrs descriptors;
    TFrm_CPNEdt form;
    QStringList errors;
};

TEST_F(DescriptorsEditor, TypingSelectsAClassWhoseNameStartsSoAndAddTakesOnlyRegisteredOnes) {
    EXPECT_EQ(form.LstBx_Classes->count(), 2) << "the entries fill the list when first shown";
    // Typing "tkvgen" selects TkvGENode, so the prefix match ignores letter case. The Up key then
    // moves to the entry before it.
    QTest::keyClicks(form.Edt_Class, "tkvgen");
    EXPECT_EQ(form.SelectedClass(), "TkvGENode");
    QTest::keyClick(form.Edt_Class, Qt::Key_Up);
    EXPECT_EQ(form.SelectedClass(), "TkvGELink");

    // Return with an unregistered name reports one error naming the class and adds nothing.
    form.Edt_Class->setText(QStringLiteral("TNoSuchClass"));
    QTest::keyClick(form.Edt_Class, Qt::Key_Return);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("TNoSuchClass"));
    EXPECT_EQ(descriptors.ClassCount(), 2);

    // A registered name is added at index 2 and selected. The grid gets one row per non-method
    // property plus the header, and the label shows that count.
    form.Edt_Class->setText(QStringLiteral("TkvGE"));
    QTest::keyClick(form.Edt_Class, Qt::Key_Return);
    EXPECT_EQ(form.SelectedClass(), "TkvGE");
    EXPECT_EQ(descriptors.FindClassDescr("TkvGE"), 2);
    const int count = GetPropCount(ClassRegistry::Find("TkvGE"), tkAnyButMethod);
    EXPECT_EQ(form.Grid->RowCount(), count + 1);
    EXPECT_EQ(form.Lbl_Count->text(), QStringLiteral("Properties count = %1").arg(count));
    EXPECT_EQ(form.Grid->Cell(1, 0), "Prop Alter Name");
}

// What the grid and the memo take becomes the descriptors the inspector reads, and a saved file
// brings it back.
TEST_F(DescriptorsEditor, EditsMakeRecordsThatASavedFileKeeps) {
    // Column 1 takes the alternative name and column 2 the visible flag, where "0" hides the
    // property. Making Caption's row current sends the memo text into that row's hint.
    form.SelectClass(QStringLiteral("TkvGENode"));
    const int caption = RowOf(QStringLiteral("Caption"));
    ASSERT_GT(caption, 0);
    form.Grid->SetCell(1, caption, QStringLiteral("Text"));
    form.Grid->SetCell(2, RowOf(QStringLiteral("AbsX")), QStringLiteral("0"));
    form.Grid->setCurrentCell(caption, 1);
    form.Mm_Hint->setPlainText(QStringLiteral("What the node says"));

    const TkvPropDescrRec* record = descriptors.FindDescr("TkvGENode", "Caption");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->AlterName, "Text");
    EXPECT_EQ(record->Hint, "What the node says");
    EXPECT_FALSE(descriptors.FindDescr("TkvGENode", "AbsX")->Visible);

    // Moving to another row loads that row's hint, which is empty here. Moving back restores
    // Caption's hint.
    form.Grid->setCurrentCell(RowOf(QStringLiteral("AbsY")), 1);
    EXPECT_TRUE(form.Mm_Hint->toPlainText().isEmpty());
    form.Grid->setCurrentCell(caption, 1);
    EXPECT_EQ(form.Mm_Hint->toPlainText(), "What the node says");

    TTempFolder folder;
    // The save-name hook supplies the path, so Save does not ask for one.
    form.SaveFileName = [&folder] { return folder.Path(QStringLiteral("Velmora.vpd")); };
    form.Save();
    TkvPropsDescrs read;
    read.LoadFromFile(folder.Path(QStringLiteral("Velmora.vpd")));
    ASSERT_NE(read.FindDescr("TkvGENode", "Caption"), nullptr);
    EXPECT_EQ(read.FindDescr("TkvGENode", "Caption")->Hint, "What the node says");
    EXPECT_FALSE(read.FindDescr("TkvGENode", "AbsX")->Visible);

    TFrm_CPNEdt again(read);
    again.show();
    again.SelectClass(QStringLiteral("TkvGENode"));
    // RowOf reads the first form's grid. The rows line up because both grids list the same class's
    // properties.
    EXPECT_EQ(again.Grid->Cell(1, caption), "Text");
    EXPECT_EQ(again.Grid->Cell(2, RowOf(QStringLiteral("AbsX"))), "0");
}

TEST_F(DescriptorsEditor, ImportCopiesTheChosenEntryIntoTheSelectedClass) {
    // The link class is given Caption and OutId entries, which the dialog can offer for copying.
    const int link = descriptors.FindClassDescr("TkvGELink");
    descriptors.Record(link, descriptors.AddProp(link, "Caption")).AlterName = QStringLiteral("Label");
    descriptors.Record(link, descriptors.AddProp(link, "OutId")).AlterName = QStringLiteral("From");
    form.SelectClass(QStringLiteral("TkvGENode"));
    QStringList offered;
    // ImportIntoSelected opens a modal dialog. This queued shot runs inside that dialog's loop,
    // checks the target and the offered classes, and accepts.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* import = static_cast<TFrm_ImportProps*>(dialog);
        EXPECT_EQ(import->Edt_To->text(), "TkvGENode");
        for (int i = 0; i < import->CmbBx_From->count(); ++i) offered << import->CmbBx_From->itemText(i);
        dialog->accept();
    });
    form.ImportIntoSelected();
    // Only the link class is offered, and the target class is not among them.
    EXPECT_EQ(offered, QStringList{"TkvGELink"});
    EXPECT_EQ(form.Grid->Cell(1, RowOf(QStringLiteral("Caption"))), "Label");
    EXPECT_EQ(descriptors.FindDescr("TkvGENode", "OutId"), nullptr) << "nodes have no OutId";
}

}  // namespace
