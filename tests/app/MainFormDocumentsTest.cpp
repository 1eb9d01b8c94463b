/*
 * Tests how the main window's document binding ties the open graphs to the window: the selector
 * bar and Window menu, the Reopen submenu, following and dropping file URLs, project reading,
 * recovery copies, the drawing surface and component clicks. Each fixture test starts a program,
 * binds the run's documents to the window and shows it before the test body runs. Tests then reach
 * the binding through `binding` and the graphs through Docs(). Recovery tests play a later or a
 * parallel run by building a second window with its own reopen list and documents. A test that
 * ends its run with EndRun calls StartRun again before it finishes.
 */
#include "MessageTestSupport.h"
#include "TestPaths.h"
#include "support/ShownMainWindow.h"
#include "support/TestFiles.h"
#include "app/MainForm.h"
#include "app/MainFormDocuments.h"
#include "app/PaintPanel.h"
#include "app/RecoveryStore.h"
#include "app/ReopenList.h"
#include "controls/Panel.h"
#include "controls/RichEdit.h"
#include "graph/Graph.h"
#include "graph/GraphEvents.h"
#include "graph/GraphObject.h"
#include "graph/Picture.h"
#include "logic/CustomLSI.h"
#include "FormParts.h"

#include <QAction>
#include <QActionGroup>
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <sys/resource.h>

namespace {

// The table lists the index of the dragged button, the drop point in bar coordinates and the index
// the test expects. For example, the second button dropped at x 30, the right half of the first
// button (0 to 40), stays at 1, while at x 5 it goes to 0.
TEST(SelectorDropIndexTest, ButtonHalvesAndTheEmptyBarPlaceTheDraggedGraph) {
    struct Case {
        const char* name;
        int from;
        QPoint drop;
        int to;
    };
    // Three buttons, each 40 wide and 20 tall, side by side from x 0 to 120. A point past 120,
    // such as x 300, lies on the empty part of the bar.
    const QList<QRect> buttons = {{0, 0, 40, 20}, {40, 0, 40, 20}, {80, 0, 40, 20}};
    for (const Case& c :
         {Case{"second onto the right half of the first", 1, {30, 5}, 1},
          Case{"second onto the left half of the first", 1, {5, 5}, 0},
          Case{"first onto the right half of the second", 0, {70, 5}, 1},
          Case{"first anywhere on the last", 0, {115, 5}, 1}, Case{"second onto the empty bar", 1, {300, 5}, 2},
          Case{"second onto itself", 1, {45, 5}, 1}}) {
        // All cases share one expectation, so the trace names the case that failed.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SelectorDropIndex(buttons, c.from, c.drop), c.to);
    }
}

// The icon theme of the graph fixtures, which knows text files and folders, while it lives.
class TestIconTheme {
public:
    // Qt's icon lookup is pointed at the fixture icons and their theme, so a file's icon does not
    // depend on the desktop's theme.
    TestIconTheme() {
        QIcon::setThemeSearchPaths({FixturesDir() + "/graph/icons"});
        QIcon::setThemeName("velmora-test");
    }
    // Restores the search paths and theme saved before the constructor body ran, so later tests
    // see the process's own settings.
    ~TestIconTheme() {
        QIcon::setThemeSearchPaths(searchPaths_);
        QIcon::setThemeName(theme_);
    }
    // A text file in the folder.
    QString Notes(const TTempFolder& dir) const { return dir.Write("notes.txt", "notes"); }

private:
    // Member initializers run before the constructor body, so these two fields hold the settings
    // from before the test theme replaced them.
    const QStringList searchPaths_ = QIcon::themeSearchPaths();
    const QString theme_ = QIcon::themeName();
};

class MainFormDocumentsTest : public ShownMainWindowTest {
protected:
    // Each test begins with the program started, the run's documents bound to the window and the
    // window shown.
    void SetUp() override {
        StartProgram();
        StartRun();
        ShowWindow();
    }
    // The window's documents, as a run starts them.
    void StartRun() {
        StartDocuments();
        binding = main.Documents();
        // Any request for a save file name is answered with an empty string instead of a dialog.
        binding->FileCommands().OnChooseSaveFile = [](bool, const QString&) { return QString(); };
    }
    // The run's documents go, as when the program ends.
    void EndRun() {
        // Dropping the documents ends the run as the program's end would. `binding` pointed into
        // those documents, so it is cleared to keep it from being used afterwards.
        main.SetDocuments(nullptr);
        binding = nullptr;
    }
    // A recovery copy that an ended run left behind, as the name its run gave it.
    QString LeaveCopy(const QString& name, const QByteArray& copy, const QString& original) const {
        const QString folder = TRecoveryStore::DefaultFolder();
        EXPECT_TRUE(QDir().mkpath(folder));
        WriteFileBytes(folder + name + ".vgr", copy);
        WriteFileBytes(folder + name + ".note", original.toUtf8() + "\nnamed\n");
        return folder + name + ".vgr";
    }
    QString Path(const QString& name) const { return tmp.Path(name); }
    // Saves a one-node graph into the temp folder and then closes the project, so the test goes on
    // with the file on disk and no graph open.
    QString SaveGraph(const QString& name) {
        TkvGE* graph = Docs().NewGraph();
        graph->AddNode(20, 20, nullptr, -1);
        EXPECT_TRUE(Docs().SaveGraphAs(graph, Path(name)));
        Docs().CloseProject();
        return Path(name);
    }
    // Only visible actions count, so hidden actions on the bar are left out.
    QList<QAction*> Buttons() const {
        QList<QAction*> buttons;
        for (QAction* action : binding->Selector().Bar()->actions())
            if (action->isVisible()) buttons << action;
        return buttons;
    }
    // The checked button, which belongs to the current graph, gets a trailing "*", as in {"a",
    // "graph1*"}.
    QStringList ButtonCaptions() const {
        QStringList captions;
        for (QAction* button : Buttons()) captions << button->text() + (button->isChecked() ? "*" : "");
        return captions;
    }
    // A separator becomes "-" and a disabled item gets " (off)", so a single list compare checks
    // text, order and state together.
    QStringList MenuTexts(QMenu* menu) const {
        QStringList texts;
        for (QAction* action : menu->actions())
            if (action->isVisible())
                texts << (action->isSeparator() ? "-" : action->text() + (action->isEnabled() ? "" : " (off)"));
        return texts;
    }
    // Drags a selector button to a point of the bar.
    void Drag(int button, QPoint to) {
        // Processing events first lays out the bar, so widgetForAction finds the button's widget.
        // The 10 px move starts the drag. The release point is mapped from bar into button
        // coordinates because QTest takes positions relative to the widget. The final
        // processEvents lets the reorder take effect.
        QApplication::processEvents();
        QWidget* widget = binding->Selector().Bar()->widgetForAction(Buttons().at(button));
        const QPoint start = widget->rect().center();
        QTest::mousePress(widget, Qt::LeftButton, {}, start);
        QTest::mouseMove(widget, start + QPoint(10, 0));
        QTest::mouseRelease(widget, Qt::LeftButton, {}, widget->mapFrom(binding->Selector().Bar(), to));
        QApplication::processEvents();
    }

    // A saved project makes its folder the process's current one, which the test gives back.
    void TearDown() override { QDir::setCurrent(startFolder); }

    // Captured when the fixture is built, before any project save changes the current folder.
    const QString startFolder = QDir::currentPath();
    // Points into the documents that `main` holds; it is null between EndRun and StartRun.
    TMainFormDocuments* binding = nullptr;
};

// A button's caption is the graph's file name without its extension. Its tooltip is the path, or
// "not saved yet". The Window menu holds two commands and a separator, then one item per graph in
// the bar's order. The newest graph becomes the current one.
TEST_F(MainFormDocumentsTest, TheSelectorBarAndTheWindowMenuFollowTheGraphList) {
    const QString a = SaveGraph("a.vgr");
    Docs().Open(a);
    Docs().NewGraph();
    EXPECT_EQ(ButtonCaptions(), QStringList({"a", "graph1*"}));
    EXPECT_EQ(Buttons().at(0)->toolTip(), a);
    EXPECT_EQ(Buttons().at(1)->toolTip(), "not saved yet");
    EXPECT_EQ(main.Caption(), "Velmora.graph1");
    EXPECT_EQ(MenuTexts(binding->Selector().WindowMenu()),
              QStringList({"&Next Document", "&Previous Document", "-", a, "graph1.vgr"}));

    // Triggering a button makes its graph current in Docs(), in the window caption and in the
    // window's own CurrentGraph().
    Buttons().at(0)->trigger();
    EXPECT_EQ(Docs().CurrentGraph(), Docs().Graphs()[0]);
    EXPECT_EQ(ButtonCaptions(), QStringList({"a*", "graph1"}));
    EXPECT_EQ(main.Caption(), "Velmora.a");
    EXPECT_EQ(main.CurrentGraph(), Docs().CurrentGraph());
}

TEST_F(MainFormDocumentsTest, DraggingASelectorButtonReordersTheGraphs) {
    // This makes graph1 to graph3, with graph3 current.
    for (int i = 0; i < 3; ++i) Docs().NewGraph();
    QApplication::processEvents();
    const QRect first = binding->Selector().Bar()->widgetForAction(Buttons().at(0))->geometry();
    // The drop lands two pixels inside the first button's right edge, which is the right half. The
    // second button therefore keeps index 1 and the order does not change.
    Drag(1, {first.right() - 2, first.center().y()});
    EXPECT_EQ(ButtonCaptions(), QStringList({"graph1", "graph2", "graph3*"}));
    // A drop near the bar's right end moves graph2 last. The Window menu's graph items, after its
    // first three entries, follow the same order.
    Drag(1, {binding->Selector().Bar()->width() - 3, first.center().y()});
    EXPECT_EQ(ButtonCaptions(), QStringList({"graph1", "graph3*", "graph2"}));
    EXPECT_EQ(MenuTexts(binding->Selector().WindowMenu()).mid(3), QStringList({"graph1.vgr", "graph3.vgr", "graph2.vgr"}));
}

// gone.vgr, a and p.vpr are pushed in that order. The menu lists projects first, then a separator,
// then graphs. The &-numbers run across both groups, and a (pushed after gone.vgr) comes before
// it. p.vpr was never written and gone.vgr does not exist, so both are disabled.
TEST_F(MainFormDocumentsTest, TheReopenSubmenuListsProjectsFirstAndOpensTheChosenFile) {
    const QString a = SaveGraph("a.vgr");
    reopen.Push(Path("gone.vgr"));
    reopen.Push(a);
    reopen.Push(Path("p.vpr"));
    binding->FileCommands().RebuildReopenMenu();
    EXPECT_EQ(MenuTexts(binding->FileCommands().ReopenMenu()),
              QStringList({"&0 " + Path("p.vpr") + " (off)", "-", "&1 " + a, "&2 " + Path("gone.vgr") + " (off)"}));
    // Item 3 is "&1 a". Opening it removes it from the list, and gone.vgr is renumbered to &1.
    binding->FileCommands().ReopenMenu()->actions().at(3)->trigger();
    EXPECT_EQ(ButtonCaptions(), QStringList({"a*"}));
    EXPECT_EQ(MenuTexts(binding->FileCommands().ReopenMenu()),
              QStringList({"&0 " + Path("p.vpr") + " (off)", "-", "&1 " + Path("gone.vgr") + " (off)"}));
}

// FollowURL trims surrounding spaces and finds a graph by base name. " b.txt " opens b.vgr. "a"
// switches to the already open a, and the count of 2 shows it was not opened again. A name with no
// graph opens nothing and writes "File <path> not found" to the message pane.
TEST_F(MainFormDocumentsTest, FollowingAGraphURLOpensAndShowsTheGraph) {
    const QString a = SaveGraph("a.vgr");
    SaveGraph("b.vgr");
    Docs().Open(a);
    binding->ObjectFiles().FollowURL("  " + Path("b.txt") + " ");
    EXPECT_EQ(ButtonCaptions(), QStringList({"a", "b*"}));
    binding->ObjectFiles().FollowURL(Path("a"));
    EXPECT_EQ(ButtonCaptions(), QStringList({"a*", "b"}));
    binding->ObjectFiles().FollowURL(Path("nothing"));
    EXPECT_EQ(Docs().Count(), 2);
    EXPECT_TRUE(Part<TkvRichEdit>(main, "RchEdt_Msgs")->toPlainText().contains("File " + Path("nothing") + " not found"));
}

TEST_F(MainFormDocumentsTest, OpenURLsGoToTheDesktopWithTheirFallbacks) {
    QStringList offered;
    // The stub records each target and succeeds only for an existing absolute path, so
    // "missing.doc" fails.
    binding->ObjectFiles().OnShellOpen = [&](const QString& target) {
        offered << target;
        return QFileInfo(target).isAbsolute() && QFileInfo::exists(target);
    };
    const QString a = SaveGraph("a.vgr");
    binding->ObjectFiles().FollowURL("open " + a);
    // Extra spaces after "open" are dropped, so the target offered is "missing.doc".
    binding->ObjectFiles().FollowURL("open   missing.doc");
    EXPECT_EQ(offered.first(), a);
    EXPECT_EQ(offered.mid(1), QStringList({"missing.doc"}));
    EXPECT_TRUE(Part<TkvRichEdit>(main, "RchEdt_Msgs")->toPlainText().contains("File was not found"));
    // A blank URL offers nothing, so the count of offers stays at 2.
    binding->ObjectFiles().FollowURL("   ");
    EXPECT_EQ(offered.size(), 2);
}

TEST_F(MainFormDocumentsTest, DroppedFilesBecomeNodesThatOpenThem) {
    // The test theme knows text files, so notes.txt gets an icon.
    const TestIconTheme icons;
    const QString notes = icons.Notes(tmp);
    const QString a = SaveGraph("a.vgr");
    // With no current graph, the drop adds nothing and opens no graph.
    binding->ObjectFiles().DropFiles({QUrl::fromLocalFile(notes)}, {10, 10});
    EXPECT_EQ(Docs().Count(), 0) << "without a current graph nothing is dropped";
    TkvGE* graph = Docs().NewGraph();
    Docs().SaveGraphAs(graph, Path("g.vgr"));
    // Of several URLs, only the first becomes a node.
    binding->ObjectFiles().DropFiles({QUrl::fromLocalFile(notes), QUrl("https://example.org/"), QUrl::fromLocalFile(a)}, {30, 40});
    EXPECT_EQ(graph->NodesCount(), 1) << "the first file of several";
    // The web URL is passed over, so the local graph file a becomes the second node.
    binding->ObjectFiles().DropFiles({QUrl("https://example.org/"), QUrl::fromLocalFile(a)}, {90, 40});
    ASSERT_EQ(graph->NodesCount(), 2);
    const TkvGECustomObj* node = graph->ObjectByIndex(0);
    EXPECT_EQ(node->URL(), "open " + notes);
    EXPECT_EQ(node->Caption(), "notes.txt") << "the desktop's name of the file";
    EXPECT_GE(node->ImageIndex_OS(), 0);
    EXPECT_EQ(node->FrameKind(), geofkRect);
    EXPECT_EQ(graph->ObjectByIndex(1)->Caption(), "a") << "a file the desktop has no icon for";
    // Adding dropped nodes marks the graph modified.
    EXPECT_TRUE(Docs().IsModified(*graph));
}

TEST_F(MainFormDocumentsTest, APastedFileNameBecomesANodeWhenTheGraphHasNothingToPaste) {
    TkvGE* graph = Docs().NewGraph();
    QGuiApplication::clipboard()->setText("no such file");
    // Clipboard text that names no file is not pasted, and the request reports false.
    EXPECT_FALSE(graph->Change(gecPasteRequest));
    const TestIconTheme icons;
    QGuiApplication::clipboard()->setText(icons.Notes(tmp));
    // The graph's mouse position is set before the paste request.
    graph->ViewState().SetMouseX(50);
    graph->ViewState().SetMouseY(60);
    EXPECT_TRUE(graph->Change(gecPasteRequest));
    ASSERT_EQ(graph->NodesCount(), 1);
    EXPECT_EQ(graph->ObjectByIndex(0)->URL(), "open " + icons.Notes(tmp));
}

// After SaveProjectAs, the temp folder is the project's folder. A URL naming a graph file then
// becomes relative to it ("a.vgr"), and the caption stays "Node1".
TEST_F(MainFormDocumentsTest, URLsEditedInTheInspectorAreMadeProjectRelative) {
    const QString a = SaveGraph("a.vgr");
    Docs().SaveProjectAs(Path("p.vpr"));
    TkvGE* graph = Docs().NewGraph();
    TkvGECustomObj* node = graph->ObjectByIndex(graph->AddNode(10, 10, nullptr, -1));
    node->SetURL(a);
    binding->ObjectFiles().ObjectURLChanged(*node);
    EXPECT_EQ(node->URL(), "a.vgr");
    EXPECT_EQ(node->Caption(), "Node1") << "a graph URL only becomes relative";

    const TestIconTheme icons;
    // An "open" URL is also made relative, and its run of spaces collapses to one. The node is
    // restyled for the file: it gets the OS icon, the caption "notes", caption offsets of 21 and 7
    // and a rectangle frame.
    node->SetURL("open    " + icons.Notes(tmp));
    binding->ObjectFiles().ObjectURLChanged(*node);
    EXPECT_EQ(node->URL(), "open notes.txt");
    EXPECT_GE(node->ImageIndex_OS(), 0);
    EXPECT_EQ(node->Caption(), "notes");
    EXPECT_EQ(node->CaptionDX(), 21);
    EXPECT_EQ(node->CaptionDY(), 7);
    EXPECT_EQ(node->FrameKind(), geofkRect);
}

// Counts the children an object gets, such as the actions a menu or an action group is given.
class ChildCounter : public QObject {
public:
    // The filter stays installed for as long as the counter lives. It counts ChildAdded events,
    // and it passes every event on because it returns false.
    explicit ChildCounter(QObject* watched) { watched->installEventFilter(this); }
    int added = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::ChildAdded) ++added;
        return false;
    }
};

// The most memory the process has held so far, in KB.
long PeakMemoryKB() {
    // ru_maxrss is the peak resident size, in kilobytes on Linux. A peak only grows, so the
    // difference between two readings bounds what the code in between added to it.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The project names a.vgr 300 times, each next to a different missing file, for 600 entries in
// all. Each naming of a.vgr opens a graph, and the missing files open none.
TEST_F(MainFormDocumentsTest, AProjectNamingAGraphManyTimesAndManyMissingOnesOpensInStepsLinearInItsEntries) {
    const int n = 300;
    SaveGraph("a.vgr");
    QByteArray xml = "<?xml version=\"1.0\"?><QTRX><graphs>";
    for (int i = 0; i < n; ++i)
        xml += "<g GraphURL=\"a.vgr\"/><g GraphURL=\"gone" + QByteArray::number(i) + ".vgr\"/>";
    QFile project(Path("p.vpr"));
    ASSERT_TRUE(project.open(QIODevice::WriteOnly));
    project.write(xml + "</graphs><graph index=\"0\"/></QTRX>");
    project.close();
    ChildCounter buttons(binding->Selector().findChild<QActionGroup*>());
    ChildCounter windowItems(binding->Selector().WindowMenu());
    // The pane is cleared so that only this read's lines are counted.
    Part<TkvRichEdit>(main, "RchEdt_Msgs")->Clear();

    ASSERT_EQ(Docs().ReadProject(Path("p.vpr")), TOpenResult::Done);
    EXPECT_EQ(Docs().Count(), n);
    EXPECT_EQ(Buttons().size(), n);
    // Rebuilding the bar after each graph would add 1 + 2 + … + 300 = 45150 buttons, far above the
    // bound of 600.
    EXPECT_LE(buttons.added, 2 * n) << "the selector bar is built once, not once for every graph";
    EXPECT_LE(windowItems.added, 5 * n) << "so is the Window menu";
    const QStringList pane = PaneLines(*Part<TkvRichEdit>(main, "RchEdt_Msgs"));
    // Each missing file gives two pane lines that name it: its loading line and its warning.
    EXPECT_EQ(pane.filter("gone").size(), 2 * n) << "each missing graph: its loading line and its warning";
    Docs().CloseProject();
}

TEST_F(MainFormDocumentsTest, AWindowClosedWhileAProjectOpensStopsTheReadAndClosesAfterIt) {
    SaveGraph("a.vgr");
    QByteArray xml = "<?xml version=\"1.0\"?><QTRX><graphs>";
    for (int i = 0; i < 400; ++i) xml += "<g GraphURL=\"a.vgr\"/>";
    QFile project(Path("p.vpr"));
    ASSERT_TRUE(project.open(QIODevice::WriteOnly));
    project.write(xml + "</graphs><graph index=\"0\"/></QTRX>");
    project.close();
    // As a termination signal does, once the read has begun and lets events run.
    QTimer::singleShot(0, &main, [this] { main.Close(); });
    Docs().ReadProject(Path("p.vpr"));
    // The read stops at the next graph after the close, so at most one of the 400 graphs is open.
    EXPECT_LE(Docs().Count(), 1) << "the read stopped at the next graph";
    EXPECT_TRUE(main.isVisible()) << "the window is not closed under the read";
    QApplication::processEvents();
    EXPECT_FALSE(main.isVisible()) << "the close came once the read had stopped";
    Docs().CloseProject();
}

TEST_F(MainFormDocumentsTest, TheOfferReadsOnlyTheHeadsOfCopiesAndNotesHoweverLarge) {
    // 1 << 30 is 1 GiB.
    const qint64 size = qint64(1) << 30;
    const QString copy = LeaveCopy("4242_dead-1", "", Path("big.vgr"));
    const QString note = copy.chopped(4) + ".note";
    // Sparse files: the note's first lines name the graph, the rest of both is zeros.
    ASSERT_TRUE(QFile::resize(copy, size));
    // Resizing a file extends it with zeros, so the note keeps its first lines and the copy
    // becomes zeros.
    ASSERT_TRUE(QFile::resize(note, size));
    const long before = PeakMemoryKB();
    const std::vector<TRecoveryStore::TEntry> left = binding->Recovery().LeftBehind();
    // 128 * 1024 KB is 128 MB, far less than either 1 GiB file, so neither file was read whole.
    EXPECT_LT(PeakMemoryKB() - before, 128 * 1024) << "neither the copy nor the whole note was read";
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].OriginalPath, Path("big.vgr"));
    EXPECT_FALSE(left[0].Unnamed);
    // The reported size is the copy's size on disk.
    EXPECT_EQ(left[0].Size, size);
    // Discard removes the copy and note, so the 1 GiB files do not outlive the test.
    TRecoveryStore::Discard(left[0]);
}

TEST_F(MainFormDocumentsTest, TheOfferOfManyCopiesKeepsToTheScreenWithItsButtonsInReach) {
    const int n = 1000;
    for (int i = 1; i <= n; ++i) LeaveCopy(QString("4242_dead-%1").arg(i), "", Path(QString("g%1.vgr").arg(i)));
    bool seen = false;
    QTimer look;
    // The offer dialog runs its own event loop, so this timer fires while OfferRecovery waits. It
    // checks the first modal dialog it sees, and only once. The dialog's frame must fit the
    // screen's height, and each visible push button must lie fully on the screen.
    look.callOnTimeout([&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || seen) return;
        seen = true;
        const QRect screen = dialog->screen()->availableGeometry();
        EXPECT_LE(dialog->frameGeometry().height(), screen.height());
        int buttons = 0;
        for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
            if (!button->isVisible() || !qobject_cast<QPushButton*>(button)) continue;
            ++buttons;
            const QRect onScreen(button->mapToGlobal(QPoint(0, 0)), button->size());
            EXPECT_TRUE(screen.contains(onScreen)) << button->text().toStdString();
        }
        EXPECT_EQ(buttons, 3) << "Restore, Discard and Later";
        // Rejecting the dialog leaves the offer unanswered.
        if (auto* asking = qobject_cast<QDialog*>(dialog)) asking->reject();
    });
    look.start(10);
    binding->RecoveryOffer().OfferRecovery();
    EXPECT_TRUE(seen);
    EXPECT_EQ(Docs().Count(), 0);
    EXPECT_EQ(binding->Recovery().Entries().size(), size_t(n)) << "unanswered, the copies stay";
    // The copies are discarded here so the folder is empty for later tests.
    for (const TRecoveryStore::TEntry& entry : binding->Recovery().Entries()) TRecoveryStore::Discard(entry);
}

TEST_F(MainFormDocumentsTest, RecoveryCopiesAreOfferedAtTheNextStartAndRestoredDiscardedOrKept) {
    // Each pass edits a saved graph, writes its recovery copy and ends the run. A second window
    // then plays the next start and gives one answer.
    for (const TRecoveryAnswer answer : {TRecoveryAnswer::Restore, TRecoveryAnswer::Discard, TRecoveryAnswer::Later}) {
        // The answer is cast to int so the trace can print it.
        SCOPED_TRACE(static_cast<int>(answer));
        const QString a = SaveGraph("a.vgr");
        Docs().Open(a);
        Docs().CurrentGraph()->AddNode(100, 100, nullptr, -1);
        Docs().CurrentGraph()->ViewState().SetModified();
        binding->RecoveryOffer().WriteRecoveryCopies(true);
        ASSERT_EQ(binding->Recovery().Entries().size(), 1u);
        Docs().CloseProject();
        EndRun();

        TReopenList nextReopen;
        T_Frm_Main next;
        // The next start has its own window, reopen list and documents, as a new process would.
        next.SetDocuments(std::make_unique<TMainFormDocuments>(next, nextReopen));
        std::vector<TRecoveryStore::TEntry> offered;
        qint64 copySize = -1;
        next.Documents()->RecoveryOffer().OnOfferRecovery = [&](const std::vector<TRecoveryStore::TEntry>& entries) {
            offered = entries;
            // The copy's size is read inside the stub, while the copy is still in place, so it can
            // be compared with the entry's Size.
            if (!entries.empty()) copySize = QFileInfo(entries[0].CopyFile).size();
            return answer;
        };
        next.Documents()->RecoveryOffer().OfferRecovery();
        ASSERT_EQ(offered.size(), 1u);
        EXPECT_EQ(offered[0].OriginalPath, a);
        EXPECT_EQ(offered[0].Size, copySize);
        TDocuments& restored = next.Documents()->Documents();
        ASSERT_EQ(restored.Count(), answer == TRecoveryAnswer::Restore ? 1 : 0);
        TRecoveryStore& store = next.Documents()->Recovery();
        if (answer == TRecoveryAnswer::Later) {
            EXPECT_EQ(store.Entries().size(), 1u) << "an unanswered offer keeps the copies";
            for (const TRecoveryStore::TEntry& entry : store.Entries()) TRecoveryStore::Discard(entry);
        } else if (answer == TRecoveryAnswer::Discard) {
            EXPECT_TRUE(store.Entries().empty()) << "discarded copies go";
        } else {
            EXPECT_EQ(restored.CurrentGraph()->MyURL(), a);
            // The saved node plus the added one gives 2 nodes, and the restored graph counts as
            // modified.
            EXPECT_EQ(restored.CurrentGraph()->NodesCount(), 2);
            EXPECT_TRUE(restored.IsModified(*restored.CurrentGraph()));
            EXPECT_EQ(next.Caption(), "Velmora.a");
            EXPECT_EQ(store.Entries().size(), 1u) << "a restored copy stays until its graph is saved";
            EXPECT_TRUE(store.LeftBehind().empty()) << "it is the restoring run's own now";
            ASSERT_TRUE(restored.SaveGraph(restored.CurrentGraph()));
            EXPECT_TRUE(store.Entries().empty()) << "saved, the copy goes";
        }
        restored.CloseProject();
        // A fresh run for the next pass and for the fixture's teardown.
        StartRun();
    }
}

// A copy written by a run that is still going is not offered to a second window. After that run
// ends, the copy is offered exactly once, and answering Discard empties the store.
TEST_F(MainFormDocumentsTest, RecoveryCopiesOfARunStillGoingAreNeitherOfferedNorTaken) {
    Docs().NewGraph();
    binding->RecoveryOffer().WriteRecoveryCopies(true);
    ASSERT_EQ(binding->Recovery().Entries().size(), 1u);

    TReopenList secondReopen;
    T_Frm_Main second;
    second.SetDocuments(std::make_unique<TMainFormDocuments>(second, secondReopen));
    int offers = 0;
    second.Documents()->RecoveryOffer().OnOfferRecovery = [&](const std::vector<TRecoveryStore::TEntry>& entries) {
        ++offers;
        EXPECT_EQ(entries.size(), 1u);
        return TRecoveryAnswer::Discard;
    };
    second.Documents()->RecoveryOffer().OfferRecovery();
    EXPECT_EQ(offers, 0) << "the first run still goes";
    EXPECT_EQ(binding->Recovery().Entries().size(), 1u);

    Docs().CloseProject();
    EndRun();
    second.Documents()->RecoveryOffer().OfferRecovery();
    EXPECT_EQ(offers, 1) << "once the first run has ended its copy is offered";
    EXPECT_TRUE(second.Documents()->Recovery().Entries().empty());
    StartRun();
}

TEST_F(MainFormDocumentsTest, ACopyThatCannotBeReadIsReportedKeptAndOfferedAgain) {
    struct Case {
        const char* name;
        QByteArray copy;
    };
    const QString a = SaveGraph("a.vgr");
    QFile saved(a);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray graph = saved.readAll();
    // One readable copy of a is written; the three below cannot be read. They are cut in half,
    // marked with a later version, or have another root element.
    const QString good = LeaveCopy("4242_dead-1", graph, a);
    std::vector<QString> bad;
    for (const Case& c : {Case{"cut short", graph.left(graph.size() / 2)},
                          Case{"of a later version", "<?xml version=\"1.0\"?><QTRX version=\"9\"><graph2/></QTRX>"},
                          Case{"not a graph file", "<?xml version=\"1.0\"?><other/>"}})
        bad.push_back(LeaveCopy(QString("4242_dead-%1").arg(bad.size() + 2), c.copy, Path(c.name)));
    // Ending and restarting the run leaves all four copies behind for the new run.
    EndRun();
    StartRun();
    binding->RecoveryOffer().OnOfferRecovery = [](const std::vector<TRecoveryStore::TEntry>& entries) {
        EXPECT_EQ(entries.size(), 4u);
        return TRecoveryAnswer::Restore;
    };
    binding->RecoveryOffer().OfferRecovery();

    ASSERT_EQ(Docs().Count(), 1);
    EXPECT_EQ(Docs().CurrentGraph()->MyURL(), a);
    const QStringList pane = PaneLines(*Part<TkvRichEdit>(main, "RchEdt_Msgs"));
    for (const QString& copy : bad) {
        SCOPED_TRACE(copy.toStdString());
        // Only the good copy restores. Each bad copy stays on disk and is reported once in the
        // message pane.
        EXPECT_TRUE(QFileInfo::exists(copy)) << "a copy that cannot be read is kept";
        EXPECT_EQ(pane.filter(copy).filter("cannot be read, and is kept").size(), 1) << pane.join('\n').toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(good)) << "the restored copy became the run's own";
    QStringList again;
    for (const TRecoveryStore::TEntry& entry : binding->Recovery().LeftBehind()) again << entry.CopyFile;
    again.sort();
    // The three bad copies are offered again at the next look.
    EXPECT_EQ(again, QStringList({bad[0], bad[1], bad[2]}));
    EXPECT_EQ(binding->Recovery().Entries().size(), 4u);
    ASSERT_TRUE(Docs().SaveGraph(Docs().CurrentGraph()));
    // The restored copy's entry stays until its graph is saved, so the count goes from 4 to 3.
    EXPECT_EQ(binding->Recovery().Entries().size(), 3u);
    // The kept bad copies are removed by hand so they are not offered in later tests.
    for (const QString& copy : bad) QFile::remove(copy);
}

}  // namespace

namespace {

// The surface follows the current graph: a new graph hides the one before it, and closing the
// project leaves the surface with no graph.
TEST_F(MainFormDocumentsTest, TheDrawingSurfaceShowsTheCurrentGraphWithTheDefaultNodePicture) {
    TkvGE* first = Docs().NewGraph();
    EXPECT_EQ(main.View().Graph(), first);
    EXPECT_TRUE(first->DefaultNodePicture()->HasGraphic());
    first->AddNode(0, 0, nullptr, -1);
    first->SetWindow(-60, -60);  // the node's picture now covers the surface point (60, 60)
    // The test checks the surface's offscreen image at the point the default picture covers.
    EXPECT_EQ(main.View().Offscreen().pixelColor(60, 60), QColor(0x40, 0x80, 0xE0));
    TkvGE* second = Docs().NewGraph();
    EXPECT_EQ(main.View().Graph(), second);
    EXPECT_FALSE(first->Visible());
    Docs().CloseProject();
    EXPECT_EQ(main.View().Graph(), nullptr);
}

// A logic server that keeps the goals it is asked to run.
class TGoalRecordingLSI : public TkvCustomLSI {
public:
    // Every member is a no-op except Query, which keeps the goal text and returns 0.
    void Init(const QString&) override {}
    bool IsArgument(const QString&) override { return true; }
    bool ReadObjectFacts(qint32, TGEObjectFacts&) override { return false; }
    void ExportGraph(TkvCustomGE*, const QString&) override {}
    int ClearDatabase() override { return 0; }
    void Consult(const QString&) override {}
    void Reconsult(const QString&) override {}
    int Query(const QString& text, bool) override {
        goals << text;
        return 0;
    }
    QStringList goals;
};

// The shown graph's components stand on the surface; another graph shown parks them; a click on
// one outside design mode becomes the logic modules' onClick goal.
TEST_F(MainFormDocumentsTest, TheShownGraphsComponentsStandOnTheSurfaceAndReportTheirClicks) {
    TGoalRecordingLSI lsi;
    // The recording server receives the goals the graphs' logic produces.
    Docs().SetLogicServer(&lsi, nullptr);
    TkvGE* first = Docs().NewGraph();
    TPanel templ;
    // The panel is inserted at (30, 30) from a template, and its parent is the surface while its
    // graph is shown.
    auto* panel = dynamic_cast<TPanel*>(first->Components().InsertComponent(30, 30, true, &templ)->Component());
    EXPECT_EQ(panel->Parent(), &main.View());
    TkvGE* second = Docs().NewGraph();
    EXPECT_EQ(main.View().Graph(), second);
    // Showing another graph parks the first graph's components away from the surface. Making the
    // first graph current again puts the panel back at (30, 30).
    EXPECT_NE(panel->Parent(), &main.View());
    EXPECT_TRUE(first->Components().ComponentsParked());
    Docs().SetCurrentGraph(first);
    EXPECT_EQ(panel->Parent(), &main.View());
    EXPECT_EQ(panel->BoundsRect().topLeft(), QPoint(30, 30));

    // Clearing the design-mode bit lets a click reach the logic instead of editing the component.
    first->SetJobMode(kInitialJobMode & ~JobModeBit(gejmDesignMode));
    // The earlier goals are cleared so that only the click's goal is counted.
    lsi.goals.clear();
    QTest::mouseClick(panel->Widget(), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(lsi.goals.size(), 1);
    EXPECT_TRUE(lsi.goals.front().startsWith("onClick(")) << lsi.goals.front().toStdString();
    // The goal ends with the panel's caption in backquotes, "`Panel1`".
    EXPECT_TRUE(lsi.goals.front().endsWith(",`Panel1`)")) << lsi.goals.front().toStdString();
    Docs().CloseProject();
    // The server is unset so the documents do not keep a pointer to the stack object after the
    // test.
    Docs().SetLogicServer(nullptr, nullptr);
}

}  // namespace
