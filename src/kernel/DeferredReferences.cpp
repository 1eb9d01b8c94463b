/*
 * Collects object references that a read cannot resolve yet and sets them later by name through
 * FindComponentPath. Each instance pushes itself onto a per-thread chain when built and pops
 * itself when destroyed, so Active answers the innermost one; instances must therefore die in
 * reverse order of creation. A free watcher clears the holder of every entry whose holder is
 * freed, and Resolve skips those entries.
 */
#include "kernel/DeferredReferences.h"

#include "kernel/Component.h"
#include "kernel/ComponentFinder.h"
#include "kernel/Filer.h"
#include "kernel/PropInfo.h"
#include "kernel/TextEscape.h"

namespace {

thread_local TDeferredReferences* activeDeferral = nullptr;

}  // namespace

TDeferredReferences::TDeferredReferences()
    : holders_([this](TComponent* holder) {
          for (TEntry& entry : entries_)
              if (entry.holder == holder) entry.holder = nullptr;
      }),
      outer_(activeDeferral) {
    activeDeferral = this;
}

TDeferredReferences::~TDeferredReferences() { activeDeferral = outer_; }

TDeferredReferences* TDeferredReferences::Active() { return activeDeferral; }

void TDeferredReferences::Defer(TComponent* holder, TPersistent* instance, const TPropInfo* prop, const QString& name,
                                const QString& path) {
    holders_.Watch(holder);
    entries_.push_back({holder, instance, prop, name, path});
}

void TDeferredReferences::Resolve() {
    // By index: setting a reference may free a holder, which clears its entries' holders.
    for (size_t i = 0; i < entries_.size(); ++i) {
        // Works on a copy, so no reference into entries_ is held while SetObjectProp runs.
        const TEntry entry = entries_[i];
        if (!entry.holder) continue;
        TComponent* target = FindComponentPath(nullptr, entry.name);
        if (!target)
            throw EReadError(QStringLiteral("Error reading %1: Component %2 not found")
                                 .arg(EscapeControls(entry.path), EscapeControls(entry.name)));
        SetObjectProp(entry.instance, entry.prop, target);
    }
    // Cleared only after every entry is set; if a name is not found, the throw leaves all entries
    // in place.
    entries_.clear();
}
