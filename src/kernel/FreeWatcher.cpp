/*
 * Gives each watched component its own TLink, kept in a map by component. A free reaches the
 * watcher through TLink::Freed, which drops the map entry and then calls back.
 */
#include "kernel/FreeWatcher.h"

#include "kernel/FreeLink.h"

class TFreeWatcher::TLink final : public TFreeLink {
public:
    TLink(TFreeWatcher& watcher, TComponent* component) : watcher_(watcher) { Watch(component); }

private:
    void Freed(TComponent* component) override { watcher_.Freed(component); }

    TFreeWatcher& watcher_;
};

TFreeWatcher::TFreeWatcher(TCallback onFreed) : onFreed_(std::move(onFreed)) {}

TFreeWatcher::~TFreeWatcher() = default;

void TFreeWatcher::Watch(TComponent* component) {
    if (!component || links_.contains(component)) return;
    links_.emplace(component, std::make_unique<TLink>(*this, component));
}

// Erasing destroys the TLink, whose destructor unlinks it from the component; a component that is
// not watched is ignored.
void TFreeWatcher::Unwatch(TComponent* component) { links_.erase(component); }

void TFreeWatcher::Freed(TComponent* component) {
    links_.erase(component);  // frees the link that called: only locals and members from here on
    if (onFreed_) onFreed_(component);
}
