/*
 * Connects the File and Window menu commands to the documents, keeps the Reopen submenu in step
 * with the reopen list, and runs the open and save dialogs and the save question. The constructor
 * binds each command to a lambda and keeps every returned binding in bindings_, so the bindings
 * last as long as this object. The dialogs belong to the shell's one data module, reached through
 * Module(). ChooseSaveFile and AskSave go through the replaceable OnChooseSaveFile and OnAskSave,
 * so a caller can answer without any window.
 */
#include "app/FileCommands.h"

#include "app/AppStateWords.h"
#include "app/MainCommands.h"
#include "app/MainShell.h"
#include "app/NotThemedModule.h"
#include "app/ReopenList.h"
#include "controls/ControlEvents.h"
#include "controls/FileDialogs.h"
#include "controls/Form.h"
#include "kernel/StoredPaths.h"

#include <QMenu>
#include <QMessageBox>
#include <QScopeGuard>

namespace {

// Every entry names files that Open opens: projects, graphs, and old text graphs, DOT and
// GraphML files, which reading a graph imports. Theme files have no entry, as Open does not load themes.
const QString kOpenFilter = QStringLiteral(
    "Velmora's file (*.vpr;*.txt;*.vgr;*.gv;*.dot;*.graphml)|*.vpr;*.txt;*.vgr;*.gv;*.dot;*.graphml|Velmora's project "
    "(*.vpr)|*.vpr|Velmora's graph (*.vgr)|*.vgr|Quendix's 1.5 Graph (*.txt)|*.txt|DOT Graph (*.gv;*.dot)|*.gv;*.dot|"
    "GraphML (*.graphml)|*.graphml|Any file (*.*)|*.*");
// Used both by Open Project and by saving a project; like kOpenFilter it is a list of
// "caption|patterns" pairs.
const QString kProjectFilter = QStringLiteral("Velmora's project (*.vpr)|*.vpr");
// Every dialog used here lives on the single data module instance; with none, an EComponentError
// is thrown instead of a null being dereferenced.
TdmNotThemed_& Module() {
    TdmNotThemed_* module = TdmNotThemed_::Instance();
    if (!module) throw EComponentError(QStringLiteral("The documents need the shell's data module"));
    return *module;
}

// Maps the three buttons of a standard question box onto TSaveAnswer. Save is the default button,
// so Enter saves; Cancel and any other result, such as closing the box, count as Cancel.
TSaveAnswer AskWithMessageBox(QWidget* parent, const QString& question) {
    switch (QMessageBox::question(parent, QStringLiteral("Velmora"), question,
                                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save)) {
        case QMessageBox::Save:
            return TSaveAnswer::Save;
        case QMessageBox::Discard:
            return TSaveAnswer::DontSave;
        default:
            return TSaveAnswer::Cancel;
    }
}

}  // namespace

TFileCommands::TFileCommands(TMainShell& shell, TDocuments& documents, TReopenList& reopenList)
    : shell_(shell), documents_(documents), reopen_(reopenList) {
    // The default question is parented to the shell's window; assigning OnAskSave later replaces
    // it.
    OnAskSave = [this](const QString& question) { return AskWithMessageBox(&shell_.Window(), question); };
    TMainCommands& commands = shell.Commands();
    reopenMenu_ = commands.Menu(QStringLiteral("Mn_Reopen"));
    // Each binding is pushed onto bindings_ so that it stays alive for this object's lifetime.
    const auto bind = [this, &commands](TCommandId command, std::function<void()> run) {
        bindings_.push_back(commands.Bind(command, std::move(run)));
    };
    bind(TCommandId::FileNewProject, [this] { documents_.NewProject(); });
    bind(TCommandId::FileNewGraph, [this] { documents_.NewGraph(); });
    bind(TCommandId::FileOpen, [this] { OpenWithDialog(false); });
    bind(TCommandId::OpenProject, [this] { OpenWithDialog(true); });
    bind(TCommandId::FileSave, [this] { documents_.SaveGraph(documents_.CurrentGraph()); });
    bind(TCommandId::FileSaveAs, [this] { documents_.SaveGraphAs(documents_.CurrentGraph()); });
    bind(TCommandId::SaveProject, [this] { documents_.SaveProject(); });
    bind(TCommandId::SaveProjectAs, [this] { documents_.SaveProjectAs(); });
    bind(TCommandId::FileSaveAll, [this] { documents_.SaveAll(); });
    bind(TCommandId::FileClose, [this] { documents_.CloseCurrentGraph(); });
    bind(TCommandId::CloseProject, [this] { documents_.CloseProjectAsking(); });
    bind(TCommandId::NextDoc, [this] { documents_.NextDocument(); });
    bind(TCommandId::PrevDoc, [this] { documents_.PreviousDocument(); });
}

void TFileCommands::RebuildReopenMenu() {
    // The three states are passed together as one mask; in any of them the menu keeps its current
    // items.
    if (shell_.StateWords().HasAppState(asThemeLoading | asProjectLoading | asClosing)) return;
    // actions() returns a copy of the list, so removing items inside the loop is allowed. The
    // hidden "Actn_ReopenFake" item is never removed.
    for (QAction* action : reopenMenu_->actions()) {
        if (action->objectName() == QLatin1String("Actn_ReopenFake")) continue;
        // Later: the chosen item is still being triggered.
        reopenMenu_->removeAction(action);
        action->deleteLater();
    }
    // ReopenMenuItems turns the stored entries into captions, enabled flags and separators.
    for (const TReopenMenuItem& item : ReopenMenuItems(reopen_.Entries())) {
        if (item.Separator) {
            reopenMenu_->addSeparator();
            continue;
        }
        QAction* action = reopenMenu_->addAction(item.Caption);
        action->setEnabled(item.Enabled);
        // The entry is captured by value in its stored form and resolved with ResolveAppPath only
        // when the item is clicked; RunGuarded wraps the open.
        const QString entry = item.Entry;
        connect(action, &QAction::triggered, this,
                [this, entry] { RunGuarded([&] { documents_.Open(ResolveAppPath(entry)); }); });
    }
}

// The filter is set on every call because both commands share one open dialog.
void TFileCommands::OpenWithDialog(bool projectsOnly) {
    TdmNotThemed_& module = Module();
    TOpenDialog& dialog = *module.OpnDlg_G;
    dialog.SetFilter(projectsOnly ? kProjectFilter : kOpenFilter);
    // The dialog is pointed from the project file only when it has no starting folder yet, so a
    // folder the user moved to earlier is kept.
    if (dialog.InitialDir().isEmpty()) module.PointDialogAt(dialog, documents_.ProjectFileName());
    // A false result from RunOpenDialog ends the command without opening anything.
    if (!module.RunOpenDialog()) return;
    if (projectsOnly)
        documents_.ReadProject(dialog.FileName());
    else
        documents_.Open(dialog.FileName(), true);
}

// The hook comes first. Otherwise the shared save dialog is borrowed, and the scope guard restores
// its filter and default extension on every way out, exceptions included, so a later graph save
// sees its own settings. An empty string means the user cancelled.
QString TFileCommands::ChooseSaveFile(bool project, const QString& proposed) {
    if (OnChooseSaveFile) return OnChooseSaveFile(project, proposed);
    TSaveDialog& dialog = *Module().SvDlg_G;
    const QString filter = dialog.Filter();
    const QString ext = dialog.DefaultExt();
    const auto restore = qScopeGuard([&] {
        dialog.SetFilter(filter);
        dialog.SetDefaultExt(ext);
    });
    if (project) {
        dialog.SetFilter(kProjectFilter);
        dialog.SetDefaultExt(QStringLiteral("vpr"));
    }
    dialog.SetFileName(proposed);
    return dialog.Execute() ? dialog.FileName() : QString();
}

// OnAskSave must hold a target, because calling an empty std::function throws
// std::bad_function_call.
TSaveAnswer TFileCommands::AskSave(const QString& question) { return OnAskSave(question); }

// The open and save dialogs go to the folder of `path`; the picture dialog always goes to the
// project folder, whatever `path` is.
void TFileCommands::PointDialogsAt(const QString& path) {
    TdmNotThemed_& module = Module();
    module.PointDialogAt(*module.OpnDlg_G, FolderOf(path));
    module.PointDialogAt(*module.SvDlg_G, FolderOf(path));
    module.PointDialogAt(*module.OpnPctrDlg_G, documents_.ProjectFolder());
}
