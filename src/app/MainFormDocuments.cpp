#include "app/MainFormDocuments.h"

#include "app/MainCommands.h"
#include "app/MainShell.h"
#include "app/MainStatusBar.h"
#include "app/NotThemedModule.h"
#include "app/PaintPanel.h"
#include "app/ReopenList.h"
#include "app/Session.h"
#include "controls/ControlEvents.h"
#include "controls/FileDialogs.h"
#include "controls/Form.h"
#include "graph/DefaultNodePicture.h"
#include "graph/Graph.h"
#include "graph/GraphEvents.h"
#include "graph/ImageList.h"
#include "kernel/StoredPaths.h"
#include "logic/CustomLSI.h"
#include "props/MiniDsgnrEng.h"
#include "services/EventLog.h"
#include "services/StringListComponent.h"

#include <QActionGroup>
#include <QClipboard>
#include <QCoreApplication>
#include <QCursor>
#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Every entry names files that Open opens: projects, graphs, and old text graphs, which
// reading a graph imports. Theme files have no entry, as Open does not load themes.
const QString kOpenFilter = QStringLiteral(
    "Velmora's file (*.vpr;*.txt;*.vgr)|*.vpr;*.txt;*.vgr|Velmora's project (*.vpr)|*.vpr|Velmora's graph "
    "(*.vgr)|*.vgr|Quendix's 1.5 Graph (*.txt)|*.txt|Any file (*.*)|*.*");
const QString kProjectFilter = QStringLiteral("Velmora's project (*.vpr)|*.vpr");
const char* const kGraphProperty = "graph";

TkvGE* GraphOf(const QAction* action) {
    return action ? static_cast<TkvGE*>(action->property(kGraphProperty).value<void*>()) : nullptr;
}

TdmNotThemed_& Module() {
    TdmNotThemed_* module = TdmNotThemed_::Instance();
    if (!module) throw EComponentError(QStringLiteral("The documents need the shell's data module"));
    return *module;
}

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

// The offer of the recovery copies. However many there are, the dialog keeps to the screen with
// its buttons in reach: the copies stand in a list that scrolls. A graph never saved is named by
// its file name and `notSavedYet`.
TRecoveryAnswer AskToRestore(QWidget* parent, const std::vector<TRecoveryStore::TEntry>& entries,
                             const QString& notSavedYet) {
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Velmora"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("Unsaved changes of these graphs were kept when Velmora last ended:")));
    auto* list = new QListWidget;
    list->setObjectName(QStringLiteral("LstBx_RecoveryCopies"));
    const QLocale locale = QLocale::system();
    for (const TRecoveryStore::TEntry& entry : entries) {
        const QString name = entry.Unnamed ? QFileInfo(entry.OriginalPath).fileName() + QStringLiteral(" (") +
                                                 notSavedYet + QLatin1Char(')')
                                           : entry.OriginalPath;
        list->addItem(name + QStringLiteral(", ") + locale.toString(entry.Time, QLocale::ShortFormat) +
                      QStringLiteral(", ") + locale.formattedDataSize(entry.Size));
    }
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox;
    QAbstractButton* restore = buttons->addButton(QStringLiteral("Restore"), QDialogButtonBox::AcceptRole);
    QAbstractButton* discard = buttons->addButton(QStringLiteral("Discard"), QDialogButtonBox::DestructiveRole);
    buttons->addButton(QStringLiteral("Later"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    QAbstractButton* clicked = nullptr;
    QObject::connect(buttons, &QDialogButtonBox::clicked, &dialog, [&](QAbstractButton* button) {
        clicked = button;
        dialog.accept();
    });
    const QScreen* screen = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen) dialog.setMaximumSize(screen->availableGeometry().size());
    dialog.exec();
    if (clicked == restore) return TRecoveryAnswer::Restore;
    return clicked == discard ? TRecoveryAnswer::Discard : TRecoveryAnswer::Later;
}

}  // namespace

int SelectorDropIndex(const QList<QRect>& buttons, int from, QPoint drop) {
    const int last = static_cast<int>(buttons.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        const QRect& button = buttons.at(i);
        if (!button.contains(drop)) continue;
        if (i == from) return from;
        const bool after = i != last && drop.x() >= button.center().x();
        const int target = i > from ? i - 1 : i;  // its place once the dragged graph is out
        return after ? target + 1 : target;
    }
    return last;
}

TMainFormDocuments::TMainFormDocuments(TMainShell& shell, TReopenList& reopenList, TAppSession* session)
    : shell_(shell),
      session_(session),
      reopen_(reopenList),
      documents_(*this, reopenList),
      recovery_(TRecoveryStore::DefaultFolder()) {
    OnAskSave = [this](const QString& question) { return AskWithMessageBox(&shell_.Window(), question); };
    OnOfferRecovery = [this](const std::vector<TRecoveryStore::TEntry>& entries) {
        return AskToRestore(&shell_.Window(), entries, AppMsg(MessageTable(), TAppMsg::Msg_NotSavedYet));
    };
    OnShellOpen = ShellOpen;
    documents_.SetRecoveryStore(&recovery_);
    BindCommands();
    BuildSelectorBar();
    WatchGraphView();
    RefreshCaption();
    shell_.Window().installEventFilter(this);
}


TMainFormDocuments::~TMainFormDocuments() = default;

// ---- building the widgets

void TMainFormDocuments::BindCommands() {
    TMainCommands& commands = shell_.Commands();
    menuBar_ = commands.MenuBar();
    fileMenu_ = commands.Menu(QStringLiteral("Mn_File"));
    reopenMenu_ = commands.Menu(QStringLiteral("Mn_Reopen"));
    windowMenu_ = commands.Menu(QStringLiteral("Mn_Window"));
    prevDoc_ = commands.QtAction(TCommandId::PrevDoc);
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

void TMainFormDocuments::BuildSelectorBar() {
    selectorBar_ = new QToolBar(QStringLiteral("Graphs Names"));
    selectorBar_->setObjectName(QStringLiteral("_ActnTlBr_GEsSlctr"));
    selectorBar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    selectorBar_->setMovable(false);
    QAction* fake = selectorBar_->addAction(QString());
    fake->setObjectName(QStringLiteral("Actn_GESlctr_Fake"));
    fake->setVisible(false);
    selectorGroup_ = new QActionGroup(this);
    selectorGroup_->setExclusive(true);
    selectorBar_->installEventFilter(this);
}

void TMainFormDocuments::WatchGraphView() {
    view_ = shell_.View().Widget();
    view_->setAcceptDrops(true);
    view_->installEventFilter(this);
}

// ---- the selector bar and the menus

QAction* TMainFormDocuments::SelectorButton(const TkvGE* graph) const {
    for (QAction* action : selectorGroup_->actions())
        if (GraphOf(action) == graph) return action;
    return nullptr;
}

QString TMainFormDocuments::ButtonHint(const TkvGE& graph) const {
    const QString path = documents_.GraphPath(graph);
    return QFileInfo(path).isFile() ? path : AppMsg(MessageTable(), TAppMsg::Msg_NotSavedYet);
}

void TMainFormDocuments::RebuildSelectorBar() {
    pressed_ = nullptr;
    dragging_ = false;
    // Later: the button being pressed may be the one that asked for the rebuild.
    for (QAction* action : selectorGroup_->actions()) {
        selectorGroup_->removeAction(action);
        selectorBar_->removeAction(action);
        action->deleteLater();
    }
    for (TkvGE* graph : documents_.Graphs()) {
        auto* button = new QAction(TDocuments::GraphName(*graph), selectorGroup_);
        button->setProperty(kGraphProperty, QVariant::fromValue<void*>(graph));
        button->setCheckable(true);
        button->setChecked(graph == documents_.CurrentGraph());
        button->setToolTip(ButtonHint(*graph));
        button->setStatusTip(button->toolTip());
        connect(button, &QAction::triggered, this,
                [this, graph] { RunGuarded([&] { documents_.SetCurrentGraph(graph); }); });
        selectorBar_->addAction(button);
        selectorBar_->widgetForAction(button)->installEventFilter(this);
    }
    RebuildWindowMenu();
}

void TMainFormDocuments::RebuildWindowMenu() {
    const int keep = static_cast<int>(windowMenu_->actions().indexOf(prevDoc_)) + 1;
    const QList<QAction*> items = windowMenu_->actions();
    for (int i = keep; i < items.size(); ++i) {
        windowMenu_->removeAction(items.at(i));
        if (items.at(i)->parent() == windowMenu_) items.at(i)->deleteLater();
    }
    windowMenu_->addSeparator();
    const QString folder = documents_.ProjectFolder();
    for (QAction* button : selectorGroup_->actions()) {
        const TkvGE* graph = GraphOf(button);
        const QString path = documents_.GraphPath(*graph);
        QString caption = QFileInfo(path).isFile() ? path : graph->MyURL();
        if (!folder.isEmpty() && FolderOf(caption) == folder) caption = QFileInfo(caption).fileName();
        QAction* copy = windowMenu_->addAction(caption);
        copy->setCheckable(true);
        copy->setChecked(button->isChecked());
        connect(copy, &QAction::triggered, button, &QAction::trigger);
    }
}

void TMainFormDocuments::RebuildReopenMenu() {
    if (State() & (asThemeLoading | asProjectLoading | asClosing)) return;
    for (QAction* action : reopenMenu_->actions()) {
        if (action->objectName() == QLatin1String("Actn_ReopenFake")) continue;
        // Later: the chosen item is still being triggered.
        reopenMenu_->removeAction(action);
        action->deleteLater();
    }
    for (const TReopenMenuItem& item : ReopenMenuItems(reopen_.Entries())) {
        if (item.Separator) {
            reopenMenu_->addSeparator();
            continue;
        }
        QAction* action = reopenMenu_->addAction(item.Caption);
        action->setEnabled(item.Enabled);
        const QString entry = item.Entry;
        connect(action, &QAction::triggered, this,
                [this, entry] { RunGuarded([&] { documents_.Open(ResolveAppPath(entry)); }); });
    }
}

void TMainFormDocuments::RefreshCaption() { shell_.Window().SetCaption(documents_.Caption()); }

// ---- commands with dialogs

void TMainFormDocuments::OpenWithDialog(bool projectsOnly) {
    TdmNotThemed_& module = Module();
    TOpenDialog& dialog = *module.OpnDlg_G;
    dialog.SetFilter(projectsOnly ? kProjectFilter : kOpenFilter);
    if (dialog.InitialDir().isEmpty()) module.PointDialogAt(dialog, documents_.ProjectFileName());
    if (!module.RunOpenDialog()) return;
    if (projectsOnly)
        documents_.ReadProject(dialog.FileName());
    else
        documents_.Open(dialog.FileName(), true);
}

QString TMainFormDocuments::ChooseSaveFile(bool project, const QString& proposed) {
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

TSaveAnswer TMainFormDocuments::AskSave(const QString& question) { return OnAskSave(question); }

// ---- object URLs and dropped files

void TMainFormDocuments::FollowURL(const QString& url) {
    FollowObjectURL(documents_, url, OnShellOpen, [this](const QString& warning) { Message(etWarning, warning); });
}

void TMainFormDocuments::DropFiles(const QList<QUrl>& urls, QPoint at) {
    TkvGE* graph = documents_.CurrentGraph();
    if (!graph) return;
    // One node for a drop: the first file of several is taken.
    const auto file = std::find_if(urls.cbegin(), urls.cend(), [](const QUrl& url) { return url.isLocalFile(); });
    if (file == urls.cend()) return;
    TdmNotThemed_* module = TdmNotThemed_::Instance();
    AddDroppedFile(*graph, documents_.ProjectFolder(), file->toLocalFile(), at,
                   module ? module->ImgLst_OSIcons_Large : nullptr, module ? module->ImgLst_OSIcons_Small : nullptr);
    shell_.ShowGraph(graph);
}

void TMainFormDocuments::ObjectURLChanged(TkvGECustomObj& object) {
    if (!documents_.CurrentGraph()) return;
    TdmNotThemed_* module = TdmNotThemed_::Instance();
    NormalizeObjectURL(object, documents_.ProjectFolder(), module ? module->ImgLst_OSIcons_Large : nullptr,
                       module ? module->ImgLst_OSIcons_Small : nullptr);
}

// ---- recovery

void TMainFormDocuments::WriteRecoveryCopies(bool now) {
    if (now) {
        documents_.WriteRecoveryCopies();
        documents_.KeepRecoveryCopies();
        return;
    }
    if (Now() - lastRecovery_ < kRecoveryPeriodMs) return;
    lastRecovery_ = Now();
    documents_.WriteRecoveryCopies();
}

void TMainFormDocuments::OfferRecovery() {
    // A run that is ending asks nothing more: the copies wait for the next start.
    if (Ending()) return;
    const std::vector<TRecoveryStore::TEntry> entries = recovery_.LeftBehind();
    if (entries.empty()) return;
    const TRecoveryAnswer answer = OnOfferRecovery(entries);
    if (answer == TRecoveryAnswer::Later) return;
    for (const TRecoveryStore::TEntry& entry : entries) {
        if (answer == TRecoveryAnswer::Discard) {
            TRecoveryStore::Discard(entry);
            continue;
        }
        if (TkvGE* graph = documents_.RestoreGraph(entry.CopyFile, entry.OriginalPath, entry.Unnamed))
            RunGuarded([&] { recovery_.Adopt(entry, *graph); });
    }
}

// ---- events

bool TMainFormDocuments::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &shell_.Window()) return HoldCloseWhileReading(event);
    if (watched == view_) {
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            auto* drag = static_cast<QDropEvent*>(event);
            if (drag->mimeData()->hasUrls() && documents_.CurrentGraph()) {
                drag->acceptProposedAction();
                return true;
            }
        } else if (event->type() == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            const QList<QUrl> urls = drop->mimeData()->urls();
            const QPoint at = drop->position().toPoint();
            RunGuarded([&] { DropFiles(urls, at); });
            drop->acceptProposedAction();
            return true;
        }
        return false;
    }
    if (auto* button = qobject_cast<QToolButton*>(watched); button && button->parent() == selectorBar_)
        return SelectorButtonEvent(button, event);
    return false;
}

bool TMainFormDocuments::HoldCloseWhileReading(QEvent* event) {
    if (event->type() != QEvent::Close || !(State() & asProjectLoading)) return false;
    // The messages of the read let events run: the close comes back once the read has stopped.
    event->ignore();
    if (!closeHeld_) {
        closeHeld_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                closeHeld_ = false;
                shell_.Window().Close();
            },
            Qt::QueuedConnection);
    }
    return true;
}

bool TMainFormDocuments::SelectorButtonEvent(QWidget* button, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton) {
                pressed_ = button;
                pressPos_ = mouse->position().toPoint();
                dragging_ = false;
            }
            return false;
        }
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (pressed_ == button && (mouse->buttons() & Qt::LeftButton) &&
                std::abs(mouse->position().toPoint().x() - pressPos_.x()) > kDragDistance)
                dragging_ = true;
            return dragging_;
        }
        case QEvent::MouseButtonRelease: {
            if (pressed_ != button || !dragging_) {
                pressed_ = nullptr;
                return false;
            }
            auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint drop = button->mapTo(selectorBar_, mouse->position().toPoint());
            QList<QRect> rects;
            int from = -1;
            for (QAction* action : selectorGroup_->actions()) {
                QWidget* widget = selectorBar_->widgetForAction(action);
                if (widget == button) from = static_cast<int>(rects.size());
                rects << (widget ? widget->geometry() : QRect());
            }
            pressed_ = nullptr;
            dragging_ = false;
            static_cast<QToolButton*>(button)->setDown(false);
            TkvGE* graph = GraphOf(selectorGroup_->actions().value(from));
            const int to = SelectorDropIndex(rects, from, drop);
            // The bar is rebuilt after the event, since the button receiving it goes with it.
            QMetaObject::invokeMethod(
                this, [this, graph, to] { RunGuarded([&] { documents_.MoveGraph(graph, to); }); },
                Qt::QueuedConnection);
            return true;
        }
        default:
            return false;
    }
}

// ---- TDocumentsHost

const TStrings& TMainFormDocuments::MessageTable() const { return shell_.MessageTable(); }

int TMainFormDocuments::Message(TMsgTypeEnm kind, const QString& text) { return shell_.ShowMsg(kind, text); }

void TMainFormDocuments::EndStep(int line, TStepOutcome outcome) { shell_.EndStep(line, outcome); }

TAppState TMainFormDocuments::State() const { return shell_.AppState(); }

void TMainFormDocuments::SetState(TAppState state) {
    const bool wasRunning = shell_.HasAppState(asELPRunning);
    shell_.SetAppStateWord(state);
    if (wasRunning && !(state & asELPRunning) && OnELPEnded) OnELPEnded();
}

qint64 TMainFormDocuments::Now() const { return ProgramTickCount(); }

void TMainFormDocuments::ProcessEvents() { QCoreApplication::processEvents(); }

void TMainFormDocuments::SetTimerInterval(int ms) { shell_.SetTimerInterval(ms); }

bool TMainFormDocuments::PasteFileName(TkvGE& graph) {
    const QString path = QGuiApplication::clipboard()->text().trimmed();
    if (path.isEmpty() || !QFileInfo::exists(path)) return false;
    QPoint at(graph.MouseX(), graph.MouseY());
    if (view_ && view_->rect().contains(view_->mapFromGlobal(QCursor::pos())))
        at = view_->mapFromGlobal(QCursor::pos());
    TdmNotThemed_* module = TdmNotThemed_::Instance();
    AddDroppedFile(graph, documents_.ProjectFolder(), path, at, module ? module->ImgLst_OSIcons_Large : nullptr,
                   module ? module->ImgLst_OSIcons_Small : nullptr);
    shell_.ShowGraph(&graph);
    return true;
}

void TMainFormDocuments::BindGraph(TkvGE& graph) {
    // Added and deleted objects go to the logic server; a paste the graph found nothing of its
    // own for may be a file name.
    graph.OnChange = [this](TkvCustomGE* changed, const TGEItemList* list, int code, TComponent* object) {
        auto* ge = static_cast<TkvGE*>(changed);
        if (code == gecPasteRequest) return PasteFileName(*ge);
        if (OnGraphChanged) OnGraphChanged(code, object);
        if (ge == documents_.CurrentGraph()) shell_.StatusBar().RefreshGraph();
        if (code == gecRunning && OnELPStarted) OnELPStarted(*ge);
        if (TkvCustomLSI* lsi = documents_.LogicServer()) lsi->GraphChanged(changed, list, code, object);
        return false;
    };
    // Clicks and changes of the graph's components reach the logic modules.
    graph.OnComponentClick = [this](TkvCustomGE*, TComponent* component) {
        if (TkvCustomLSI* lsi = documents_.LogicServer()) lsi->SendEvent(component, QStringLiteral("onClick"));
    };
    graph.OnComponentChange = [this](TkvCustomGE*, TComponent* component) {
        if (TkvCustomLSI* lsi = documents_.LogicServer()) lsi->SendEvent(component, QStringLiteral("onChange"));
    };
    if (session_) {
        graph.SetImagesPack(session_->ImagesPack());
        graph.SetDesigner(session_->MiniDesigner());
    }
    graph.SetDefaultNodePicture(&ProgramDefaultNodePicture());
    graph.SetClipboardList(&clipboardList_);
    if (TdmNotThemed_* module = TdmNotThemed_::Instance()) {
        graph.SetImages_OS_Large(module->ImgLst_OSIcons_Large);
        graph.SetImages_OS_Small(module->ImgLst_OSIcons_Small);
    }
    graph.OnApproveImageLoad = [this](TkvGECustomObj*, const QVariantList& args) {
        return shell_.ApproveImageLoad(args.value(0).toInt()) ? 1 : 0;
    };
    graph.OnGetFullFileName = [this](const QString& name, int, QString& full, bool& found) {
        bool exists = false;
        full = documents_.ResolvePath(name, &exists);
        found = exists;
    };
    graph.OnGetFullFileName2 = [this](const QString& name, int, QString& full, bool& found) {
        bool exists = false;
        full = ResolveProjectSubdir(documents_.ProjectFolder(), name, &exists);
        found = exists;
    };
}

void TMainFormDocuments::GraphAdded(TkvGE&, int) { RebuildSelectorBar(); }

void TMainFormDocuments::GraphRemoved(TkvGE& graph) {
    if (QAction* button = SelectorButton(&graph)) {
        selectorGroup_->removeAction(button);
        selectorBar_->removeAction(button);
        button->deleteLater();
    }
    // A project closing all its graphs rebuilds the menu once, when it has closed.
    if (!(State() & (asProjectClosing | asClosing))) RebuildWindowMenu();
}

void TMainFormDocuments::GraphListChanged() {
    RebuildSelectorBar();
    RefreshCaption();
}

void TMainFormDocuments::CurrentGraphLeaving(TkvGE&) {
    if (OnCurrentGraphChanged) OnCurrentGraphChanged(nullptr);
    shell_.ShowGraph(nullptr);
}

void TMainFormDocuments::CurrentGraphChanged() {
    TkvGE* current = documents_.CurrentGraph();
    if (QAction* button = SelectorButton(current)) button->setChecked(true);
    RebuildWindowMenu();
    RefreshCaption();
    if (OnCurrentGraphChanged) OnCurrentGraphChanged(current);
    shell_.ShowGraph(current);
}

void TMainFormDocuments::ProjectChanged() {
    RebuildWindowMenu();
    RefreshCaption();
    if (session_)
        session_->ProjectFileName = State() & asProjectUnnamed ? QString() : documents_.ProjectFileName();
    RebuildReopenMenu();
    if (documents_.HasProject() && !(State() & asProjectUnnamed)) QDir::setCurrent(documents_.ProjectFolder());
}

void TMainFormDocuments::ReopenListChanged() { RebuildReopenMenu(); }

bool TMainFormDocuments::Ending() const {
    return closeHeld_ || (session_ && session_->ClosePending());
}

void TMainFormDocuments::PointDialogsAt(const QString& path) {
    TdmNotThemed_& module = Module();
    module.PointDialogAt(*module.OpnDlg_G, FolderOf(path));
    module.PointDialogAt(*module.SvDlg_G, FolderOf(path));
    module.PointDialogAt(*module.OpnPctrDlg_G, documents_.ProjectFolder());
}
