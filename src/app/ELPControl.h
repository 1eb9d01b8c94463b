#pragma once

#include "graph/GraphTypes.h"

#include <functional>

class TDocuments;
class TDocumentsHost;
class TStrings;
class TkvGE;

// The user's control over the executed logic programs of the graphs: running the current graph's
// run clause (or the run event of one selected object), asking it to stop, aborting it, and
// reconsulting the logic modules of the graph or of the application.
class TELPControl {
public:
    TELPControl(TDocuments& documents, TDocumentsHost& host) : documents_(documents), host_(host) {}

    // Run ELP: with no selection (or the graph alone) the graph's run clause, trimmed, runs in
    // exec mode unless the graph or any ELP runs already; one selected object gets its run event.
    // Returns once the run clause ended.
    void Run();
    // Stop ELP: the current graph's ELP is asked to stop.
    void Stop();
    // Reset ELP: the engine aborts whatever runs and the current graph's ELP counts as ended.
    void Reset();
    void ReconsultGraphELMs();
    void ReconsultAppELMs();
    // The graph's ELP entered the running state (it set its own _Running).
    void ELPStarted(TkvGE& graph);
    // The object inspector changed the properties of these objects.
    void ObjectsModified(const TGEItemList& objects);

    // The application's logic modules; none reconsults nothing.
    void SetAppELMs(const TStrings* elms) { appELMs_ = elms; }
    // Whether Run ELP's action shows as checked: an ELP of the current graph runs.
    std::function<void(bool)> OnRunChecked;
    // Stop ELP asked the graph's ELP to stop (what shows the graph may show its flags anew).
    std::function<void(TkvGE&)> OnStopped;

private:
    bool Running() const;
    void SetRunChecked(bool checked);

    TDocuments& documents_;
    TDocumentsHost& host_;
    const TStrings* appELMs_ = nullptr;
};
