/*
 * Edits the demo's family graph through the window as a user would. It renames one node in the
 * inspector, drags a second node and draws a link with a right-button drag, then writes recovery
 * copies, saves with Ctrl+S and quits with Alt+X. After the run it reloads the saved graph file to
 * check that all three edits reached the disk. It also checks what the closed session left behind:
 * the configuration names the project, the event log opens and closes a session, and no recovery
 * copies or .vge file remain.
 */
#include "ProgramFixture.h"

#include "app/ConfigFile.h"
#include "app/MainForm.h"
#include "app/MainFormDocuments.h"
#include "graph/Graph.h"
#include "graph/GraphFile.h"
#include "graph/GraphLink.h"
#include "graph/GraphObject.h"
#include "kernel/XmlDocument.h"

#include <QFileInfo>
#include <QTest>

namespace {

using EditSaveCloseTest = ProgramFixture;

// The link from one object to the other; none when there is none.
const TkvGELink* LinkBetween(const TkvGE& graph, const TkvGECustomObj* from, const TkvGECustomObj* to) {
    // Links are found among the graph's objects by cast. Only a link whose out end is `from` and
    // whose in end is `to` matches, so the direction counts.
    for (int i = 0; i < graph.Objects().Count(); ++i) {
        const auto* link = dynamic_cast<const TkvGELink*>(graph.ObjectByIndex(i));
        if (link && link->OutObj() == from && link->InpObj() == to) return link;
    }
    return nullptr;
}

TEST_F(EditSaveCloseTest, EditsMadeInTheWindowAreSavedAndTheSessionEndsClean) {
    // Declared outside the run so the reloaded file can be compared with the position seen in the
    // window.
    QPoint moved;
    RunProgram({DemoProject()}, [&](T_Frm_Main& main) {
        TDocuments& docs = main.Documents()->Documents();
        TkvGE& family = *docs.CurrentGraph();
        TkvGECustomObj* eva = ObjectWithCaption(family, "Eva");
        TkvGECustomObj* dmitri = ObjectWithCaption(family, "Dmitri");
        TkvGECustomObj* garden = ObjectWithCaption(family, "Garden");
        ASSERT_TRUE(eva && dmitri && garden);

        ClickView(main, OnView(family, *eva));
        ASSERT_EQ(family.Selection().Items(), TGEItemList({eva}));
        TypeIntoInspector(main, "Caption", "Eva Maria");
        EXPECT_EQ(eva->Caption(), "Eva Maria");

        const QPoint from = OnView(family, *dmitri);
        const QPoint before = dmitri->GetPosition();
        DragOnView(main, Qt::LeftButton, from, from + QPoint(41, 30));
        moved = dmitri->GetPosition();
        // The expected place is the old position moved by (40, 30) and put through the view's own
        // SnapPoint, so the check holds whatever the grid size is.
        QPoint target = before + QPoint(40, 30);
        family.ViewState().SnapPoint(target.rx(), target.ry());
        EXPECT_EQ(moved, target) << "the node went where it was dragged, to the grid's nearest point";

        const int links = family.LinksCount();
        // A right-button drag from one node onto another draws a link, so the link count must rise
        // by exactly one.
        DragOnView(main, Qt::RightButton, OnView(family, *eva), OnView(family, *garden));
        EXPECT_EQ(family.LinksCount(), links + 1);
        EXPECT_NE(LinkBetween(family, eva, garden), nullptr);

        // A minute passed: the modified graph has its recovery copy.
        docs.WriteRecoveryCopies();
        EXPECT_FALSE(RecoveryFiles().isEmpty());

        QTest::keyClick(&main, Qt::Key_S, Qt::ControlModifier);
        // Saving clears the graph's modified flag; Alt+X then ends the program from inside the
        // run.
        EXPECT_FALSE(docs.IsModified(family));
        QTest::keyClick(&main, Qt::Key_X, Qt::AltModifier);
    });

    // A fresh graph is loaded from disk, so the checks do not depend on the closed window.
    TkvGE saved;
    LoadGraphFile(DemoFolder() + "family.vgr", saved);
    const TkvGECustomObj* eva = ObjectWithCaption(saved, "Eva Maria");
    const TkvGECustomObj* dmitri = ObjectWithCaption(saved, "Dmitri");
    ASSERT_TRUE(eva && dmitri);
    EXPECT_EQ(dmitri->GetPosition(), moved);
    EXPECT_NE(LinkBetween(saved, eva, ObjectWithCaption(saved, "Garden")), nullptr);
    EXPECT_FALSE(QFileInfo::exists(DemoFolder() + "family.vge")) << "a closed graph leaves no Prolog file";

    TXmlDocument document;
    // The configuration written on closing records the project that was open.
    EXPECT_EQ(ReadAppConfig(document, ConfigFile()).ProjectFileName, DemoProject());
    const QStringList log = EventLog();
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log.first(), "i  START SESSION");
    EXPECT_EQ(log.last(), "i  STOP SESSION");
    // The recovery copies written during the run are removed by the clean close.
    EXPECT_EQ(RecoveryFiles(), QStringList());
}

}  // namespace
