/*
 * Carries the ELP commands to the documents and the logic server. Run, Stop and Reset act on the
 * current graph, and Run and Reset do nothing to the engine without one. Running reads the
 * asELPRunning bit of the host's state word, which ELPStarted sets. The checked look of Run ELP
 * goes out only through OnRunChecked.
 */
#include "app/ELPControl.h"

#include "app/Documents.h"
#include "graph/Graph.h"
#include "graph/GraphLMs.h"
#include "graph/GraphObject.h"
#include "logic/CustomLSI.h"

bool TELPControl::Running() const { return (host_.State() & asELPRunning) != 0; }

void TELPControl::SetRunChecked(bool checked) {
    if (OnRunChecked) OnRunChecked(checked);
}

void TELPControl::Run() {
    TkvGE* graph = documents_.CurrentGraph();
    TkvCustomLSI* lsi = documents_.LogicServer();
    if (!graph || !lsi) return;
    const TGEItemList& selected = graph->Selection().Items();
    // No selection, or the graph itself alone, runs the whole graph; a single object gets its run
    // event; two or more selected items do nothing.
    if (selected.empty() || (selected.size() == 1 && selected.front() == graph)) {
        if (graph->Running()) return;
        const QString clause = graph->ARunClause().trimmed();
        if (clause.isEmpty()) return;
        graph->SetTryFinish(false);
        // With another ELP running (the asELPRunning bit), no query starts, though the try-finish
        // flag was already cleared.
        if (!Running()) lsi->Query(clause, true);
    } else if (selected.size() == 1) {
        // A single selected item that is not a custom object gets nothing.
        if (const auto* object = dynamic_cast<const TkvGECustomObj*>(selected.front())) {
            lsi->SendRun(object->Id());
            if (graph->OnRepaint) graph->OnRepaint(graph);
        }
    }
}

void TELPControl::Stop() {
    TkvGE* graph = documents_.CurrentGraph();
    if (graph) documents_.StopELP(*graph);
    SetRunChecked(false);
    if (graph && OnStopped) OnStopped(*graph);
}

void TELPControl::Reset() {
    if (TkvGE* graph = documents_.CurrentGraph()) documents_.ResetELP(*graph);
    SetRunChecked(false);
}

void TELPControl::ReconsultGraphELMs() {
    TkvGE* graph = documents_.CurrentGraph();
    TkvCustomLSI* lsi = documents_.LogicServer();
    if (graph && lsi && graph->AELMs()) lsi->ReconsultELMs(*graph->AELMs());
}

void TELPControl::ReconsultAppELMs() {
    TkvCustomLSI* lsi = documents_.LogicServer();
    if (lsi && appELMs_) lsi->ReconsultELMs(*appELMs_);
}

void TELPControl::ELPStarted(TkvGE& graph) {
    host_.SetState(host_.State() | asELPRunning);
    // Only the current graph's ELP checks Run ELP; another graph's sets the state bit alone.
    if (&graph == documents_.CurrentGraph()) SetRunChecked(true);
}

void TELPControl::ObjectsModified(const TGEItemList& objects) {
    if (TkvCustomLSI* lsi = documents_.LogicServer()) lsi->ObjectsModified(objects);
}
