/*
 * Runs the whole program on the demo project and checks it from inside: the documents opened and
 * which graph is current, the window caption, which Prolog files were written and where, the drawn
 * view, and answers to queries typed into the console. Each test hands RunProgram a callback that
 * receives the main form. Checks placed after RunProgram read the event log the run leaves behind.
 */
#include "ProgramFixture.h"

#include "app/MainForm.h"
#include "app/MainFormConsole.h"
#include "app/MainFormDocuments.h"
#include "app/PaintPanel.h"
#include "graph/Graph.h"
#include "graph/GraphObject.h"
#include "kernel/Colors.h"
#include "FormParts.h"

#include <QAction>
#include <QFileInfo>
#include <QTest>

namespace {

using StartAndConsoleTest = ProgramFixture;

// Collects the open graphs' names in the order Graphs() returns them, so the comparison below also
// checks the order in which they were opened.
QStringList GraphNames(const TDocuments& docs) {
    QStringList names;
    for (const TkvGE* graph : docs.Graphs()) names << TDocuments::GraphName(*graph);
    return names;
}

TEST_F(StartAndConsoleTest, TheDemoArgumentOpensEveryGraphWithTheFirstCurrentAndDrawn) {
    RunProgram({DemoProject()}, [this](T_Frm_Main& main) {
        const TDocuments& docs = main.Documents()->Documents();
        EXPECT_EQ(docs.ProjectFileName(), DemoProject());
        EXPECT_EQ(GraphNames(docs), QStringList({"family", "garden", "control"}));
        TkvGE* current = docs.CurrentGraph();
        ASSERT_NE(current, nullptr);
        EXPECT_EQ(current, docs.Graphs().front());
        EXPECT_EQ(main.Caption(), "Velmora - " + DemoFolder() + "demo.family");
        // Only the current graph gets its Prolog file in the Prolog folder; the loop below checks
        // that the other two graphs have none.
        EXPECT_TRUE(QFileInfo::exists(docs.PrologFolder() + "/family.vge")) << "the current graph's Prolog file";
        for (const char* other : {"garden.vge", "control.vge"})
            EXPECT_FALSE(QFileInfo::exists(docs.PrologFolder() + "/" + other));
        for (const char* graph : {"family.vge", "garden.vge", "control.vge"})
            EXPECT_FALSE(QFileInfo::exists(DemoFolder() + graph)) << "nothing is written beside the graphs";
        EXPECT_EQ(ConsoleErrors(main), QStringList()) << ConsoleLines(main).join('\n').toStdString();

        EXPECT_EQ(main.View().Graph(), current);
        const QImage shown = main.View().Offscreen();
        const TkvGECustomObj* anna = ObjectWithCaption(*current, "Anna");
        ASSERT_NE(anna, nullptr);
        // The pixel under Anna's position, mapped to the view by OnView, must differ from the
        // graph's background colour, which shows the node was painted there.
        EXPECT_NE(shown.pixelColor(OnView(*current, *anna)), ColorToQColor(current->BackColor()))
            << "the node is drawn where it stands";
    });
    const QStringList log = EventLog();
    // Event log lines that begin with "e " or "w " count as failures, and the whole log is printed
    // when any appear.
    EXPECT_EQ(log.filter(QRegularExpression("^[ew] ")), QStringList()) << log.join('\n').toStdString();
}

TEST_F(StartAndConsoleTest, AQueryOnTheConsoleListsItsSolutionsAndYes) {
    RunProgram({DemoProject()}, [](T_Frm_Main& main) {
        // Shift+Alt+F12 must leave the LSI action checked, which the assertion takes as the
        // console page being shown.
        QTest::keyClick(&main, Qt::Key_F12, Qt::ShiftModifier | Qt::AltModifier);
        ASSERT_TRUE(Action(main, TCommandId::LSI)->isChecked()) << "the console page shows";
        // Only lines added after this count are compared, so earlier console output does not
        // matter.
        const int before = static_cast<int>(ConsoleLines(main).size());
        TypeQuery(main, "grandparent(G, eva).");
        EXPECT_EQ(ConsoleLines(main).mid(before),
                  QStringList({"?- grandparent(G, eva)", "grandparent(anna,eva)", "grandparent(boris,eva)", "yes"}));
        const int second = static_cast<int>(ConsoleLines(main).size());
        // The query has no full stop; the echo of the first query shows that a trailing full stop
        // is dropped, so both forms echo the same way.
        TypeQuery(main, "mother(clara, C)");
        EXPECT_EQ(ConsoleLines(main).mid(second), QStringList({"?- mother(clara, C)", "mother(clara,eva)", "yes"}));
        EXPECT_EQ(ConsoleErrors(main), QStringList());
    });
}

}  // namespace
