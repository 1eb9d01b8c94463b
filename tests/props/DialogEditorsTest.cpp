/*
 * Checks the property editors whose Edit opens a dialog. Each test replaces hooks in the global
 * PropDialogs() table with lambdas that record what they were shown and write back a chosen
 * answer. The path under test runs from Edit through the dialog hook to the stored property value,
 * then to the editor's Modified callback. A cancelled dialog must store nothing. Grid columns and
 * charts are also edited through an inspector model's component editor, which exists only while
 * exactly one object of the registered class is selected.
 */
#include "PropsTestObject.h"

#include "controls/Chart.h"
#include "controls/StrGrid.h"
#include "controls/StrGridColumns.h"
#include "controls/StrGridEditors.h"
#include "graph/GraphNode.h"
#include "kernel/ClassInfo.h"
#include "props/EditorChoice.h"
#include "props/OIModel.h"
#include "props/ProgramEditors.h"
#include "props/PropDialogs.h"

#include <gtest/gtest.h>

namespace {

// Replaces the dialogs by answers of the test's own; puts Qt's back afterwards.
struct DialogEditors : ::testing::Test {
    // The whole hook table is copied here and put back in the destructor, so replaced hooks never
    // outlive the test.
    DialogEditors() : saved(PropDialogs()) {}
    ~DialogEditors() override { PropDialogs() = saved; }

    // Prefers the program editor class for the property and falls back to the standard one.
    // Create(1) makes an editor for one object, and slot 0 is bound to the object. Every Modified
    // call is counted.
    std::unique_ptr<TkvPropEditor> EditorFor(TPersistent* object, const char* name) {
        const TPropInfo* prop = object->ClassType()->FindProp(QString::fromLatin1(name));
        const TkvPropEditorClass* cls = ProgramEditorClass(prop);
        std::unique_ptr<TkvPropEditor> editor = (cls ? cls : StandardEditorClass(prop))->Create(1);
        editor->SetPair(0, object, prop);
        editor->Modified = [this] { ++modified; };
        return editor;
    }

    // Hook table in force before the test.
    TkvPropDialogs saved;
    // Number of times an editor reported a change.
    int modified = 0;
};

TEST_F(DialogEditors, TheColourDialogOpensOnTheColourAndStoresTheChoice) {
    TPropsTestObject object;
    // The stored colour keeps red in the low byte. For 0x00FF8000 the dialog is shown red 0x00,
    // green 0x80 and blue 0xFF. Choosing pure red stores 0x0000FF, which is 255.
    object.Color = 0x00FF8000;
    QColor shown;
    PropDialogs().PickColor = [&](QColor& color) {
        shown = color;
        color = QColor(255, 0, 0);
        return true;
    };
    EditorFor(&object, "Color")->Edit();
    EXPECT_EQ(shown, QColor(0, 0x80, 0xFF));
    EXPECT_EQ(object.Color, 255);
    EXPECT_EQ(modified, 1);
}

TEST_F(DialogEditors, ACancelledDialogStoresNothing) {
    TPropsTestObject object;
    object.Color = 7;
    // The hook returns false for Cancel, so neither the value nor the Modified count changes.
    PropDialogs().PickColor = [](QColor&) { return false; };
    EditorFor(&object, "Color")->Edit();
    EXPECT_EQ(object.Color, 7);
    EXPECT_EQ(modified, 0);
}

TEST_F(DialogEditors, TheFontDialogsChoiceIsCopiedIntoTheFont) {
    TPropsTestObject object;
    object.Font()->SetColor(clRed);
    // Size and bold come from the dialog's QFont. The colour set before the dialog is kept.
    PropDialogs().PickFont = [](QFont& font) {
        font.setPointSize(21);
        font.setBold(true);
        return true;
    };
    EditorFor(&object, "Font")->Edit();
    EXPECT_EQ(object.Font()->Size(), 21);
    EXPECT_TRUE(object.Font()->HasStyle(fsBold));
    EXPECT_EQ(object.Font()->Color(), clRed);
}

TEST_F(DialogEditors, TheStringListDialogEditsACopyOfTheLines) {
    TPropsTestObject object;
    object.Lines()->Add(QStringLiteral("one"));
    QStringList shown;
    // The dialog receives the lines as a QStringList. Only when it returns true is the edited list
    // written back, and Text then ends every line with CRLF.
    PropDialogs().EditStrings = [&](QStringList& lines) {
        shown = lines;
        lines.append(QStringLiteral("two"));
        return true;
    };
    EditorFor(&object, "Lines")->Edit();
    EXPECT_EQ(shown, QStringList({"one"}));
    EXPECT_EQ(object.Lines()->Text(), "one\r\ntwo\r\n");
}

TEST_F(DialogEditors, AShellCommandKeepsItsOpenVerbAroundTheChosenFile) {
    TkvGENode node;
    // The value is a verb followed by a path. The dialog is offered only the file name and its
    // folder, and the chosen path is stored after the same verb.
    node.SetURL(QStringLiteral("open /data/old.txt"));
    QString offered, folder;
    PropDialogs().PickFile = [&](QString& fileName, const QString&, const QString& dir, bool picture) {
        EXPECT_FALSE(picture);
        offered = fileName;
        folder = dir;
        fileName = QStringLiteral("/data/new.txt");
        return true;
    };
    EditorFor(&node, "URL")->Edit();
    EXPECT_EQ(offered, "old.txt");
    EXPECT_EQ(folder, "/data");
    EXPECT_EQ(node.URL(), "open /data/new.txt");
}

TEST_F(DialogEditors, PictureFilesAreChosenWithAPreview) {
    TkvGENode node;
    bool preview = false;
    PropDialogs().PickFile = [&](QString& fileName, const QString&, const QString&, bool picture) {
        preview = picture;
        fileName = QStringLiteral("/pictures/a.png");
        return true;
    };
    // An image property is a plain dialog property, and its file dialog is asked for a preview.
    auto editor = EditorFor(&node, "ImageURL");
    EXPECT_EQ(editor->GetAttributes(), paDialog);
    editor->Edit();
    EXPECT_TRUE(preview);
    EXPECT_EQ(node.ImageURL(), "/pictures/a.png");
}

TEST_F(DialogEditors, GridColumnsAreEditedInPlaceWithTheCellEditorsTheDesignerNames) {
    TkvXStrGrid grid;
    grid.SetColCount(3);
    TkvXCellEdit cellEdit;
    TXStringColumns* shown = nullptr;
    std::vector<TComponent*> offered;
    // The dialog gets the grid's own column collection, so changes made in it are already stored
    // when it returns.
    PropDialogs().EditColumns = [&](TXStringColumns& columns, const std::vector<TComponent*>& cellEditors) {
        shown = &columns;
        offered = cellEditors;
        columns.Items(1)->SetCaption(QStringLiteral("Price"));
    };
    auto editor = EditorFor(&grid, "Columns");
    // The editor asks its GetComponentNames callback for names of the cell editor class. It then
    // resolves each name with GetComponent, and names that resolve to null, such as "Gone", are
    // not offered.
    EXPECT_EQ(editor->GetAttributes(), paDialog | paMultiSelect | paReadOnly);
    QStringList askedFor;
    editor->GetComponentNames = [&](const TClassInfo* cls, QStringList& names) {
        askedFor.append(cls->Name());
        names << QStringLiteral("CellEdit1") << QStringLiteral("Gone");
    };
    editor->GetComponent = [&](const QString& name) -> TComponent* {
        return name == QStringLiteral("CellEdit1") ? &cellEdit : nullptr;
    };
    editor->Edit();
    EXPECT_EQ(askedFor, QStringList({"TCellEditor"}));
    EXPECT_EQ(shown, grid.Columns());
    EXPECT_EQ(offered, std::vector<TComponent*>{&cellEdit});
    EXPECT_EQ(grid.Columns()->Items(1)->Caption(), "Price");
    EXPECT_EQ(modified, 1);
}

TEST_F(DialogEditors, AGridsComponentEditorEditsItsOwnColumnsWhenItIsInspectedAlone) {
    TkvXStrGrid grid;
    grid.SetColCount(2);
    TkvXStrGrid other;
    TkvXCellEdit cellEdit;
    TXStringColumns* shown = nullptr;
    std::vector<TComponent*> offered;
    PropDialogs().EditColumns = [&](TXStringColumns& columns, const std::vector<TComponent*>& cellEditors) {
        shown = &columns;
        offered = cellEditors;
        columns.Items(0)->SetCaption(QStringLiteral("Name"));
    };
    // The grid columns editor is registered as the component editor for the grid type and class.
    TkvOIModel inspector;
    inspector.RegisterPropEditor(TkvXStrGrid::StaticClass()->TypeInfo(), TkvXStrGrid::StaticClass(),
                                 PropEditorClass<TXStrGridColsPropEditor>());
    inspector.OnGetComponentNames = [](const TClassInfo*, QStringList& names) { names << QStringLiteral("CellEdit1"); };
    inspector.OnGetComponent = [&](const QString&) -> TComponent* { return &cellEdit; };
    inspector.OnModified = [this] { ++modified; };

    // A lone cell editor has no component editor. Two grids have none either, so EditComponent
    // then opens no dialog.
    inspector.SetObjects({&cellEdit});
    EXPECT_EQ(inspector.ComponentEditorClass(), nullptr);
    inspector.SetObjects({&grid, &other});
    EXPECT_EQ(inspector.ComponentEditorClass(), nullptr);
    inspector.EditComponent();
    EXPECT_EQ(shown, nullptr);

    // With the grid alone, EditComponent uses the inspector's own name, lookup and Modified
    // callbacks.
    inspector.SetObjects({&grid});
    EXPECT_EQ(inspector.ComponentEditorClass(), PropEditorClass<TXStrGridColsPropEditor>());
    inspector.EditComponent();
    EXPECT_EQ(shown, grid.Columns());
    EXPECT_EQ(offered, std::vector<TComponent*>{&cellEdit});
    EXPECT_EQ(grid.Columns()->Items(0)->Caption(), "Name");
    EXPECT_EQ(modified, 1);
}

// A chart's axes open the chart editor on the chart, and so does the chart's component editor.
TEST_F(DialogEditors, TheChartEditorOpensOnTheChartFromItsAxesAndAsItsComponentEditor) {
    // The second chart checks that the component editor opens on the selected chart.
    TChart chart;
    TChart other;
    std::vector<TChart*> shown;
    PropDialogs().EditChart = [&](TChart& edited) {
        shown.push_back(&edited);
        edited.SetTitle(QStringLiteral("Edited"));
    };
    // Editing either axis opens the dialog on the same owning chart and counts one Modified each.
    for (const char* axis : {"BottomAxis", "LeftAxis"}) {
        auto editor = EditorFor(&chart, axis);
        EXPECT_EQ(editor->GetAttributes(), paDialog | paMultiSelect | paReadOnly) << axis;
        editor->Edit();
    }
    EXPECT_EQ(shown, (std::vector<TChart*>{&chart, &chart}));
    EXPECT_EQ(modified, 2);

    TkvOIModel inspector;
    inspector.RegisterPropEditor(TChart::StaticClass()->TypeInfo(), TChart::StaticClass(),
                                 PropEditorClass<TChartPropEditor>());
    // Two charts give no component editor. One chart gives the registered one, which opens on that
    // chart.
    inspector.SetObjects({&chart, &other});
    EXPECT_EQ(inspector.ComponentEditorClass(), nullptr);
    inspector.SetObjects({&other});
    EXPECT_EQ(inspector.ComponentEditorClass(), PropEditorClass<TChartPropEditor>());
    inspector.EditComponent();
    EXPECT_EQ(shown.back(), &other);
    EXPECT_EQ(other.Title(), QStringLiteral("Edited"));
}

}  // namespace
