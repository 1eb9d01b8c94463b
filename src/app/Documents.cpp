/*
 * Manages the open graphs and the project that lists them: owned_ owns the graphs, order_ gives
 * their order, and current_ is the one shown. Opening runs through Open to ReadProject or
 * ReadGraph, and then LoadInto, which picks a reader for the file. MakeGraph builds each graph and
 * AddGraph inserts it after the current one. Saving goes through SaveGraph, SaveGraphAs,
 * WriteGraph, SaveProject and WriteProject, and closing through CloseCurrentGraph, CloseGraph and
 * CloseProject. Each step reports a progress line to the host and keeps the project state bits
 * held by the host, the reopen list and the logic server in step.
 */
#include "app/Documents.h"

#include "app/RecoveryStore.h"
#include "app/ReopenList.h"
#include "app/StepOutcome.h"
#include "graph/Graph.h"
#include "graph/GraphFile.h"
#include "graph/InterchangeFiles.h"
#include "graph/OldTextGraph.h"
#include "graph/ProjectFile.h"
#include "kernel/Format.h"
#include "kernel/StoredPaths.h"
#include "kernel/Strings.h"
#include "kernel/XmlDocument.h"
#include "logic/CustomLSI.h"
#include "logic/GEAppData.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSet>

#include <algorithm>

TDocuments::~TDocuments() {
    // The reopen list is held by reference and its callback captures this, so the callback is
    // cleared first. The raw pointers are dropped before owned_ destroys the graphs.
    reopen_.IsOpenGraph = nullptr;
    current_ = nullptr;
    order_.clear();
    owned_.clear();
}

TDocuments::TDocuments(TDocumentsHost& host, TReopenList& reopenList)
    : host_(host), reopen_(reopenList), prologFolder_(QDir::tempPath() + QStringLiteral("/velmora-XXXXXX")) {
    // The XXXXXX part of the folder pattern becomes a unique suffix when the folder is made;
    // whether that worked is checked through isValid.
    reopen_.IsOpenGraph = [this](const QString& path) { return IsOpenGraph(path); };
    ImportGraph = [this](const QString& path, TkvGE& graph) {
        // Names inside an old text graph resolve against the project folder, and the import's
        // warnings go to the host's message list.
        ImportOldTextGraph(
            path, graph, [this](const QString& name) { return ResolveProjectPath(ProjectFolder(), name, false); },
            [this](const QString& text) { host_.Message(etWarning, text); });
    };
}

void TDocuments::SetLogicServer(TkvCustomLSI* lsi, const TStrings* appELMs) {
    // Without a usable Prolog folder the server is left unset, and every open graph is then
    // reattached with the new server or with none.
    if (lsi && !prologFolder_.isValid()) {
        host_.Message(etError, QStringLiteral("The graphs' Prolog files have no folder, so no graph reaches the logic "
                                              "server: a temporary folder cannot be made (%1)")
                                   .arg(prologFolder_.errorString()));
        lsi = nullptr;
    }
    lsi_ = lsi;
    appELMs_ = appELMs;
    if (lsi_) lsi_->SetPrologFolder(prologFolder_.path());
    for (TkvGE* graph : order_) AttachAppData(*graph, lsi_);
}

QString TDocuments::PrologFolder() const { return prologFolder_.isValid() ? prologFolder_.path() : QString(); }

// ---- helpers

QString TDocuments::WithoutExtension(const QString& path) {
    // Removes only the last suffix and its dot: "a/b.tar.vgr" becomes "a/b.tar", and a path with
    // no suffix comes back unchanged.
    const QString suffix = QFileInfo(path).suffix();
    return suffix.isEmpty() ? path : path.chopped(suffix.size() + 1);
}

void TDocuments::ChangeState(TkvGE& graph, bool saved, bool unnamed) {
    TGEViewState& view = graph.ViewState();
    // Clears both bits and sets them again from the arguments, keeping all other view state bits.
    // saved=false with unnamed=true leaves both set.
    quint32 state = view.State() & ~quint32(gesModified | gesUnnamed);
    if (!saved) state |= gesModified;
    if (unnamed) state |= gesUnnamed;
    view.SetState(state);
}

const TStrings& TDocuments::MessageTable() const { return host_.MessageTable(); }

QString TDocuments::Msg(TAppMsg msg) const { return AppMsg(host_.MessageTable(), msg); }

int TDocuments::StepLine(TAppMsg loadingOrSaving, TAppMsg term, const QString& path) {
    return host_.Message(etProcess, FileStepText(host_.MessageTable(), loadingOrSaving, term, path));
}

void TDocuments::Report(TMsgTypeEnm kind, TAppMsg msg, const QString& arg) {
    host_.Message(kind, Format(Msg(msg), {arg}));
}

bool TDocuments::InState(TAppState bits) const { return (host_.State() & bits) != 0; }
void TDocuments::Include(TAppState bits) { host_.SetState(host_.State() | bits); }
void TDocuments::Exclude(TAppState bits) { host_.SetState(host_.State() & ~bits); }

void TDocuments::Guarded(const std::function<void()>& step) {
    // An exception from a host or server callback becomes an error message, so the surrounding
    // step goes on.
    try {
        step();
    } catch (const std::exception& error) {
        host_.Message(etError, ErrorText(error));
    }
}

bool TDocuments::IsModified(const TkvGE& graph) const { return graph.ViewState().InState(gesModified); }
bool TDocuments::IsUnnamed(const TkvGE& graph) const { return graph.ViewState().InState(gesUnnamed); }

// completeBaseName drops the folder and the last suffix: "sub/graph1.vgr" gives "graph1".
QString TDocuments::GraphName(const TkvGE& graph) { return QFileInfo(SlashedPath(graph.MyURL())).completeBaseName(); }

// ---- the graph list

int TDocuments::IndexOf(const TkvGE* graph) const {
    const auto it = std::find(order_.begin(), order_.end(), graph);
    // Gives -1 for a graph not in the list, including null.
    return it == order_.end() ? -1 : static_cast<int>(it - order_.begin());
}

void TDocuments::SetCurrentGraph(TkvGE* graph) {
    // settingCurrent_ blocks re-entry from host callbacks made during the switch, and the guard
    // clears it on every exit, exceptions included.
    if (settingCurrent_) return;
    settingCurrent_ = true;
    const auto done = qScopeGuard([this] { settingCurrent_ = false; });
    if (current_) {
        host_.CurrentGraphLeaving(*current_);
        // The leaving graph is hidden and its running program asked to stop before the new one is
        // shown.
        current_->SetVisible(false);
        if (current_->Running()) StopELP(*current_);
    }
    current_ = graph;
    if (graph) {
        if (lsi_) {
            // Stands in when no application ELM list was given.
            static const TStringList noELMs;
            Guarded([&] { lsi_->GraphBecameCurrent(graph, appELMs_ ? *appELMs_ : noELMs); });
        }
        graph->SetVisible(true);
    }
    // The host is told even when no graph is current any more.
    host_.CurrentGraphChanged();
}

void TDocuments::NextDocument() {
    const int i = IndexOf(current_);
    // Wraps around: with 3 graphs and the current one at index 2, (2+1)%3 gives 0. Without a
    // current graph nothing happens, which also keeps Count() from being zero here.
    if (i >= 0) SetCurrentGraph(order_[static_cast<size_t>((i + 1) % Count())]);
}

void TDocuments::PreviousDocument() {
    const int i = IndexOf(current_);
    // Adding Count() keeps the operand non-negative: at index 0 of 3, (0+3-1)%3 gives 2.
    if (i >= 0) SetCurrentGraph(order_[static_cast<size_t>((i + Count() - 1) % Count())]);
}

void TDocuments::MoveGraph(TkvGE* graph, int to) {
    const int from = IndexOf(graph);
    if (from < 0) return;
    order_.erase(order_.begin() + from);
    // The target is clamped after removal, so it counts positions in the shorter list. Moving
    // index 2 to 9 among 3 graphs clamps to 2, and the host is not told.
    to = std::clamp(to, 0, Count());
    order_.insert(order_.begin() + to, graph);
    if (from != to) host_.GraphListChanged();
}

std::unique_ptr<TkvGE> TDocuments::MakeGraph() {
    auto graph = std::make_unique<TkvGE>();
    // Every change of the graph's URL is accepted.
    graph->OnMyURLChanging = [](TkvCustomGE*, const QString&, const QString&, bool& accept) { accept = true; };
    if (lsi_) AttachAppData(*graph, lsi_);
    // The host wires up the graph before it is added to any list.
    host_.BindGraph(*graph);
    return graph;
}

void TDocuments::AddGraph(std::unique_ptr<TkvGE> graph) {
    // A new graph goes right after the current one, or at the end when none is current: with the
    // current graph at 1, it lands at 2.
    const int index = current_ ? IndexOf(current_) + 1 : Count();
    TkvGE* added = graph.get();
    owned_.push_back(std::move(graph));
    order_.insert(order_.begin() + index, added);
    // During a project load the host is not told graph by graph; ReadProject sends one list change
    // afterwards.
    if (!InState(asProjectLoading)) host_.GraphAdded(*added, index);
}

// ---- the project and paths

QString TDocuments::ProjectFolder() const { return FolderOf(projectFileName_); }

QString TDocuments::ResolvePath(const QString& name, bool* exists) const {
    // A name found in the current folder is made absolute: the engine keeps a current folder
    // of its own.
    const QString path = ResolveProjectPath(ProjectFolder(), name, false, exists);
    return IsAbsolutePath(path) ? path : QFileInfo(path).absoluteFilePath();
}

QString TDocuments::GraphPath(const TkvGE& graph) const { return ResolvePath(graph.MyURL()); }

TkvGE* TDocuments::FindGraph(const QString& path) const {
    // Both sides are resolved and passed through LowerPath, so a relative name and an absolute
    // path to the same file match.
    const QString wanted = LowerPath(ResolvePath(path));
    const auto it = std::find_if(order_.begin(), order_.end(),
                                 [&](const TkvGE* graph) { return LowerPath(GraphPath(*graph)) == wanted; });
    return it == order_.end() ? nullptr : *it;
}

TkvGE* TDocuments::FindGraphNamed(const QString& name) const {
    const auto it =
        std::find_if(order_.begin(), order_.end(), [&](const TkvGE* graph) { return GraphName(*graph) == name; });
    return it == order_.end() ? nullptr : *it;
}

void TDocuments::FileOpened(const QString& path) {
    // An opened file leaves the reopen list, looked up both as given and relative to the project
    // folder.
    if (reopen_.Remove(path, MakeProjectRelative(ProjectFolder(), path))) host_.ReopenListChanged();
}

void TDocuments::FileClosed(const QString& path, bool unnamed) {
    // An unnamed graph or project has no file to offer again.
    if (unnamed) return;
    reopen_.Push(path);
    host_.ReopenListChanged();
}

// ---- new, open and read

TkvGE* TDocuments::NewGraph() {
    // Takes the lowest free number: with graph1 and graph3 open, the new graph is graph2, with the
    // URL graph2.vgr, marked modified and unnamed.
    int n = 1;
    while (FindGraphNamed(QStringLiteral("graph%1").arg(n))) ++n;
    auto graph = MakeGraph();
    graph->SetName(QStringLiteral("graph%1").arg(n));
    graph->SetMyURL(QStringLiteral("graph%1.vgr").arg(n));
    ChangeState(*graph, false, true);
    TkvGE* added = graph.get();
    AddGraph(std::move(graph));
    SetCurrentGraph(added);
    if (HasProject()) Include(asProjectModified);
    return added;
}

bool TDocuments::NewProject() {
    if (!CloseProjectAsking()) return false;
    // The counter only grows, so successive new projects are named project1, project2 and so on.
    ++newProjectCounter_;
    projectFileName_ = QStringLiteral("project%1").arg(newProjectCounter_);
    Include(asProjectUnnamed | asProjectModified);
    host_.ProjectChanged();
    NewGraph();
    return true;
}

TOpenResult TDocuments::Open(const QString& name, bool fromDialog) {
    // ReadProject opens each graph through Open while the flag is already set, so only the
    // outermost call clears it.
    const bool wasOpening = InState(asFileOpening);
    Include(asFileOpening);
    const auto done = qScopeGuard([&] {
        if (!wasOpening) Exclude(asFileOpening);
    });
    const bool project = IsProjectFileName(name);
    TOpenResult result = TOpenResult::Failed;
    if (project) {
        result = ReadProject(name);
    } else if (TkvGE* graph = ReadGraph(name)) {
        result = TOpenResult::Done;
        // During a project load, ReadProject picks the current graph once at the end.
        if (!InState(asProjectLoading)) SetCurrentGraph(graph);
    }
    // A graph added from a dialog changes the project's list, so the project counts as modified.
    if (fromDialog && !project) Include(asProjectModified);
    FileOpened(ResolvePath(name));
    return result;
}

TOpenResult TDocuments::ReadProject(const QString& name) {
    // A project read inside another project read is refused.
    if (name.isEmpty() || InState(asProjectLoading)) return TOpenResult::Failed;
    Include(asProjectLoading);
    // The guard clears asProjectLoading on early returns. The normal path clears it itself before
    // the final ProjectChanged, and setting loading to false stops the guard from doing it again.
    bool loading = true;
    const auto done = qScopeGuard([&] {
        if (loading) Exclude(asProjectLoading);
    });
    const int line = StepLine(TAppMsg::Msg_FileLoading, TAppMsg::Term_Project, name);
    if (!QFileInfo(name).isFile()) {
        Report(etError, TAppMsg::Msg_FileNotFound, name);
        host_.EndStep(line, TStepOutcome::Errors);
        return TOpenResult::NotFound;
    }
    // The file is read before the open project is closed, so that a project that cannot be read
    // leaves the one open as it was.
    TProjectFile file;
    try {
        TXmlDocument document;
        file = ReadProjectFile(document, name);
    } catch (const std::exception& error) {
        host_.Message(etError, ErrorText(error));
        host_.EndStep(line, TStepOutcome::Errors);
        return TOpenResult::Failed;
    }
    // Reading the project file that is already open skips the close. Cancelled means the open
    // project was kept.
    if (name != projectFileName_ && !CloseProjectAsking()) {
        host_.EndStep(line, TStepOutcome::Warnings);
        return TOpenResult::Cancelled;
    }
    projectFileName_ = name;
    Exclude(asProjectUnnamed | asProjectModified);
    // The project's folder becomes the current one before its graphs are looked for.
    host_.ProjectChanged();

    TStepOutcome outcome = TStepOutcome::OK;
    KeepReads(file.GraphURLs);
    // The kept reads serve only this project's graph list and are dropped however the loop ends.
    const auto forget = qScopeGuard([this] { keptReads_.clear(); });
    for (const QString& url : file.GraphURLs) {
        // When the host is ending the loop stops; the graphs read so far stay open and the step
        // ends with warnings.
        if (host_.Ending()) {
            outcome = TStepOutcome::Warnings;
            break;
        }
        if (Open(url) != TOpenResult::Done) outcome = TStepOutcome::Warnings;
    }
    // The window's lists follow once, not once for every graph.
    host_.GraphListChanged();
    AppendReopenEntries(file.ReopenURLs);
    TOpenResult result = TOpenResult::Done;
    if (file.CurrentGraph) {
        const int index = *file.CurrentGraph;
        // An index out of range falls back to the first graph: index 5 with 3 graphs gives 0.
        if (Count() > 0) SetCurrentGraph(order_[static_cast<size_t>(index >= 0 && index < Count() ? index : 0)]);
    } else {
        // A file without a current graph still leaves its graphs open, but the result is Failed.
        result = TOpenResult::Failed;
    }
    host_.PointDialogsAt(name);
    host_.EndStep(line, outcome);
    FileOpened(name);
    loading = false;
    Exclude(asProjectLoading);
    // Sent again once the loading flag is off, so the host sees the finished state.
    host_.ProjectChanged();
    return result;
}

void TDocuments::AppendReopenEntries(const QStringList& entries) {
    if (entries.isEmpty()) return;
    // The open graphs' files are resolved once, not once for every entry.
    QSet<QString> openGraphs;
    // When no graph is open the set stays empty, and the predicate below skips resolving every
    // entry.
    for (const TkvGE* graph : order_) openGraphs.insert(LowerPath(GraphPath(*graph)));
    reopen_.Merge(entries,
                  [&](const QString& path) { return !openGraphs.isEmpty() && openGraphs.contains(LowerPath(ResolvePath(path))); });
    host_.ReopenListChanged();
}

TkvGE* TDocuments::ReadGraph(const QString& name) {
    bool exists = false;
    const QString path = ResolvePath(name, &exists);
    const int line = StepLine(TAppMsg::Msg_FileLoading, TAppMsg::Term_Graph, path);
    // A missing file is only a warning, so a project with a lost graph still opens the rest.
    if (!exists) {
        Report(etWarning, TAppMsg::Msg_FileNotFound, path);
        host_.EndStep(line, TStepOutcome::Warnings);
        return nullptr;
    }
    auto graph = MakeGraph();
    // A DOT or GraphML file is imported: the graph is a new one beside it, which saving never
    // writes over the file.
    const bool imported = InterchangeFormatOf(path).has_value();
    // Importing "/p/net.dot" gives the URL of "/p/net.vgr", relative to the project folder, so a
    // later save writes beside the source and not over it.
    graph->SetMyURL(MakeProjectRelative(ProjectFolder(), imported ? WithoutExtension(path) + QStringLiteral(".vgr") : path));
    bool warned = false;
    if (!LoadInto(path, *graph, warned)) {
        host_.EndStep(line, TStepOutcome::Errors);
        return nullptr;
    }
    // An imported graph starts unsaved and unnamed; a graph read from its own file starts saved
    // and named.
    ChangeState(*graph, !imported, imported);
    TkvGE* added = graph.get();
    AddGraph(std::move(graph));
    host_.EndStep(line, warned ? TStepOutcome::Warnings : TStepOutcome::OK);
    if (!InState(asProjectLoading)) host_.PointDialogsAt(path);
    return added;
}

void TDocuments::KeepReads(const QStringList& entries) {
    // Counts how often each resolved path appears; only paths listed more than once get a kept
    // read. A list naming a.vgr three times keeps one entry with Uses 3.
    std::map<QString, int> named;
    for (const QString& entry : entries) ++named[ResolvePath(entry)];
    for (const auto& [path, times] : named)
        if (times > 1) keptReads_[path].Uses = times;
}

int TDocuments::LoadGraph(const QString& path, TkvGE& graph, bool& warned) {
    const TGraphFileTexts texts{Msg(TAppMsg::Msg_ObjectAdditionError), Msg(TAppMsg::Msg_ObjectNotFound)};
    const auto warn = [&](const QString& text) {
        host_.Message(etWarning, text);
        warned = true;
    };
    // A path without a kept read is read straight from its file. A kept one is parsed on first use
    // and fills each later graph from the same read. The guard counts each use down, even when
    // Fill throws, and drops the entry after the last use.
    const auto kept = keptReads_.find(path);
    if (kept == keptReads_.end()) return LoadGraphFile(path, graph, warn, texts);
    TKeptRead& read = kept->second;
    const auto used = qScopeGuard([&] {
        if (--read.Uses <= 0) keptReads_.erase(kept);
    });
    if (!read.File) read.File = std::make_unique<TGraphFileRead>(path);
    return read.File->Fill(graph, warn, texts);
}

bool TDocuments::LoadInto(const QString& path, TkvGE& graph, bool& warned) {
    // A DOT or GraphML path goes only to the interchange importer. Any other file goes to the
    // graph file reader, and to the older text import only when that reader throws.
    if (InterchangeFormatOf(path)) {
        try {
            ImportInterchangeFile(path, graph);
            return true;
        } catch (const std::exception& error) {
            Report(etError, TAppMsg::Msg_FileStructureIsInvalid, path);
            host_.Message(etError, ErrorText(error));
            return false;
        }
    }
    try {
        // Any result other than gfrLoaded counts as failure.
        if (LoadGraph(path, graph, warned) == gfrLoaded) return true;
        // Well-formed XML of another program: nothing to import either.
        Report(etError, TAppMsg::Msg_FileStructureIsInvalid, path);
        return false;
    } catch (const std::exception& error) {
        Report(etError, TAppMsg::Msg_FileStructureIsInvalid, path);
        host_.Message(etError, ErrorText(error));
    }
    if (!ImportGraph) return false;
    host_.Message(etInfo, Msg(TAppMsg::Msg_TryingToImportQuendix1_5File));
    try {
        ImportGraph(path, graph);
        return true;
    } catch (const std::exception& error) {
        Report(etError, TAppMsg::Msg_FileIsNotQuendix1_5File, path);
        host_.Message(etError, ErrorText(error));
        return false;
    }
}

// ---- closing

void TDocuments::StopELP(TkvGE& graph) {
    // Only asks the graph to finish; its running flag stays until the graph itself clears it.
    graph.SetTryFinish(true);
    Exclude(asELPRunning);
}

void TDocuments::ResetELP(TkvGE& graph) {
    // The engine is reset when there is one, and the graph is marked stopped either way.
    if (lsi_ && lsi_->Engine()) Guarded([this] { lsi_->Engine()->Reset(); });
    graph.SetRunning(false);
    Exclude(asELPRunning);
}

void TDocuments::FinishELP(TkvGE& graph) {
    // Asks the program to stop, then keeps processing events for up to kELPWaitMs so it can
    // finish; a program still running after that has its engine reset.
    if (!graph.Running()) return;
    StopELP(graph);
    const qint64 start = host_.Now();
    while (graph.Running() && host_.Now() - start < kELPWaitMs) host_.ProcessEvents();
    if (graph.Running()) ResetELP(graph);
}

int TDocuments::CloseGraph(TkvGE* graph) {
    // Returns the former index so the caller can pick a neighbour. The host and the server hear of
    // the removal before the graph is destroyed, which happens last.
    FinishELP(*graph);
    const int line =
        host_.Message(etProcess, Format(Msg(TAppMsg::Msg_Closing), {Msg(TAppMsg::Term_Graph), graph->MyURL()}));
    const int index = IndexOf(graph);
    // current_ is cleared without SetCurrentGraph, so no other graph is shown here; the caller
    // picks the next one.
    if (current_ == graph) {
        host_.CurrentGraphLeaving(*graph);
        current_ = nullptr;
    }
    Guarded([&] { host_.GraphRemoved(*graph); });
    order_.erase(order_.begin() + index);
    if (lsi_) Guarded([&] { lsi_->GraphClosed(graph); });
    // keepRecovery_ leaves the recovery copy in place.
    if (recovery_ && !keepRecovery_) recovery_->Remove(*graph);
    // This destroys the graph; only its former index is used after this.
    owned_.erase(std::find_if(owned_.begin(), owned_.end(), [&](const auto& owned) { return owned.get() == graph; }));
    host_.EndStep(line, TStepOutcome::OK);
    return index;
}

TkvGE* TDocuments::NeighbourOf(int formerIndex) const {
    // The graph before the closed one takes its place, or the new first one if the closed graph
    // was first. Closing index 0 of [a,b,c] picks b, and closing index 2 also picks b.
    if (order_.empty()) return nullptr;
    return order_[static_cast<size_t>(formerIndex > 0 ? formerIndex - 1 : 0)];
}

bool TDocuments::CloseCurrentGraph() {
    if (!current_) return true;
    // A close that is already pending does not ask about saving again.
    if (!closePending_) {
        const QString question = SaveQuestion({current_}, false);
        if (!question.isEmpty()) {
            const TSaveAnswer answer = host_.AskSave(question);
            // Cancel, or a save that fails, keeps the graph open.
            if (answer == TSaveAnswer::Cancel || (answer == TSaveAnswer::Save && !SaveGraph(current_))) return false;
        }
    }
    if (current_->Running()) {
        StopELP(*current_);
        // A running graph gets kCloseGraceMs to stop. The first call starts the clock and speeds
        // up the host timer, and each call before the deadline returns false with closePending_
        // set. After the deadline the close goes on even if the graph still runs.
        if (closeWaitStart_ < 0) {
            closeWaitStart_ = host_.Now();
            host_.SetTimerInterval(kTimerWhileClosingMs);
        }
        if (host_.Now() - closeWaitStart_ < kCloseGraceMs) {
            closePending_ = true;
            return false;
        }
    }
    closePending_ = false;
    // Once the close goes ahead, the timer returns to its normal interval.
    if (closeWaitStart_ >= 0) {
        closeWaitStart_ = -1;
        host_.SetTimerInterval(kTimerMs);
    }
    TkvGE* graph = current_;
    // Path and unnamed state are read while the graph still exists, for the reopen list after it
    // is gone.
    const QString path = GraphPath(*graph);
    const bool unnamed = IsUnnamed(*graph);
    SetCurrentGraph(NeighbourOf(CloseGraph(graph)));
    if (HasProject()) Include(asProjectModified);
    FileClosed(path, unnamed);
    return true;
}

void TDocuments::RetryPendingClose() {
    if (closePending_) CloseCurrentGraph();
}

void TDocuments::CloseProject() {
    // Without a project only the graphs close, and nothing goes to the reopen list.
    if (!HasProject()) {
        SetCurrentGraph(nullptr);
        while (!order_.empty()) CloseGraph(order_.front());
        return;
    }
    Include(asProjectClosing);
    const auto done = qScopeGuard([this] { Exclude(asProjectClosing); });
    const QString name = projectFileName_;
    // An unnamed project has no file to offer for reopening.
    const bool unnamed = InState(asProjectUnnamed);
    projectFileName_.clear();
    SetCurrentGraph(nullptr);
    while (!order_.empty()) CloseGraph(order_.front());
    Exclude(asProjectUnnamed | asProjectModified);
    host_.ProjectChanged();
    FileClosed(name, unnamed);
}

bool TDocuments::CloseProjectAsking() {
    // Cancel, or a failed save, leaves the project and its graphs open.
    if (!QuerySaveChanges()) return false;
    CloseProject();
    return true;
}

// ---- texts

QString TDocuments::Caption() const {
    QString caption = QStringLiteral("Velmora");
    // WithoutExtension keeps the folder: "/p/demo.vpr" with graph1 current gives "Velmora -
    // /p/demo.graph1", where TrayHint gives "Velmora - demo.graph1".
    if (HasProject()) caption += QStringLiteral(" - ") + WithoutExtension(projectFileName_);
    if (current_) caption += QLatin1Char('.') + GraphName(*current_);
    return caption;
}

QString TDocuments::TrayHint() const {
    QString hint = QStringLiteral("Velmora");
    if (HasProject()) hint += QStringLiteral(" - ") + QFileInfo(projectFileName_).completeBaseName();
    if (current_) hint += QLatin1Char('.') + GraphName(*current_);
    return hint;
}

// ---- the question asked before changes are lost

QString TDocuments::SaveQuestion(const std::vector<TkvGE*>& graphs, bool project) const {
    // With project set and a project open, a modified project or any modified graph makes the
    // question about the whole project. Otherwise it names the modified graphs, such as "graph1,
    // graph2" with the plural term, and an empty result means there is nothing to save.
    QStringList names;
    for (const TkvGE* graph : graphs)
        if (IsModified(*graph)) names << GraphName(*graph);
    if (project && HasProject() && (InState(asProjectModified) || !names.isEmpty()))
        return Format(Msg(TAppMsg::Msg_FileSaveQuestion),
                      {Msg(TAppMsg::Term_Project), QFileInfo(projectFileName_).completeBaseName()});
    if (names.isEmpty()) return {};
    const TAppMsg term = names.size() == 1 ? TAppMsg::Term_Graph : TAppMsg::Term_Graphs;
    return Format(Msg(TAppMsg::Msg_FileSaveQuestion), {Msg(term), names.join(QStringLiteral(", "))});
}

bool TDocuments::QuerySaveChanges() {
    // True lets the caller go on: nothing was modified, the answer was DontSave, or every save
    // succeeded.
    const QString question = SaveQuestion(order_, true);
    if (question.isEmpty()) return true;
    switch (host_.AskSave(question)) {
        case TSaveAnswer::Save:
            return SaveAll();
        case TSaveAnswer::DontSave:
            return true;
        case TSaveAnswer::Cancel:
            break;
    }
    return false;
}

// ---- saving

bool TDocuments::SavingStep(const QString& path, const std::function<void()>& write) {
    // Wraps one write in a progress line; an exception ends the line with errors and is reported,
    // not passed on.
    const int line = StepLine(TAppMsg::Msg_FileSaving, TAppMsg::Term_Graph, path);
    try {
        write();
    } catch (const std::exception& error) {
        host_.EndStep(line, TStepOutcome::Errors);
        host_.Message(etError, ErrorText(error));
        return false;
    }
    host_.EndStep(line, TStepOutcome::OK);
    return true;
}

bool TDocuments::WriteGraph(TkvGE& graph, const QString& path) {
    if (!SavingStep(path, [&] { SaveGraphFile(path, graph); })) return false;
    // A written graph counts as saved and named, and its recovery copy is no longer needed.
    ChangeState(graph, true, false);
    if (recovery_) recovery_->Remove(graph);
    return true;
}

bool TDocuments::ExportGraph(TkvGE& graph, const QString& path) {
    return SavingStep(path, [&] { ExportInterchangeFile(path, graph); });
}

bool TDocuments::SaveGraph(TkvGE* graph) {
    if (!graph) return false;
    // A never-saved graph has no file yet, so it goes through Save As.
    if (IsUnnamed(*graph)) return SaveGraphAs(graph);
    return WriteGraph(*graph, GraphPath(*graph));
}

bool TDocuments::SaveGraphAs(TkvGE* graph, const QString& fileName) {
    if (!graph) return false;
    // An empty name lets the host propose the graph's current path; choosing nothing cancels.
    const QString file = fileName.isEmpty() ? host_.ChooseSaveFile(false, GraphPath(*graph)) : fileName;
    if (file.isEmpty()) return false;
    // DOT and GraphML hold less than a graph file: the graph is exported and stays what it was.
    if (InterchangeFormatOf(file)) return ExportGraph(*graph, file);
    if (!WriteGraph(*graph, file)) return false;
    // The URL is set relative to the project folder, and only after the write has succeeded.
    graph->SetMyURL(MakeProjectRelative(ProjectFolder(), file));
    if (HasProject()) Include(asProjectModified);
    host_.GraphListChanged();
    return true;
}

bool TDocuments::SaveProject() {
    // An absent or unnamed project goes through Save As.
    if (!HasProject() || InState(asProjectUnnamed)) return SaveProjectAs();
    if (!WriteProject(projectFileName_)) return false;
    Exclude(asProjectUnnamed | asProjectModified);
    return true;
}

bool TDocuments::SaveProjectAs(const QString& fileName) {
    QString file = fileName;
    if (file.isEmpty()) {
        // Proposes the current project name with .vpr, or project.vpr when no project is open.
        const QString proposed = HasProject() ? WithoutExtension(projectFileName_) : QStringLiteral("project");
        file = host_.ChooseSaveFile(true, ResolvePath(proposed + QStringLiteral(".vpr")));
    }
    if (file.isEmpty() || !WriteProject(file)) return false;
    // Graph URLs are relative to the project folder, so they are rebased from the old folder to
    // the new one and keep pointing at the same files.
    const QString oldFolder = ProjectFolder();
    projectFileName_ = file;
    RebaseGraphs(oldFolder, ProjectFolder());
    Exclude(asProjectUnnamed | asProjectModified);
    host_.ProjectChanged();
    host_.GraphListChanged();
    return true;
}

bool TDocuments::WriteProject(const QString& fileName) {
    // A project lists files: graphs never saved get theirs first.
    for (TkvGE* graph : std::vector<TkvGE*>(order_))
        if (IsUnnamed(*graph) && !SaveGraphAs(graph)) return false;
    TProjectFile project;
    const QString folder = FolderOf(fileName);
    // Paths are made relative to the folder of the file being written, which in Save As differs
    // from the current project folder.
    for (const TkvGE* graph : order_) project.GraphURLs << MakeProjectRelative(folder, GraphPath(*graph));
    project.ReopenURLs = reopen_.Entries();
    // With no current graph the index is stored as 0.
    project.CurrentGraph = std::max(IndexOf(current_), 0);
    const int line = StepLine(TAppMsg::Msg_FileSaving, TAppMsg::Term_Project, fileName);
    try {
        TXmlDocument document;
        WriteProjectFile(document, fileName, project);
    } catch (const std::exception& error) {
        host_.EndStep(line, TStepOutcome::Errors);
        host_.Message(etError, ErrorText(error));
        return false;
    }
    host_.EndStep(line, TStepOutcome::OK);
    return true;
}

void TDocuments::RebaseGraphs(const QString& oldFolder, const QString& newFolder) {
    // Each URL is resolved against the old folder into an absolute path, then made relative to the
    // new one.
    for (TkvGE* graph : order_)
        graph->SetMyURL(MakeProjectRelative(
            newFolder, QFileInfo(ResolveProjectPath(oldFolder, graph->MyURL(), false)).absoluteFilePath()));
}

bool TDocuments::SaveAll() {
    // Stops at the first graph that fails or is cancelled; the project is saved only after every
    // graph was.
    for (TkvGE* graph : std::vector<TkvGE*>(order_))
        if ((IsModified(*graph) || IsUnnamed(*graph)) && !SaveGraph(graph)) return false;
    return !HasProject() || SaveProject();
}

// ---- recovery

void TDocuments::WriteRecoveryCopies() {
    // Only modified graphs get a copy; a failing write is reported and the rest still go on.
    if (!recovery_) return;
    for (TkvGE* graph : order_)
        if (IsModified(*graph)) Guarded([&] { recovery_->Write(*graph, GraphPath(*graph), IsUnnamed(*graph)); });
}

TkvGE* TDocuments::RestoreGraph(const QString& copyFile, const QString& originalPath, bool unnamed) {
    // Reads a recovery copy into a new graph marked modified. An unnamed original keeps only its
    // file name, and a named one a path relative to the project folder. A copy that cannot be read
    // is not removed here.
    const int line = StepLine(TAppMsg::Msg_FileLoading, TAppMsg::Term_Graph, copyFile);
    auto graph = MakeGraph();
    bool warned = false;
    // A copy is a graph file of this program: nothing older to import.
    QString failure;
    try {
        if (LoadGraph(copyFile, *graph, warned) != gfrLoaded) failure = QStringLiteral("it is not a graph file");
    } catch (const std::exception& error) {
        failure = ErrorText(error);
    }
    if (!failure.isEmpty()) {
        host_.EndStep(line, TStepOutcome::Errors);
        host_.Message(etError, QStringLiteral("The recovery copy %1 of the graph %2 cannot be read, and is kept to be "
                                              "offered again at the next start: %3")
                                   .arg(copyFile, originalPath, failure));
        return nullptr;
    }
    graph->SetMyURL(unnamed ? QFileInfo(originalPath).fileName() : MakeProjectRelative(ProjectFolder(), originalPath));
    ChangeState(*graph, false, unnamed);
    TkvGE* added = graph.get();
    AddGraph(std::move(graph));
    SetCurrentGraph(added);
    if (HasProject()) Include(asProjectModified);
    host_.EndStep(line, warned ? TStepOutcome::Warnings : TStepOutcome::OK);
    return added;
}
