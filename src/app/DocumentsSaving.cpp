// Saving graphs and projects, the question asked before changes are lost, and recovery copies.

#include "app/Documents.h"

#include "app/RecoveryStore.h"
#include "app/ReopenList.h"
#include "app/StepOutcome.h"
#include "graph/Graph.h"
#include "graph/GraphFile.h"
#include "graph/InterchangeFiles.h"
#include "graph/ProjectFile.h"
#include "kernel/Format.h"
#include "kernel/StoredPaths.h"
#include "kernel/XmlDocument.h"

#include <QFileInfo>

#include <algorithm>

// Only modified graphs are named. When the project is asked about and either it or any listed
// graph changed, the question names the project alone instead of the graphs. Without the project
// the term follows the count: graphs "a" and "b" modified give Term_Graphs with "a, b", one gives
// Term_Graph.
QString TDocuments::SaveQuestion(const std::vector<TkvGE*>& graphs, bool project) const {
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

// An empty question means nothing changed, so no dialog shows. Save goes through SaveAll, so a
// cancelled file dialog or a failed write there also answers false.
bool TDocuments::QuerySaveChanges() {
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

bool TDocuments::WriteGraph(TkvGE& graph, const QString& path) {
    // The saving line is opened before the write so the outcome ends it either way; on failure the
    // graph keeps its modified bit and its recovery copy.
    const int line = StepLine(TAppMsg::Msg_FileSaving, TAppMsg::Term_Graph, path);
    try {
        SaveGraphFile(path, graph);
    } catch (const std::exception& error) {
        host_.EndStep(line, TStepOutcome::Errors);
        host_.Message(etError, ErrorText(error));
        return false;
    }
    // Only after a successful write does the graph become saved and named, and its recovery copy
    // is dropped because the file now holds its content.
    ChangeState(graph, true, false);
    if (recovery_) recovery_->Remove(graph);
    host_.EndStep(line, TStepOutcome::OK);
    return true;
}

// Ends its line the same way WriteGraph does, but leaves the graph's state bits and recovery copy
// alone, since the exported file does not replace the graph file.
bool TDocuments::ExportGraph(TkvGE& graph, const QString& path) {
    const int line = StepLine(TAppMsg::Msg_FileSaving, TAppMsg::Term_Graph, path);
    try {
        ExportInterchangeFile(path, graph);
    } catch (const std::exception& error) {
        host_.EndStep(line, TStepOutcome::Errors);
        host_.Message(etError, ErrorText(error));
        return false;
    }
    host_.EndStep(line, TStepOutcome::OK);
    return true;
}

bool TDocuments::SaveGraph(TkvGE* graph) {
    if (!graph) return false;
    // An unnamed graph has no file to write yet, so this turns into Save As, which asks for a
    // name.
    if (IsUnnamed(*graph)) return SaveGraphAs(graph);
    return WriteGraph(*graph, GraphPath(*graph));
}

bool TDocuments::SaveGraphAs(TkvGE* graph, const QString& fileName) {
    if (!graph) return false;
    // The dialog proposes the graph's present path; a cancelled dialog answers empty and ends here
    // with false.
    const QString file = fileName.isEmpty() ? host_.ChooseSaveFile(false, GraphPath(*graph)) : fileName;
    if (file.isEmpty()) return false;
    // DOT and GraphML hold less than a graph file: the graph is exported and stays what it was.
    if (InterchangeFormatOf(file)) return ExportGraph(*graph, file);
    if (!WriteGraph(*graph, file)) return false;
    // The new file name is stored through MakeProjectRelative against the project folder; the
    // project now lists another file, so it counts as modified.
    graph->SetMyURL(MakeProjectRelative(ProjectFolder(), file));
    if (HasProject()) Include(asProjectModified);
    host_.GraphListChanged();
    return true;
}

bool TDocuments::SaveProject() {
    // Without a project, or with an unnamed one, there is no file name to write, so Save As asks
    // for one.
    if (!HasProject() || InState(asProjectUnnamed)) return SaveProjectAs();
    if (!WriteProject(projectFileName_)) return false;
    Exclude(asProjectUnnamed | asProjectModified);
    return true;
}

bool TDocuments::SaveProjectAs(const QString& fileName) {
    QString file = fileName;
    if (file.isEmpty()) {
        // The proposal is the present project name without extension, or "project" without a
        // project, with ".vpr" appended and resolved against the project folder.
        const QString proposed = HasProject() ? WithoutExtension(projectFileName_) : QStringLiteral("project");
        file = host_.ChooseSaveFile(true, ResolvePath(proposed + QStringLiteral(".vpr")));
    }
    // The file is written before projectFileName_ changes, so a cancelled or failed write leaves
    // the project under its old name.
    if (file.isEmpty() || !WriteProject(file)) return false;
    // The old folder must be read before projectFileName_ changes; RebaseGraphs needs both
    // folders.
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
    // Paths are made relative to the folder of the target file, not the present project folder, so
    // Save As writes paths that hold from the new place.
    for (const TkvGE* graph : order_) project.GraphURLs << MakeProjectRelative(folder, GraphPath(*graph));
    project.ReopenURLs = reopen_.Entries();
    // A negative index is stored as 0.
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

// Each stored path is resolved to an absolute file from the old folder, then made relative to the
// new one, so every graph still names the same file.
void TDocuments::RebaseGraphs(const QString& oldFolder, const QString& newFolder) {
    for (TkvGE* graph : order_)
        graph->SetMyURL(MakeProjectRelative(
            newFolder, QFileInfo(ResolveProjectPath(oldFolder, graph->MyURL(), false)).absoluteFilePath()));
}

bool TDocuments::SaveAll() {
    // Unnamed graphs are saved even when unmodified; the first cancelled or failed save stops the
    // rest, and the project is then left unsaved.
    for (TkvGE* graph : std::vector<TkvGE*>(order_))
        if ((IsModified(*graph) || IsUnnamed(*graph)) && !SaveGraph(graph)) return false;
    return !HasProject() || SaveProject();
}

// ---- recovery

void TDocuments::WriteRecoveryCopies() {
    // Each copy is written through Guarded, so a failing copy becomes an error message and the
    // loop goes on with the next graph.
    if (!recovery_) return;
    for (TkvGE* graph : order_)
        if (IsModified(*graph)) Guarded([&] { recovery_->Write(*graph, GraphPath(*graph), IsUnnamed(*graph)); });
}

TkvGE* TDocuments::RestoreGraph(const QString& copyFile, const QString& originalPath, bool unnamed) {
    const int line = StepLine(TAppMsg::Msg_FileLoading, TAppMsg::Term_Graph, copyFile);
    auto graph = MakeGraph();
    bool warned = false;
    // A copy is a graph file of this program: nothing older to import.
    QString failure;
    try {
        // A read that does not answer gfrLoaded and a thrown error both become the failure text;
        // the unique_ptr then discards the half-filled graph.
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
    // An unnamed graph keeps only the file name part of its original path; a named one gets its
    // original path relative to the project folder.
    graph->SetMyURL(unnamed ? QFileInfo(originalPath).fileName() : MakeProjectRelative(ProjectFolder(), originalPath));
    // Marked modified, not saved, so closing asks about it and the next WriteRecoveryCopies writes
    // it again.
    ChangeState(*graph, false, unnamed);
    // The raw pointer is taken before the move, since AddGraph takes ownership.
    TkvGE* added = graph.get();
    AddGraph(std::move(graph));
    SetCurrentGraph(added);
    if (HasProject()) Include(asProjectModified);
    host_.EndStep(line, warned ? TStepOutcome::Warnings : TStepOutcome::OK);
    return added;
}
