/*
 * Answers what the documents ask of their window. Messages, state words, the timer and event
 * pumping go through the main shell. Changes to the graph list and the current graph go to the
 * graph selector, the file commands and the caption. Each new graph is bound here to the session's
 * images and designer, the shared clipboard list and path resolution. An event filter holds back a
 * close of the window while a project is read and posts it again through the event queue.
 */
#include "app/MainFormDocuments.h"

#include "app/AppStateWords.h"
#include "app/MainShell.h"
#include "app/MainStatusBar.h"
#include "app/NotThemedModule.h"
#include "app/Session.h"
#include "controls/Form.h"
#include "graph/DefaultNodePicture.h"
#include "graph/Graph.h"
#include "graph/GraphEvents.h"
#include "graph/ImageList.h"
#include "kernel/StoredPaths.h"
#include "props/MiniDsgnrEng.h"
#include "services/EventLog.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>

TMainFormDocuments::TMainFormDocuments(TMainShell& shell, TReopenList& reopenList, TAppSession* session)
    : shell_(shell),
      session_(session),
      documents_(*this, reopenList),
      recovery_(TRecoveryStore::DefaultFolder()),
      fileCommands_(shell, documents_, reopenList),
      selector_(shell, documents_),
      objectFiles_(shell, documents_),
      recoveryOffer_(*this, documents_, recovery_, shell.Window()) {
    documents_.SetRecoveryStore(&recovery_);
    RefreshCaption();
    // The filter sees the window's events; eventFilter acts on close events only.
    shell_.Window().installEventFilter(this);
}

TMainFormDocuments::~TMainFormDocuments() = default;

void TMainFormDocuments::RefreshCaption() { shell_.Window().SetCaption(documents_.Caption()); }

bool TMainFormDocuments::eventFilter(QObject* watched, QEvent* event) {
    // Everything other than a close of this window during a project read is passed on unchanged.
    if (watched != &shell_.Window() || event->type() != QEvent::Close || !(State() & asProjectLoading)) return false;
    // The messages of the read let events run: the close comes back once the read has stopped.
    event->ignore();
    // closeHeld_ allows only one queued retry, however many closes arrive. If the read is still
    // running when the queued Close comes, the filter holds it again and queues a new retry.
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

// ---- TDocumentsHost

const TStrings& TMainFormDocuments::MessageTable() const { return shell_.MessageTable(); }

int TMainFormDocuments::Message(TMsgTypeEnm kind, const QString& text) { return shell_.ShowMsg(kind, text); }

void TMainFormDocuments::EndStep(int line, TStepOutcome outcome) { shell_.EndStep(line, outcome); }

TAppState TMainFormDocuments::State() const { return shell_.StateWords().AppState(); }

void TMainFormDocuments::SetState(TAppState state) {
    // Read before the state word changes, because the old running bit is lost afterwards. Example:
    // the old word has asELPRunning and the new one lacks it, so OnELPEnded fires once; a word
    // that keeps the bit, or never had it, fires nothing.
    const bool wasRunning = shell_.StateWords().HasAppState(asELPRunning);
    shell_.StateWords().SetAppStateWord(state);
    if (wasRunning && !(state & asELPRunning) && OnELPEnded) OnELPEnded();
}

qint64 TMainFormDocuments::Now() const { return ProgramTickCount(); }

void TMainFormDocuments::ProcessEvents() { QCoreApplication::processEvents(); }

void TMainFormDocuments::SetTimerInterval(int ms) { shell_.SetTimerInterval(ms); }

void TMainFormDocuments::BindGraph(TkvGE& graph) {
    // A paste the graph found nothing of its own for may be a file name. The logic server
    // listens to the graph itself.
    graph.OnChange = [this](TkvCustomGE* changed, const TGEItemList*, int code, TComponent* object) {
        auto* ge = static_cast<TkvGE*>(changed);
        // A paste request is answered only by the object files; its result is returned and no
        // other listener sees it.
        if (code == gecPasteRequest) return objectFiles_.PasteFileName(*ge);
        if (OnGraphChanged) OnGraphChanged(code, object);
        // The status bar follows only the current graph.
        if (ge == documents_.CurrentGraph()) shell_.StatusBar().RefreshGraph();
        // A graph entering the running state is passed on to OnELPStarted.
        if (code == gecRunning && OnELPStarted) OnELPStarted(*ge);
        return false;
    };
    // Without a session, graphs get no images pack and no designer.
    if (session_) {
        graph.SetImagesPack(session_->ImagesPack());
        graph.Components().SetDesigner(session_->MiniDesigner());
    }
    graph.SetDefaultNodePicture(&ProgramDefaultNodePicture());
    graph.SetClipboardList(&clipboardList_);
    // The OS icon lists are set only when the not-themed module exists.
    if (TdmNotThemed_* module = TdmNotThemed_::Instance()) {
        graph.SetImages_OS_Large(module->ImgLst_OSIcons_Large);
        graph.SetImages_OS_Small(module->ImgLst_OSIcons_Small);
    }
    graph.OnApproveImageLoad = [this](TkvGECustomObj*, const QVariantList& args) {
        // The first argument is read as an int, so an empty list asks about 0; the answer is 1
        // when approved and 0 otherwise.
        return shell_.StateWords().ApproveImageLoad(args.value(0).toInt()) ? 1 : 0;
    };
    graph.OnGetFullFileName = [this](const QString& name, int, QString& full, bool& found) {
        bool exists = false;
        // The returned path and the existence flag are separate, so a path is given even when
        // found is false.
        full = documents_.ResolvePath(name, &exists);
        found = exists;
    };
    graph.OnGetFullFileName2 = [this](const QString& name, int, QString& full, bool& found) {
        bool exists = false;
        // This resolver looks under the project folder instead of using the documents' own
        // resolution.
        full = ResolveProjectSubdir(documents_.ProjectFolder(), name, &exists);
        found = exists;
    };
}

// The index is not used; the whole bar is rebuilt.
void TMainFormDocuments::GraphAdded(TkvGE&, int) { selector_.RebuildBar(); }

void TMainFormDocuments::GraphRemoved(TkvGE& graph) { selector_.GraphRemoved(graph); }

void TMainFormDocuments::GraphListChanged() {
    selector_.RebuildBar();
    RefreshCaption();
}

void TMainFormDocuments::CurrentGraphLeaving(TkvGE&) {
    // Listeners and the view are told about no graph before the old one goes, so nothing keeps
    // showing it.
    if (OnCurrentGraphChanged) OnCurrentGraphChanged(nullptr);
    shell_.ShowGraph(nullptr);
}

void TMainFormDocuments::CurrentGraphChanged() {
    TkvGE* current = documents_.CurrentGraph();
    selector_.CurrentGraphChanged();
    RefreshCaption();
    if (OnCurrentGraphChanged) OnCurrentGraphChanged(current);
    // The view is told last, after the selector, caption and listeners. The current graph may be
    // nullptr.
    shell_.ShowGraph(current);
}

void TMainFormDocuments::ProjectChanged() {
    selector_.RebuildWindowMenu();
    RefreshCaption();
    if (session_)
        session_->ProjectFileName = State() & asProjectUnnamed ? QString() : documents_.ProjectFileName();
    fileCommands_.RebuildReopenMenu();
    // Only a named project becomes the working folder, so relative paths then resolve against it.
    if (documents_.HasProject() && !(State() & asProjectUnnamed)) QDir::setCurrent(documents_.ProjectFolder());
}

void TMainFormDocuments::ReopenListChanged() { fileCommands_.RebuildReopenMenu(); }

// Reports ending while a close is held here, or while the session has a close pending.
bool TMainFormDocuments::Ending() const { return closeHeld_ || (session_ && session_->ClosePending()); }

void TMainFormDocuments::PointDialogsAt(const QString& path) { fileCommands_.PointDialogsAt(path); }

TSaveAnswer TMainFormDocuments::AskSave(const QString& question) { return fileCommands_.AskSave(question); }

QString TMainFormDocuments::ChooseSaveFile(bool project, const QString& proposed) {
    return fileCommands_.ChooseSaveFile(project, proposed);
}
