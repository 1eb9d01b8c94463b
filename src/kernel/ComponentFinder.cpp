/*
 * Keeps a process-wide list of finders that resolve names a reader cannot find under its root,
 * plus one optional main finder that answers from the graph being loaded. The list exists only
 * while at least one finder is registered. Lookups walk it from newest to oldest, and dotted paths
 * are resolved one part at a time on top of it.
 */
#include "kernel/ComponentFinder.h"

#include "kernel/Component.h"
#include "kernel/TextCompare.h"

#include <QStringList>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

std::unique_ptr<std::vector<TkvComponentFinder*>>& Finders() {
    static std::unique_ptr<std::vector<TkvComponentFinder*>> finders;
    return finders;
}

std::unique_ptr<TkvComponentFinder>& MainFinderSlot() {
    static std::unique_ptr<TkvComponentFinder> finder;
    return finder;
}

}  // namespace

void RegisterFinder(TkvComponentFinder* finder) {
    auto& list = Finders();
    if (!list) list = std::make_unique<std::vector<TkvComponentFinder*>>();
    list->push_back(finder);
}

void UnregisterFinder(TkvComponentFinder* finder) {
    auto& list = Finders();
    if (!list) return;
    // Removes every occurrence, so a finder registered twice goes in one call.
    list->erase(std::remove(list->begin(), list->end(), finder), list->end());
    if (list->empty()) list.reset();
}

int RegisteredFinderCount() { return Finders() ? static_cast<int>(Finders()->size()) : 0; }

TComponent* FindGlobalComponent(const QString& name) {
    const auto& list = Finders();
    if (!list) return nullptr;
    // A copy, since a resolver may register or unregister finders.
    const std::vector<TkvComponentFinder*> finders = *list;
    for (auto it = finders.rbegin(); it != finders.rend(); ++it)
        if (TComponent* found = (*it)->Find(name)) return found;
    return nullptr;
}

TComponent* FindComponentPath(TComponent* root, const QString& name) {
    const QStringList parts = name.split(QLatin1Char('.'));
    TComponent* found = nullptr;
    if (root) {
        found = root->FindComponent(parts.first());
        // The root's own component wins over the root itself: with a root named "Form1" that also
        // owns a "Form1", the owned one is found.
        if (!found && AsciiSameText(root->Name(), parts.first())) found = root;
    }
    if (!found) found = FindGlobalComponent(parts.first());
    for (qsizetype i = 1; found && i < parts.size(); ++i) found = found->FindComponent(parts[i]);
    return found;
}

void StartMainFinder(TGraphObjectLookup lookup) {
    // Stopping first keeps a single main finder registered; a second call replaces the first
    // finder.
    StopMainFinder();
    MainFinderSlot() = std::make_unique<TkvComponentFinder>(
        [lookup = std::move(lookup)](const TkvComponentFinder& finder, const QString& name) -> TComponent* {
            return finder.CurrentGraph() && lookup ? lookup(finder.CurrentGraph(), name) : nullptr;
        });
    RegisterFinder(MainFinderSlot().get());
}

void StopMainFinder() {
    auto& finder = MainFinderSlot();
    if (!finder) return;
    UnregisterFinder(finder.get());
    finder.reset();
}

TkvComponentFinder* MainFinder() { return MainFinderSlot().get(); }
