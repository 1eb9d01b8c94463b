/*
 * Runs SolveLayout on a worker thread while the window shows a delayed, indeterminate progress
 * dialog, then applies the result on the user-interface thread. A TArrangeRun is shared by
 * shared_ptr between the worker and the finish slot, so it lives until both are done with it. run_
 * marks the current run; Finish ignores any other run, which is how Cancel drops a result.
 */
#include "app/GraphArrangeRunner.h"

#include "graph/Graph.h"
#include "graph/GraphArrange.h"
#include "kernel/ComponentRef.h"
#include "kernel/Exceptions.h"

#include <QProgressDialog>
#include <QThread>

#include <atomic>

// What one run shares between the threads: the worker writes the solution or the error, the
// user-interface thread reads them once the worker has finished.
struct TArrangeRun {
    TArrangeTopology topology;
    TLayoutSolution solution;
    QString error;
    std::atomic<bool> cancelled{false};
    // Finish skips the result when this reads null.
    TComponentRef<TkvGE> graph;
};

TGraphArrangeRunner::TGraphArrangeRunner(QWidget* window) : window_(window) {}

TGraphArrangeRunner::~TGraphArrangeRunner() { Cancel(); }

void TGraphArrangeRunner::Start(TkvGE& graph, TLayoutEngine engine) {
    // Only one run at a time; a Start during a run is ignored.
    if (run_) return;
    auto run = std::make_shared<TArrangeRun>();
    // The topology is taken here on the user-interface thread, so the worker never reads the graph
    // itself.
    run->topology = TakeArrangeTopology(graph, engine);
    run->graph = &graph;
    QThread* worker = QThread::create([run] {
        try {
            run->solution = SolveLayout(run->topology.problem);
        } catch (const std::exception& error) {
            run->error = ErrorText(error);
        }
    });
    // The worker deletes itself. Because the Finish connection has `this` as its context, Finish
    // runs on this object's thread.
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    connect(worker, &QThread::finished, this, [this, run] { Finish(run); });
    auto* progress = new QProgressDialog(QStringLiteral("Arranging the graph..."), QStringLiteral("Cancel"), 0, 0, window_);
    progress->setObjectName(QStringLiteral("Dlg_ArrangeProgress"));
    progress->setWindowTitle(QStringLiteral("Arrange"));
    progress->setWindowModality(Qt::WindowModal);
    // With 0 as both minimum and maximum the bar shows as busy; it appears only after the delay.
    progress->setMinimumDuration(ProgressDelayMs);
    progress->setAutoClose(false);
    connect(progress, &QProgressDialog::canceled, this, &TGraphArrangeRunner::Cancel);
    progress_ = progress;
    run_ = run;
    worker->start();
}

// The worker is not stopped. Dropping run_ makes its later Finish a no-op. The destructor calls
// this too.
void TGraphArrangeRunner::Cancel() {
    if (run_) run_->cancelled = true;
    run_.reset();
    if (progress_) progress_->deleteLater();
}

void TGraphArrangeRunner::Finish(const std::shared_ptr<TArrangeRun>& run) {
    if (run_ != run) return;
    run_.reset();
    if (progress_) progress_->deleteLater();
    TkvGE* graph = run->graph;
    if (run->cancelled || !graph) return;
    if (!run->error.isEmpty()) {
        if (OnError) OnError(run->error);
        return;
    }
    ApplyArrangement(*graph, PlaceArrangement(run->topology, run->solution));
    if (OnArranged) OnArranged(*graph);
}
