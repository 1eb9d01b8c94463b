/*
 * Tests the main window's object inspector page: the selector combo box that lists a graph's
 * objects between padded headings, what the inspector shows for the graph's selection, how edits
 * reach the graph, the component editor button, GUI designer mode and the property descriptors'
 * hints. Each test builds a fresh fixture whose graph GE1 holds two nodes and counts the graph's
 * OnModified and OnRepaint calls. Most tests hand the graph to the page with SetGraph before
 * checking anything. The page and its model are reached through main.Inspector(), and the selector
 * texts are read straight from the combo box.
 */
#include "app/AppStateWords.h"
#include "app/DesignerHiddenProps.h"
#include "app/MainCommands.h"
#include "app/MainDescriptors.h"
#include "app/MainForm.h"
#include "app/MainFormInspector.h"
#include "app/OIObjectEntries.h"
#include "app/ProgramEntry.h"
#include "app/PropsDescrsEditor.h"
#include "controls/Action.h"
#include "controls/ComboBox.h"
#include "controls/Label.h"
#include "controls/StrGrid.h"
#include "controls/StrGridColumns.h"
#include "graph/Graph.h"
#include "graph/GraphEvents.h"
#include "graph/GraphNode.h"
#include "props/ObjectInspector.h"
#include "props/PropDialogs.h"
#include "props/RichHintEdit.h"

#include <QApplication>
#include <QCoreApplication>

#include <QAction>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class MainInspectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        graph.SetName(QStringLiteral("GE1"));
        // Accepting the URL change lets SetMyURL take effect, and the selector then lists the
        // graph as "GE1: TkvGE (demo)".
        graph.OnMyURLChanging = [](TkvCustomGE*, const QString&, const QString&, bool& accept) { accept = true; };
        graph.SetMyURL(QStringLiteral("/graphs/demo.vgr"));
        // The counters are hooked up after the URL is set, but adding the two nodes below already
        // raises modified, which is why one test resets it.
        graph.OnModified = [this](TkvCustomGE*) { ++modified; };
        graph.OnRepaint = [this](TkvCustomGE*) { ++repainted; };
        first = AddNode(QStringLiteral("Alpha"));
        // The second node has no caption, so its selector entry ends without a part in
        // parentheses.
        second = AddNode(QString());
    }
    TkvGENode* AddNode(const QString& caption) {
        // AddNode yields an index, which is turned back into the new object and cast to the node
        // type.
        auto* node = static_cast<TkvGENode*>(graph.ObjectByIndex(graph.AddNode(10, 10, nullptr, -1)));
        node->SetCaption(caption);
        return node;
    }
    QStringList SelectorTexts() const {
        QStringList texts;
        for (int i = 0; i < page().CmboBxEx_OIObjs->count(); ++i) texts.append(page().CmboBxEx_OIObjs->itemText(i));
        return texts;
    }
    TMainInspector& page() const { return *main.Inspector(); }
    TkvOIModel& inspector() const { return page().kvOI->Inspector(); }

    // The classes are registered before the window and the graph are made.
    struct TRegistered {
        TRegistered() { StartMainUnit(); }
    } registered;
    T_Frm_Main main;
    TkvGE graph;
    TkvGENode* first = nullptr;
    TkvGENode* second = nullptr;
    int modified = 0;
    int repainted = 0;
};

TEST_F(MainInspectorTest, TheSelectorListsTheGraphItsObjectsAndThePackHeading) {
    page().SetGraph(&graph);
    const QStringList texts = SelectorTexts();
    // Five entries: the heading, the graph, the two nodes and the pack heading. Both headings are
    // padded to 60 characters, 10 + 50 and 25 + 35.
    ASSERT_EQ(texts.size(), 5);
    EXPECT_EQ(texts[0], "GE Objects" + QString(50, '_'));
    EXPECT_EQ(texts[1], "GE1: TkvGE (demo)");
    EXPECT_EQ(texts[2], first->Name() + ": TkvGENode (Alpha)");
    EXPECT_EQ(texts[3], second->Name() + ": TkvGENode");
    EXPECT_EQ(texts[4], "__GE Objects Pack Objects" + QString(35, '_'));
    // The graph itself is inspected at first.
    ASSERT_EQ(inspector().ObjectCount(), 1);
    EXPECT_EQ(inspector().Objects(0), &graph);
    EXPECT_EQ(page().Lbl_ObjsPropCount->Caption(), QString::number(inspector().RowCount()));
}

TEST_F(MainInspectorTest, LongCaptionsAreCutAndLineBreaksBecomeBlanks) {
    first->SetCaption(QStringLiteral("two\r\nlines ") + QString(90, 'x'));
    const std::vector<TOIObjectEntry> entries = OIGraphEntries(&graph, QStringLiteral("GE Objects"));
    // The CR LF pair shows as one blank, giving "two lines " plus 90 x, 100 characters in all;
    // only the first 80, ending in 70 x, are kept, followed by four dots.
    EXPECT_EQ(entries[2].Text, first->Name() + ": TkvGENode (two lines " + QString(70, 'x') + "....)");
}

TEST_F(MainInspectorTest, TheSelectionIsInspectedAndItsFirstObjectSelectedInTheSelector) {
    page().SetGraph(&graph);
    graph.Selection().Add(second);
    page().SelectionChanged();
    // Index 3 is the second node's entry, after the heading, the graph and the first node.
    EXPECT_EQ(page().CmboBxEx_OIObjs->currentIndex(), 3);
    ASSERT_EQ(inspector().ObjectCount(), 1);
    EXPECT_EQ(inspector().Objects(0), second);
    EXPECT_EQ(page().Lbl_OIObjId->Caption(), QStringLiteral("id=%1").arg(second->Id()));
    graph.Selection().Add(first);
    page().SelectionChanged();
    // Adding the first node to the selection puts both selected nodes into the inspector.
    EXPECT_EQ(inspector().ObjectCount(), 2);
}

TEST_F(MainInspectorTest, AnUnlistedSelectedObjectIsAppended) {
    page().SetGraph(&graph);
    TkvGENode* later = AddNode(QStringLiteral(" Late "));
    graph.Selection().Add(later);
    page().SelectionChanged();
    // The node made after SetGraph is missing from the list, so selecting it appends an entry at
    // index 5, after the pack heading, with its caption trimmed.
    EXPECT_EQ(SelectorTexts().last(), "Node[5] (Late)");
    EXPECT_EQ(page().CmboBxEx_OIObjs->currentIndex(), 5);
}

TEST_F(MainInspectorTest, GraphChangesReachThePage) {
    page().SetGraph(&graph);
    // Routing OnChange to the page is what lets the deletion and the addition below update the
    // inspector and the selector; the handler returns false.
    graph.OnChange = [this](TkvCustomGE*, const TGEItemList*, int code, TComponent* object) {
        page().GraphChanged(code, object);
        return false;
    };
    graph.Selection().Add(second);
    page().GraphChanged(gecSelectionChanged, nullptr);
    ASSERT_EQ(inspector().ObjectCount(), 1);
    graph.DeleteObject(second);
    // The object went out of the inspector before it was freed; the selector then falls back on
    // the graph.
    ASSERT_EQ(inspector().ObjectCount(), 1);
    EXPECT_EQ(inspector().Objects(0), &graph);
    // The deleted node's entry is gone, leaving 4 entries; adding a node brings the count back to
    // 5.
    EXPECT_EQ(SelectorTexts().size(), 4);
    AddNode(QStringLiteral("New"));
    EXPECT_EQ(SelectorTexts().size(), 5);
}

TEST_F(MainInspectorTest, AChangedValueMarksTheGraphModifiedAndRepaintsIt) {
    page().SetGraph(&graph);
    graph.Selection().Add(first);
    graph.Selection().Add(second);
    page().SelectionChanged();
    TkvOIModel& model = inspector();
    for (int row = 0; row < model.RowCount(); ++row)
        if (model.RowItem(row)->Caption() == "AbsX") model.SetCurrentRow(row);
    modified = 0;  // adding the nodes counted too
    // One apply writes 77 into both inspected nodes, yet OnModified and OnRepaint fire only once
    // each.
    model.SetEditText(QStringLiteral("77"));
    model.ApplyEditText();
    EXPECT_EQ(first->AbsX(), 77);
    EXPECT_EQ(second->AbsX(), 77);
    EXPECT_EQ(modified, 1);
    EXPECT_EQ(repainted, 1);
    model.SetEditText(QStringLiteral("abc"));
    // Text that is not a number throws EConvertError and leaves the value at 77.
    EXPECT_THROW(model.ApplyEditText(), EConvertError);
    EXPECT_EQ(first->AbsX(), 77);
}

TEST_F(MainInspectorTest, TheComponentEditorIsOfferedForAStringGridInspectedAlone) {
    page().SetGraph(&graph);
    TkvXStrGrid grid;
    grid.SetColCount(2);
    const TkvPropDialogs saved = PropDialogs();
    // The guard puts the saved dialogs back when the test ends, so the stubbed EditColumns does
    // not reach other tests.
    const auto restore = qScopeGuard([&] { PropDialogs() = saved; });
    TXStringColumns* shown = nullptr;
    PropDialogs().EditColumns = [&](TXStringColumns& columns, const std::vector<TComponent*>&) { shown = &columns; };

    EXPECT_FALSE(page().SpdBtn_OICompEditor->isEnabled());
    EXPECT_EQ(page().SpdBtn_OICompEditor->text(), "CE");
    EXPECT_EQ(page().MnItm_EditCurrentComponent->text(), "Edit current component...");
    EXPECT_EQ(page().kvOI->PopupMenu(), page().PppMnu_OI);
    // A grid inspected alone enables both the button and the popup item, and each of them ends in
    // the EditColumns hook with the grid's columns.
    page().InspectObjects({&grid});
    EXPECT_TRUE(page().SpdBtn_OICompEditor->isEnabled());
    EXPECT_TRUE(page().MnItm_EditCurrentComponent->isEnabled());
    QTest::mouseClick(page().SpdBtn_OICompEditor, Qt::LeftButton);
    EXPECT_EQ(shown, grid.Columns());
    shown = nullptr;
    page().MnItm_EditCurrentComponent->trigger();
    EXPECT_EQ(shown, grid.Columns());

    // Inspecting a node instead turns both off again.
    page().InspectObjects({first});
    EXPECT_FALSE(page().SpdBtn_OICompEditor->isEnabled());
    EXPECT_FALSE(page().MnItm_EditCurrentComponent->isEnabled());
}

TEST_F(MainInspectorTest, GUIDesignerModeListsTheWindowAndItsMarkedComponentsSorted) {
    page().SetGraph(&graph);
    const int graphEntries = SelectorTexts().size();
    main.SetName(QStringLiteral("Frm_Main"));
    // Tag 3 has its lowest bit set and marks the component; tag 2 does not, so that component
    // stays out of the list.
    TComponent* marked = new TComponent(&main);
    marked->SetName(QStringLiteral("AAA_Marked"));
    marked->SetTag(3);
    TComponent* unmarked = new TComponent(&main);
    unmarked->SetName(QStringLiteral("AAB_Unmarked"));
    unmarked->SetTag(2);

    // The window's own commands and panels are marked as well.
    int markedCount = 0;
    // markedCount already includes AAA_Marked, because it is one of the window's components by
    // now.
    for (int i = 0; i < main.ComponentCount(); ++i) markedCount += main.Components(i)->Tag() & 1;
    main.StateWords().SetAppJobMode(AppJobModeBit(ajmGUIDesigner));
    const QStringList texts = SelectorTexts();
    // Beyond the graph's entries come the designer heading, the window's own entry and the marked
    // components. The pack heading stays last, so the designer heading takes index graphEntries -
    // 1, padded to 60 characters (27 + 33), with the components sorted by name after it.
    ASSERT_EQ(texts.size(), graphEntries + 2 + markedCount);
    EXPECT_EQ(texts[graphEntries - 1], "__GUI Designer Mode Objects" + QString(33, '_'));
    EXPECT_EQ(texts[graphEntries], "AAA_Marked: TComponent");
    EXPECT_TRUE(texts.contains("Frm_Main: " + main.ClassName()));
    EXPECT_TRUE(texts.contains("Actn_Exit: TAction"));
    EXPECT_FALSE(texts.contains("AAB_Unmarked: TComponent"));
    EXPECT_TRUE(texts.last().startsWith("__GE Objects Pack Objects"));

    main.StateWords().ClearAppJobMode(AppJobModeBit(ajmGUIDesigner));
    // Leaving designer mode drops the added entries and restores the graph-only count.
    EXPECT_EQ(SelectorTexts().size(), graphEntries);
}

TEST_F(MainInspectorTest, GUIDesignerModeHidesTheListedPropertiesOfTheProgramsOwnObjectsOnly) {
    auto shows = [this](TPersistent* object, const QString& name) {
        // Emptying the inspector first makes each call start from no objects.
        page().InspectObjects({});
        page().InspectObjects({object});
        for (int row = 0; row < inspector().RowCount(); ++row)
            if (inspector().RowItem(row)->Caption() == name) return true;
        return false;
    };
    TComponent own(&main);
    EXPECT_TRUE(shows(&own, "Tag"));
    main.StateWords().SetAppJobMode(AppJobModeBit(ajmGUIDesigner));
    // In designer mode Tag disappears for a component owned by the window, while its Name stays
    // and the graph's node keeps its Tag.
    EXPECT_FALSE(shows(&own, "Tag"));
    EXPECT_TRUE(shows(&own, "Name"));
    EXPECT_TRUE(shows(first, "Tag"));

    const TDesignerHiddenProps hidden;
    // The hidden list is looked up by class name and property name together.
    EXPECT_TRUE(hidden.Hides("TTrackBar", "PageSize"));
    EXPECT_FALSE(hidden.Hides("Font", "Name"));
    EXPECT_FALSE(hidden.Hides("TLabel", "Caption"));
}

// What a new user meets: the shipped descriptors explain the property under the pointer in the
// box under its row, hide what they say to hide, and open in their editor.
TEST_F(MainInspectorTest, TheShippedDescriptorsExplainTheRowUnderThePointer) {
    // The descriptors are loaded from the file beside the test executable.
    main.Descriptors().Load(QCoreApplication::applicationDirPath() + QStringLiteral("/Velmora.vpd"));
    main.show();
    // The window has to be exposed before the hint box can become visible.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    page().SetGraph(&graph);
    page().InspectObjects({first});
    TkvOI& oi = *page().kvOI;
    const auto rowOf = [&oi](const QString& caption) {
        for (int row = 0; row < oi.Model().RowCount(); ++row)
            if (oi.Model().RowItem(row)->Caption() == caption) return row;
        return -1;
    };
    const int row = rowOf(QStringLiteral("FrameDrawMask"));
    ASSERT_GE(row, 0);
    // Scrolling the row to the top puts its cells on screen, so their centres lie inside the
    // inspector.
    oi.SetTopRow(row);
    // Straight to the inspector: where the platform puts the pointer is no matter here.
    const auto pointAt = [&oi](const QPoint& at) {
        QMouseEvent move(QEvent::MouseMove, at, oi.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&oi, &move);
    };
    // Pointing at the cell chosen by false shows the descriptor's text in a 366 by 64 box;
    // pointing at the cell chosen by true hides the box again.
    pointAt(oi.CellRect(row, false).center());
    TkvRichHintEdit& box = *main.Descriptors().RichHint().RichHintEdit();
    ASSERT_TRUE(box.isVisible());
    EXPECT_TRUE(box.toPlainText().startsWith(QStringLiteral("Bits that hide the frame"))) << box.toPlainText().toStdString();
    EXPECT_EQ(box.size(), QSize(366, 64));
    pointAt(oi.CellRect(row, true).center());
    EXPECT_FALSE(box.isVisible());

    TkvPropsDescrs& descriptors = main.Descriptors().Descriptors();
    descriptors.FindDescr(QStringLiteral("TkvGENode"), QStringLiteral("Caption"))->Visible = false;
    // RefreshValues rebuilds the rows, and the Caption row, now invisible by its descriptor, is
    // left out.
    inspector().RefreshValues();
    EXPECT_EQ(rowOf(QStringLiteral("Caption")), -1);

    // The command opens the descriptors editor, which is closed so it does not outlive the test.
    main.Commands().Action(TCommandId::PropsDescrsEdtr).Action()->trigger();
    ASSERT_NE(main.Descriptors().Editor(), nullptr);
    EXPECT_TRUE(main.Descriptors().Editor()->isVisible());
    main.Descriptors().Editor()->close();
}

}  // namespace
