#pragma once

#include "app/CommandBinding.h"
#include "app/Documents.h"
#include "app/ObjectURLs.h"
#include "app/RecoveryStore.h"
#include "graph/GEClipboardList.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QUrl>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;
class TAppSession;
class TMainShell;
class TComponent;
class TkvGECustomObj;

// The user's answer to the offer of recovery copies; Later when the question went unanswered (the
// run was ended meanwhile), which keeps the copies for the next start.
enum class TRecoveryAnswer { Restore, Discard, Later };

// Where a selector button dragged from position `from` lands in the graph list, given the
// buttons' rectangles in bar order and the drop point on the bar. On the right half of a button
// other than the last the graph goes after that button's graph; on the left half, or anywhere on
// the last button, before it; outside every button it goes last.
int SelectorDropIndex(const QList<QRect>& buttons, int from, QPoint drop);

// The main window's side of the documents: the graph selector bar, the File and Window menus
// with the Reopen submenu, the window caption, dropped files, object URLs, the save question
// and the recovery copies.
class TMainFormDocuments : public QObject, public TDocumentsHost {
public:
    // A selector button starts dragging once the pointer moved this far horizontally.
    static constexpr int kDragDistance = 4;
    // Recovery copies are written this often.
    static constexpr qint64 kRecoveryPeriodMs = 60000;

    // `session`, when there is one, gives the graphs its images pack and designer and keeps the
    // project's file name.
    TMainFormDocuments(TMainShell& shell, TReopenList& reopenList, TAppSession* session = nullptr);
    ~TMainFormDocuments() override;

    TDocuments& Documents() { return documents_; }
    TRecoveryStore& Recovery() { return recovery_; }
    // What the graphs copy and paste with: one list that every graph shares.
    TGEClipboardList& ClipboardList() { return clipboardList_; }

    QMenuBar* MenuBar() const { return menuBar_; }
    QToolBar* SelectorBar() const { return selectorBar_; }
    QMenu* FileMenu() const { return fileMenu_; }
    QMenu* ReopenMenu() const { return reopenMenu_; }
    QMenu* WindowMenu() const { return windowMenu_; }
    // The selector button of a graph; none when the graph has none.
    QAction* SelectorButton(const TkvGE* graph) const;

    void RebuildReopenMenu();
    void RebuildWindowMenu();
    void RebuildSelectorBar();

    // The user activated a graph object that carries this URL.
    void FollowURL(const QString& url);
    // Files dropped on the graph view at a point of the view: the first file becomes a node.
    void DropFiles(const QList<QUrl>& urls, QPoint at);
    // The object inspector changed the URL of an object of the current graph.
    void ObjectURLChanged(TkvGECustomObj& object);

    // A timer tick: recovery copies once a period has passed; `now` writes them at once.
    void WriteRecoveryCopies(bool now);
    // Offers the copies that runs which ended left behind (never those of a run still going):
    // restored ones open as modified graphs and stay until those are saved, discarded ones go,
    // unanswered ones and ones that cannot be read stay to be offered again.
    void OfferRecovery();

    // What the window asks and where it hands things to the desktop; tests replace them.
    std::function<TSaveAnswer(const QString& question)> OnAskSave;
    std::function<QString(bool project, const QString& proposed)> OnChooseSaveFile;
    std::function<TRecoveryAnswer(const std::vector<TRecoveryStore::TEntry>&)> OnOfferRecovery;
    TShellOpen OnShellOpen;
    // A graph's ELP entered the running state.
    std::function<void(TkvGE&)> OnELPStarted;
    // No ELP runs any more, however it ended (Stop, Reset, leaving or closing its graph).
    std::function<void()> OnELPEnded;
    // The current graph changed; told with none while it is leaving.
    std::function<void(TkvGE*)> OnCurrentGraphChanged;
    // A graph's OnChange, for what shows its objects.
    std::function<void(int code, TComponent* object)> OnGraphChanged;

    // ---- TDocumentsHost
    const TStrings& MessageTable() const override;
    int Message(TMsgTypeEnm kind, const QString& text) override;
    void EndStep(int line, TStepOutcome outcome) override;
    TAppState State() const override;
    void SetState(TAppState state) override;
    qint64 Now() const override;
    void ProcessEvents() override;
    void SetTimerInterval(int ms) override;
    void BindGraph(TkvGE& graph) override;
    void GraphAdded(TkvGE& graph, int index) override;
    void GraphRemoved(TkvGE& graph) override;
    void GraphListChanged() override;
    void CurrentGraphLeaving(TkvGE& graph) override;
    void CurrentGraphChanged() override;
    void ProjectChanged() override;
    void ReopenListChanged() override;
    void PointDialogsAt(const QString& path) override;
    bool Ending() const override;
    TSaveAnswer AskSave(const QString& question) override;
    QString ChooseSaveFile(bool project, const QString& proposed) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Gives the window's file and window commands their work, and takes their menus.
    void BindCommands();
    void BuildSelectorBar();
    void WatchGraphView();
    void OpenWithDialog(bool projectsOnly);
    // A file named by the clipboard's text becomes a node at the pointer (when it is over the
    // view); false when the text names no file.
    bool PasteFileName(TkvGE& graph);
    // The text of a graph's selector button hint: its file, or "not saved yet".
    QString ButtonHint(const TkvGE& graph) const;
    void RefreshCaption();
    bool SelectorButtonEvent(QWidget* button, QEvent* event);
    // A close of the window while a project is read waits for the read, which stops early.
    bool HoldCloseWhileReading(QEvent* event);

    TMainShell& shell_;
    TAppSession* session_;
    TReopenList& reopen_;
    // Outlives the graphs, which read into it.
    TGEClipboardList clipboardList_;
    TDocuments documents_;
    TRecoveryStore recovery_;
    QMenuBar* menuBar_ = nullptr;
    QToolBar* selectorBar_ = nullptr;
    QActionGroup* selectorGroup_ = nullptr;
    QMenu* fileMenu_ = nullptr;
    QMenu* reopenMenu_ = nullptr;
    QMenu* windowMenu_ = nullptr;
    QAction* prevDoc_ = nullptr;
    QWidget* view_ = nullptr;
    // The selector button being pressed and where; dragging once it moved far enough.
    QWidget* pressed_ = nullptr;
    QPoint pressPos_;
    bool dragging_ = false;
    qint64 lastRecovery_ = 0;
    bool closeHeld_ = false;
    // First to go: no command runs on the documents while they go.
    std::vector<TCommandBinding> bindings_;
};
