#pragma once

#include "app/AppState.h"
#include "services/AppMessages.h"
#include "services/MsgTypes.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class TReopenList;
class TGraphFileRead;
class TRecoveryStore;
class TStrings;
class TkvCustomLSI;
class TkvGE;
enum class TStepOutcome;

enum class TOpenResult { Done, Failed, Cancelled, NotFound };
enum class TSaveAnswer { Save, DontSave, Cancel };

// What the documents need from the window they live in. The main window binds them to its
// selector bar, menus and graph view; tests answer with a recording host.
class TDocumentsHost {
public:
    virtual ~TDocumentsHost() = default;

    // ---- messages and the application state word
    virtual const TStrings& MessageTable() const = 0;
    // Writes a new line of that kind and answers its index.
    virtual int Message(TMsgTypeEnm kind, const QString& text) = 0;
    // Ends a step's line with "OK", "Warnings" or "Errors".
    virtual void EndStep(int line, TStepOutcome outcome) = 0;
    virtual TAppState State() const = 0;
    virtual void SetState(TAppState state) = 0;

    // ---- the run
    // Milliseconds since some fixed moment.
    virtual qint64 Now() const = 0;
    // Lets pending user-interface events run.
    virtual void ProcessEvents() {}
    // The interval of the main window's timer, which retries a postponed close.
    virtual void SetTimerInterval(int ms) { static_cast<void>(ms); }

    // ---- the window's side of the documents
    // A new graph document (new, read or restored) is bound to the window before it is filled.
    virtual void BindGraph(TkvGE& graph) { static_cast<void>(graph); }
    // The graph now stands at `index` of the list; its selector button goes there. The graphs a
    // project brings are told at once, by GraphListChanged.
    virtual void GraphAdded(TkvGE& graph, int index) { static_cast<void>(graph), static_cast<void>(index); }
    // The graph left the list and is about to be destroyed.
    virtual void GraphRemoved(TkvGE& graph) { static_cast<void>(graph); }
    // The order of the list changed, or a graph's file name did.
    virtual void GraphListChanged() {}
    // The current graph is about to change: the view lets go of it.
    virtual void CurrentGraphLeaving(TkvGE& graph) { static_cast<void>(graph); }
    // The current graph changed (none when the list is empty): the view, the selector bar, the
    // caption and the status bar follow it.
    virtual void CurrentGraphChanged() {}
    // The project or its file name changed: caption, tray hint, Reopen submenu, current folder.
    virtual void ProjectChanged() {}
    // The reopen list changed: the Reopen submenu is rebuilt.
    virtual void ReopenListChanged() {}
    // The file dialogs start in the folder of this path next time.
    virtual void PointDialogsAt(const QString& path) { static_cast<void>(path); }
    // Whether the run is to end (a close waits): reading a project stops before its next graph.
    virtual bool Ending() const { return false; }

    // ---- questions
    // Asks Save, Don't save or Cancel.
    virtual TSaveAnswer AskSave(const QString& question) = 0;
    // Asks for a file to save to, proposing one; empty when the user cancelled. `project` tells
    // a project from a graph.
    virtual QString ChooseSaveFile(bool project, const QString& proposed) = 0;
};

// The open graphs and the project: the graph list in selector-bar order, the current graph,
// which drives the logic server, the project file and the reopen list. Opening, reading,
// saving and closing graphs and projects happen here; the window only shows the outcome.
class TDocuments {
public:
    // How long closing a graph waits for its ELP, and how long File > Close keeps retrying.
    static constexpr qint64 kELPWaitMs = 300;
    static constexpr qint64 kCloseGraceMs = 1000;
    static constexpr int kTimerMs = 1000;
    static constexpr int kTimerWhileClosingMs = 200;

    TDocuments(TDocumentsHost& host, TReopenList& reopenList);
    ~TDocuments();
    TDocuments(const TDocuments&) = delete;
    TDocuments& operator=(const TDocuments&) = delete;

    // The logic server that the current graph drives, and the application's logic modules that
    // are reconsulted with every current graph; none leaves the engine alone. The graphs' Prolog
    // files go to a private temporary folder of the documents, never beside the graphs: a file
    // there may be a link to someone's file, and the graph's folder may be read-only. Without
    // that folder the logic server is not taken, and an error says why.
    void SetLogicServer(TkvCustomLSI* lsi, const TStrings* appELMs);
    // The folder of the graphs' Prolog files, which only this user may enter; empty when it
    // could not be made.
    QString PrologFolder() const;
    TkvCustomLSI* LogicServer() const { return lsi_; }
    // Where recovery copies of modified graphs go; none writes none.
    void SetRecoveryStore(TRecoveryStore* store) { recovery_ = store; }
    // Imports a graph file of the older text format into a graph; it raises when it cannot. It
    // is the old text graph importer, its picture names resolved against the project folder and
    // its warnings shown. Without it, a file that is not a graph file is not tried as one.
    std::function<void(const QString& fileName, TkvGE& graph)> ImportGraph;

    // ---- the graph list
    const std::vector<TkvGE*>& Graphs() const { return order_; }
    int Count() const { return static_cast<int>(order_.size()); }
    int IndexOf(const TkvGE* graph) const;
    // The graph that the view shows and the logic server holds; none when the list is empty.
    TkvGE* CurrentGraph() const { return current_; }
    // Makes the graph current (none detaches the current one). Ignored while it runs already.
    void SetCurrentGraph(TkvGE* graph);
    void NextDocument();
    void PreviousDocument();
    // Moves the graph to position `to` of the list (clamped to it).
    void MoveGraph(TkvGE* graph, int to);

    // ---- the project
    const QString& ProjectFileName() const { return projectFileName_; }
    bool HasProject() const { return !projectFileName_.isEmpty(); }
    // The folder of the project file ("" without a project); relative graph paths start there.
    QString ProjectFolder() const;
    // A stored graph or project path resolved against the project folder; `exists` tells whether
    // it names an existing file.
    QString ResolvePath(const QString& name, bool* exists = nullptr) const;
    // The graph's file as a full path.
    QString GraphPath(const TkvGE& graph) const;
    // The open graph whose file is the path (resolved, any letter case); none when no graph is.
    TkvGE* FindGraph(const QString& path) const;
    bool IsOpenGraph(const QString& path) const { return FindGraph(path) != nullptr; }
    // The first open graph of that name (GraphName); none when no graph has it.
    TkvGE* FindGraphNamed(const QString& name) const;
    const TStrings& MessageTable() const;

    // ---- commands
    TkvGE* NewGraph();
    // Closes the project (asking to save its changes first) and starts an unnamed one with one
    // new graph; false when the user cancelled.
    bool NewProject();
    // A project file goes to ReadProject; any other file is read as a graph and becomes
    // current. `fromDialog` marks the project modified when a graph was chosen.
    TOpenResult Open(const QString& name, bool fromDialog = false);
    TOpenResult ReadProject(const QString& name);
    // Reads a graph file and adds it to the list; none when it failed.
    TkvGE* ReadGraph(const QString& name);
    // File > Close: asks to save the current graph's changes, waits for its ELP (answering
    // false while the close is postponed, to be retried by RetryPendingClose), closes it and
    // makes its neighbour current. False too when the user cancelled.
    bool CloseCurrentGraph();
    bool ClosePending() const { return closePending_; }
    // A tick of the main window's timer: retries a postponed File > Close.
    void RetryPendingClose();
    // Closes the project and every graph without asking.
    void CloseProject();
    // Asks to save the changes of the project and its graphs, then closes the project; false
    // when the user cancelled.
    bool CloseProjectAsking();
    // Asks once about every modified graph and the modified project: Save saves them, Don't save
    // lets them go, Cancel (or a cancelled save) answers false.
    bool QuerySaveChanges();

    // ---- saving; each answers false when the user cancelled or the save failed (reported)
    bool SaveGraph(TkvGE* graph);
    // Saves the graph to `fileName`, which becomes its file name; an empty name asks for one. A
    // DOT or GraphML name exports the graph there, which keeps its own file name and state.
    bool SaveGraphAs(TkvGE* graph, const QString& fileName = {});
    // Saves the project file; an unnamed project, or none, asks for a name. Unnamed graphs are
    // saved first, each under a name asked for.
    bool SaveProject();
    bool SaveProjectAs(const QString& fileName = {});
    // Every modified or unnamed graph, then the project when one is open.
    bool SaveAll();
    bool IsModified(const TkvGE& graph) const;
    bool IsUnnamed(const TkvGE& graph) const;

    // ---- recovery
    // Writes a recovery copy of every modified graph.
    void WriteRecoveryCopies();
    // Opens a recovery copy as a modified graph with its original file name and makes it current.
    // A copy that cannot be read is reported, naming the copy and its graph; none then.
    TkvGE* RestoreGraph(const QString& copyFile, const QString& originalPath, bool unnamed);
    // Closing keeps the recovery copies (a shutdown by a signal, which cannot ask).
    void KeepRecoveryCopies() { keepRecovery_ = true; }

    // ---- running ELPs
    // Asks the graph's ELP to stop: it learns so through finish/1 and should end by itself.
    void StopELP(TkvGE& graph);
    // Aborts whatever program the engine runs and marks the graph's ELP as ended.
    void ResetELP(TkvGE& graph);

    // ---- texts
    // "Velmora", " - " and the project file without extension, "." and the current graph's name.
    QString Caption() const;
    // The same with the project's name without folder and extension.
    QString TrayHint() const;
    // The graph's file name without folder and extension.
    static QString GraphName(const TkvGE& graph);

private:
    static QString WithoutExtension(const QString& path);
    // Sets the graph's modified and unnamed bits: a saved graph is neither.
    static void ChangeState(TkvGE& graph, bool saved, bool unnamed);
    QString Msg(TAppMsg msg) const;
    int StepLine(TAppMsg loadingOrSaving, TAppMsg term, const QString& path);
    void Report(TMsgTypeEnm kind, TAppMsg msg, const QString& arg);
    bool InState(TAppState bits) const;
    void Include(TAppState bits);
    void Exclude(TAppState bits);
    // Runs a step of the logic server; an error becomes an error message.
    void Guarded(const std::function<void()>& step);

    void AddGraph(std::unique_ptr<TkvGE> graph);
    std::unique_ptr<TkvGE> MakeGraph();
    // Reads a graph file (or imports one) into the graph; `warned` tells of object warnings.
    bool LoadInto(const QString& path, TkvGE& graph, bool& warned);
    // Reads a graph file into the graph as LoadGraphFile does, its warnings shown. A file the
    // project being read names again is filled from the read kept for it.
    int LoadGraph(const QString& path, TkvGE& graph, bool& warned);
    // Keeps the read of every file that these project entries name more than once.
    void KeepReads(const QStringList& entries);
    void FinishELP(TkvGE& graph);
    // Closes one graph; answers its former position.
    int CloseGraph(TkvGE* graph);
    TkvGE* NeighbourOf(int formerIndex) const;
    void FileOpened(const QString& path);
    void FileClosed(const QString& path, bool unnamed);
    void AppendReopenEntries(const QStringList& entries);
    // The question about these graphs (and the project when `project`); none when nothing changed.
    QString SaveQuestion(const std::vector<TkvGE*>& graphs, bool project) const;
    // Writes the graph's file with its saving line ended by the outcome; errors are shown.
    bool SavingStep(const QString& path, const std::function<void()>& write);
    bool WriteGraph(TkvGE& graph, const QString& path);
    bool ExportGraph(TkvGE& graph, const QString& path);
    bool WriteProject(const QString& fileName);
    // Stored graph paths follow the project into another folder.
    void RebaseGraphs(const QString& oldFolder, const QString& newFolder);

    TDocumentsHost& host_;
    TReopenList& reopen_;
    TkvCustomLSI* lsi_ = nullptr;
    const TStrings* appELMs_ = nullptr;
    QTemporaryDir prologFolder_;
    // While a project is read: the files it names more than once, by path, with the entries of
    // each still to come and the file's read once made.
    struct TKeptRead {
        int Uses = 0;
        std::unique_ptr<TGraphFileRead> File;
    };
    std::map<QString, TKeptRead> keptReads_;
    TRecoveryStore* recovery_ = nullptr;
    std::vector<std::unique_ptr<TkvGE>> owned_;
    std::vector<TkvGE*> order_;
    TkvGE* current_ = nullptr;
    QString projectFileName_;
    int newProjectCounter_ = 0;
    bool settingCurrent_ = false;
    bool closePending_ = false;
    bool keepRecovery_ = false;
    qint64 closeWaitStart_ = -1;
};
