// Keeping the engine's database in step with the graph that is current in the editor.

#include "logic/CustomLSI.h"

#include "graph/Graph.h"
#include "graph/GraphLMs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// The name comes from the graph's URL. When prologFolder_ is set, only the file name is kept and
// it is placed in that folder: a resolved /a/b/x with folder /tmp gives /tmp/x.
QString TkvCustomLSI::PrologFileOf(const TkvCustomGE* graph) const {
    const QString besideGraph = ResolvePath(PrologFileNameOf(graph->MyURL()));
    if (prologFolder_.isEmpty()) return besideGraph;
    return QDir(prologFolder_).filePath(QFileInfo(besideGraph).fileName());
}

// The order matters. The graph is written out first, then the database is emptied, then the file
// is consulted, so the facts left are this graph's.
void TkvCustomLSI::RefreshDatabase(TkvCustomGE* graph) {
    const QString prologFile = PrologFileOf(graph);
    ExportGraph(graph, prologFile);
    ClearDatabase();
    Consult(prologFile);
}

void TkvCustomLSI::GraphBecameCurrent(TkvCustomGE* graph, const TStrings& appELMs) {
    RefreshDatabase(graph);
    ReconsultELMs(appELMs);
    // The graph's own modules are reconsulted after the application's.
    if (graph->AELMs()) ReconsultELMs(*graph->AELMs());
}

void TkvCustomLSI::GraphELMsChanged(TkvCustomGE* graph) {
    RefreshDatabase(graph);
    if (graph->AELMs()) ReconsultELMs(*graph->AELMs());
}

void TkvCustomLSI::GraphClosed(const TkvCustomGE* graph) {
    const QString prologFile = PrologFileOf(graph);
    if (QFileInfo::exists(prologFile)) QFile::remove(prologFile);
}

// A name that does not resolve to a file is reported through OnFileNotFound, when one is set, and
// skipped; the rest still load.
void TkvCustomLSI::ReconsultELMs(const TStrings& files) {
    for (int i = 0; i < files.Count(); ++i) {
        const QString resolved = ResolvePath(files[i]);
        if (QFileInfo(resolved).isFile())
            Reconsult(resolved);
        else if (OnFileNotFound)
            OnFileNotFound(resolved);
    }
}
