#pragma once

#include "app/Documents.h"
#include "app/FileCommands.h"
#include "app/GraphObjectFiles.h"
#include "app/GraphSelector.h"
#include "app/RecoveryOffer.h"
#include "app/RecoveryStore.h"
#include "graph/GEClipboardList.h"

#include <QObject>

#include <functional>

class TAppSession;
class TComponent;
class TMainShell;

// The main window's side of the documents: it answers what the documents ask of their window and
// owns what the window shows of them, each part with its own concern: the graph selector, the file
// commands, the files of graph objects and the recovery copies. While a project is read, a close
// of the window waits for the read.
class TMainFormDocuments : public QObject, public TDocumentsHost {
public:
    // `session`, when there is one, gives the graphs its images pack and designer and keeps the
    // project's file name.
    TMainFormDocuments(TMainShell& shell, TReopenList& reopenList, TAppSession* session = nullptr);
    ~TMainFormDocuments() override;

    TDocuments& Documents() { return documents_; }
    TRecoveryStore& Recovery() { return recovery_; }
    // What the graphs copy and paste with: one list that every graph shares.
    TGEClipboardList& ClipboardList() { return clipboardList_; }
    TGraphSelector& Selector() { return selector_; }
    TFileCommands& FileCommands() { return fileCommands_; }
    TGraphObjectFiles& ObjectFiles() { return objectFiles_; }
    TRecoveryOffer& RecoveryOffer() { return recoveryOffer_; }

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
    void RefreshCaption();

    TMainShell& shell_;
    TAppSession* session_;
    // Outlives the graphs, which read into it.
    TGEClipboardList clipboardList_;
    TDocuments documents_;
    TRecoveryStore recovery_;
    TFileCommands fileCommands_;
    TGraphSelector selector_;
    TGraphObjectFiles objectFiles_;
    TRecoveryOffer recoveryOffer_;
    bool closeHeld_ = false;
};
