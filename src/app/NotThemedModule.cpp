/*
 * Builds the shared data module: its open, save and picture dialogs, three image lists and the
 * event log are created here as named components owned by the module, and the dialogs' filters and
 * the log's prefixes are set once. The first module constructed becomes the run's instance until
 * its destructor runs. The dialog helpers set the folder the open dialog starts in, both before it
 * is shown and after it closes. EventLogFileName derives the log file's name from the running
 * program's file.
 */
#include "app/NotThemedModule.h"

#include "app/ImagesPack.h"
#include "controls/FileDialogs.h"
#include "graph/ImageList.h"
#include "kernel/ClassInfo.h"
#include "kernel/StoredPaths.h"
#include "services/EventLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// Set only by a constructor that finds it empty and cleared only by the module it points to, so a
// second module never takes over, even after the first is destroyed.
TdmNotThemed_* g_instance = nullptr;

template <class T>
T* AddComponent(TComponent* owner, const char* name) {
    // The component gets the module as owner and the same name as the member that holds it.
    auto* component = new T(owner);
    component->SetName(QString::fromLatin1(name));
    return component;
}

}  // namespace

TdmNotThemed_::TdmNotThemed_(TComponent* owner) : TDataModule(owner) {
    OpnDlg_G = AddComponent<TOpenDialog>(this, "OpnDlg_G");
    OpnDlg_G->SetFilter(
        QStringLiteral("Velmora's files (*.vpr;*.vgr)|*.vpr;*.vgr|Velmora's Project (*.vpr)|*.vpr|"
                       "Velmora's Graph (*.vgr)|*.vgr|DOT Graph (*.gv;*.dot)|*.gv;*.dot|GraphML (*.graphml)|*.graphml|"
                       "All files (*)|*"));
    SvDlg_G = AddComponent<TSaveDialog>(this, "SvDlg_G");
    SvDlg_G->SetDefaultExt(QStringLiteral(".vgr"));
    SvDlg_G->SetFilter(QStringLiteral("Velmora's Graph (*.vgr)|*.vgr|DOT Graph (*.gv;*.dot)|*.gv;*.dot|"
                                      "GraphML (*.graphml)|*.graphml"));
    OpnPctrDlg_G = AddComponent<TOpenPictureDialog>(this, "OpnPctrDlg_G");

    ImgLst_IPBox_NS = AddComponent<TkvImageList>(this, "ImgLst_IPBox_NS");
    FillDefaultIPBox(*ImgLst_IPBox_NS);
    ImgLst_OSIcons_Large = AddComponent<TkvImageList>(this, "ImgLst_OSIcons_Large");
    ImgLst_OSIcons_Small = AddComponent<TkvImageList>(this, "ImgLst_OSIcons_Small");

    kvEvntLg_Log = AddComponent<TkvEventLog>(this, "kvEvntLg_Log");
    kvEvntLg_Log->SetJobMode(0);
    const QString prefixes[] = {QStringLiteral("pb"), QStringLiteral("pe"), QStringLiteral(" p"),
                                QStringLiteral(" i"), QStringLiteral(" w"), QStringLiteral(" e")};
    // The slot value indexes `prefixes` directly, so psProcessBegin to psError must be 0 to 5,
    // matching the six strings in order.
    for (int slot = TkvEventLog::psProcessBegin; slot <= TkvEventLog::psError; ++slot)
        kvEvntLg_Log->SetPrefix(slot, prefixes[slot]);
    kvEvntLg_Log->SetProcessSeparatorStr(QStringLiteral("------------------"));
    if (!g_instance) g_instance = this;
}

TdmNotThemed_::~TdmNotThemed_() {
    if (g_instance == this) g_instance = nullptr;
}

TdmNotThemed_* TdmNotThemed_::Instance() { return g_instance; }

void TdmNotThemed_::PointDialogAt(TOpenDialog& dialog, const QString& path) const {
    // Example: "C:/data/" opens in that folder itself, while "C:/data/g.vgr" opens in the folder
    // holding g.vgr.
    if (path.isEmpty())
        dialog.SetInitialDir(AppDirectory());
    else if (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\')))
        dialog.SetInitialDir(SlashedPath(path));
    else
        dialog.SetInitialDir(FolderOf(path));
}

bool TdmNotThemed_::RunOpenDialog() {
    const bool chosen = OpnDlg_G->Execute();
    // After a cancel, the dialog reopens where the user last navigated, with a trailing '/' added.
    OpnDlg_G->SetInitialDir(chosen ? FolderOf(OpnDlg_G->FileName())
                                   : OpnDlg_G->LastNavigatedDir() + QLatin1Char('/'));
    return chosen;
}

QString EventLogFileName(const QString& folder) {
    // completeBaseName drops only the last extension: "/opt/tools/editor.bin" gives "editor", and
    // folder "/logs" then gives "/logs/editor.log".
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return QDir(folder).filePath(program + QStringLiteral(".log"));
}

void RegisterNotThemedModuleClass() {
    RegisterClass<TdmNotThemed_, TDataModule>(QStringLiteral("TdmNotThemed_"));
}
