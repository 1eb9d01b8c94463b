#pragma once

#include <QString>

#include <functional>

class TComponent;

// Resolves component names that a reader meets and its root does not hold. Finders are asked
// from the most recently registered to the first.
class TkvComponentFinder {
public:
    // Answers the component of that name for the finder, or nullptr.
    using TResolver = std::function<TComponent*(const TkvComponentFinder& finder, const QString& name)>;

    explicit TkvComponentFinder(TResolver resolver) : resolver_(std::move(resolver)) {}

    TComponent* Find(const QString& name) const { return resolver_ ? resolver_(*this, name) : nullptr; }

    // The graph whose objects answer names while it is being loaded; nullptr outside a load.
    TComponent* CurrentGraph() const { return currentGraph_; }
    void SetCurrentGraph(TComponent* graph) { currentGraph_ = graph; }

private:
    TResolver resolver_;
    TComponent* currentGraph_ = nullptr;
};

// Appends a finder to the process-wide list (created with the first finder).
void RegisterFinder(TkvComponentFinder* finder);
// Removes a finder; the list goes with the last one.
void UnregisterFinder(TkvComponentFinder* finder);
int RegisteredFinderCount();

// The global find-by-name hook of the streaming system: the first component a registered
// finder answers, the most recent finder first; nullptr when none does.
TComponent* FindGlobalComponent(const QString& name);

// Resolves a reference as a reader writes it, "Name" or "Owner.Name.Sub": the first part among
// `root`'s components (or `root` itself), then through the finders; the rest among the found
// component's own. Answers nullptr when any part names nothing.
TComponent* FindComponentPath(TComponent* root, const QString& name);

// Looks a name up among the objects of a graph; answers nullptr when `graph` is not a graph.
// Graphs live above the kernel, so their layer supplies this.
using TGraphObjectLookup = std::function<TComponent*(TComponent* graph, const QString& name)>;

// Creates and registers the main finder, which answers names from its CurrentGraph.
void StartMainFinder(TGraphObjectLookup lookup);
// Unregisters and frees the main finder; nothing when it is not running.
void StopMainFinder();
// The running main finder, or nullptr.
TkvComponentFinder* MainFinder();
