#pragma once

#include "graph/GraphvizLayout.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QProgressDialog;
class QWidget;
class TkvGE;
struct TArrangeRun;

// Runs an arrange of a graph: the layout works on a copy of the topology in a worker thread, a
// progress window with Cancel shows once it takes longer than a moment, and the result reaches
// the graph on the user-interface thread in one step (one undoable change). A cancelled run, or
// one whose graph was closed meanwhile, leaves the graph as it was.
class TGraphArrangeRunner : public QObject {
public:
    explicit TGraphArrangeRunner(QWidget* window);
    ~TGraphArrangeRunner() override;

    // Arranges the graph's selection (more than one node) or the whole graph. While a run is on,
    // the progress window keeps the user from starting another.
    void Start(TkvGE& graph, TLayoutEngine engine);
    bool Running() const { return run_ != nullptr; }
    // Cancels the run on: Graphviz ends its work in the background and the result is dropped.
    void Cancel();

    // How long a run goes before the progress window shows.
    int ProgressDelayMs = 500;
    // Told, on the user-interface thread, what made a layout fail.
    std::function<void(const QString& error)> OnError;
    // Told once an arrangement has been given to the graph.
    std::function<void(TkvGE& graph)> OnArranged;

private:
    void Finish(const std::shared_ptr<TArrangeRun>& run);

    QWidget* window_;
    QPointer<QProgressDialog> progress_;
    std::shared_ptr<TArrangeRun> run_;
};
