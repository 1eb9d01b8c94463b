/*
 * Tests how file-dialog filter texts become Qt name filters, and how the open dialog chooses and
 * remembers its starting folder. Dialogs run modally, so InNextFileDialog queues the user's
 * actions before the call that shows the dialog, and they are carried out from the dialog's own
 * event loop. The last test opens a file through the main window's Open command, then checks which
 * file kinds are offered and that an old text graph is imported.
 */
#include "app/MainCommands.h"
#include "app/MainForm.h"
#include "app/MainFormDocuments.h"
#include "app/NotThemedModule.h"
#include "app/ProgramEntry.h"
#include "app/ReopenList.h"
#include "controls/Action.h"
#include "controls/FileDialogs.h"
#include "graph/Graph.h"
#include "graph/GraphObject.h"
#include "kernel/StoredPaths.h"
#include "registry/LibraryClasses.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Acts in the next modal file dialog as the user would.
void InNextFileDialog(const std::function<void(QFileDialog&)>& act) {
    // Re-queues itself on each turn of the event loop until a file dialog is the active modal
    // widget, so it works however late the dialog appears.
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            InNextFileDialog(act);
            return;
        }
        act(*dialog);
    });
}

TEST(FileDialogsTest, FilterTextsBecomeQtNameFilters) {
    EXPECT_EQ(QtNameFilters("Velmora's Graph (*.vgr)|*.vgr"), QStringList({"Velmora's Graph (*.vgr)"}));
    // Texts come in description|patterns pairs. A description without a parenthesised list gets
    // the patterns appended, with semicolons turned into spaces, while one that has a list is kept
    // as written.
    EXPECT_EQ(QtNameFilters("Graphs|*.vgr;*.vge|All files (*)|*"),
              QStringList({"Graphs (*.vgr *.vge)", "All files (*)"}));
    EXPECT_EQ(QtNameFilters(""), QStringList());
}

TEST(FileDialogsTest, ADialogIsPointedAtAFolderOrAFilesFolder) {
    StartMainUnit();
    TdmNotThemed_ module;
    EXPECT_EQ(module.SvDlg_G->DefaultExt(), ".vgr");
    EXPECT_EQ(module.SvDlg_G->Filter(),
              "Velmora's Graph (*.vgr)|*.vgr|DOT Graph (*.gv;*.dot)|*.gv;*.dot|GraphML (*.graphml)|*.graphml");
    const struct {
        QString path;
        QString initialDir;
    } cases[] = {
        {"/home/user/work/", "/home/user/work/"},
        {"C:\\work\\", "C:/work/"},
        {"/home/user/work/plant.vgr", "/home/user/work/"},
        {"", AppDirectory()},
    };
    for (const auto& c : cases) {
        module.PointDialogAt(*module.OpnDlg_G, c.path);
        EXPECT_EQ(module.OpnDlg_G->InitialDir(), c.initialDir) << qPrintable(c.path);
    }
}

TEST(FileDialogsTest, TheOpenDialogOpensNextWhereTheUserWentLast) {
    StartMainUnit();
    TdmNotThemed_ module;
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("graphs"));
    const QString graph = dir.filePath("graphs/plant.vgr");
    QFile file(graph);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    module.PointDialogAt(*module.OpnDlg_G, dir.path() + "/");

    InNextFileDialog([&](QFileDialog& dialog) {
        EXPECT_EQ(QDir(dialog.directory()).absolutePath(), dir.path());
        dialog.selectFile(graph);
        static_cast<QDialog&>(dialog).accept();
    });
    ASSERT_TRUE(module.RunOpenDialog());
    EXPECT_EQ(module.OpnDlg_G->FileName(), graph);
    // Accepting remembers the chosen file's folder for the next time the dialog opens.
    EXPECT_EQ(module.OpnDlg_G->InitialDir(), dir.path() + "/graphs/");

    InNextFileDialog([&](QFileDialog& dialog) {
        dialog.setDirectory(dir.path());
        dialog.reject();
    });
    EXPECT_FALSE(module.RunOpenDialog());
    // Cancelling still remembers the folder the dialog was last showing.
    EXPECT_EQ(module.OpnDlg_G->InitialDir(), dir.path() + "/");
}

// Each entry of Open's dialog names files that Open opens; an old text graph chosen there is
// imported.
TEST(FileDialogsTest, TheOpenDialogOffersWhatOpenOpens) {
    StartMainUnit();
    RegisterLibraryClasses();
    QTemporaryDir dir;
    // Keeps the program's stored state inside the temporary folder.
    qputenv("XDG_STATE_HOME", dir.path().toLocal8Bit());
    TdmNotThemed_ module;
    TReopenList reopen;
    T_Frm_Main main;
    main.SetDocuments(std::make_unique<TMainFormDocuments>(main, reopen));
    const QString old = dir.filePath("old.txt");
    QFile file(old);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The text after the tab in the second section is expected to become the first object's
    // caption.
    file.write("title\nsecond\n1 0 0 0 0 1\n-\n1 10 20 3 0 0 0 0 1\tPump\n-\n");
    file.close();
    module.PointDialogAt(*module.OpnDlg_G, dir.path() + "/");

    QStringList offered;
    InNextFileDialog([&](QFileDialog& dialog) {
        offered = dialog.nameFilters();
        dialog.selectFile(old);
        static_cast<QDialog&>(dialog).accept();
    });
    main.Commands().Action(TCommandId::FileOpen).Action()->trigger();
    EXPECT_EQ(offered, QStringList({"Velmora's file (*.vpr;*.txt;*.vgr;*.gv;*.dot;*.graphml)", "Velmora's project (*.vpr)",
                                    "Velmora's graph (*.vgr)", "Quendix's 1.5 Graph (*.txt)", "DOT Graph (*.gv;*.dot)",
                                    "GraphML (*.graphml)", "Any file (*.*)"}));
    const TDocuments& docs = main.Documents()->Documents();
    ASSERT_EQ(docs.Count(), 1);
    ASSERT_EQ(docs.CurrentGraph(), docs.Graphs().front());
    EXPECT_EQ(docs.CurrentGraph()->ObjectByIndex(0)->Caption(), "Pump");
    // Releases the documents while main and reopen are both still alive.
    main.SetDocuments(nullptr);
}

}  // namespace
