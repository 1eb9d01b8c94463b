#pragma once

#include <functional>
#include <memory>
#include <unordered_map>

class TComponent;

// Calls back when a component it watches is freed, for owners that must react to the free
// rather than only forget the component (TComponentRef does that). Watches any number of
// components; a freed one is no longer watched when the callback runs. The callback receives
// the component being freed, fit only to be compared or looked up.
class TFreeWatcher {
public:
    using TCallback = std::function<void(TComponent* component)>;

    explicit TFreeWatcher(TCallback onFreed);
    ~TFreeWatcher();
    TFreeWatcher(const TFreeWatcher&) = delete;
    TFreeWatcher& operator=(const TFreeWatcher&) = delete;

    // Watching a component twice watches it once; nullptr is ignored.
    void Watch(TComponent* component);
    void Unwatch(TComponent* component);
    bool Watches(const TComponent* component) const { return links_.contains(component); }
    int Count() const { return static_cast<int>(links_.size()); }

private:
    class TLink;
    void Freed(TComponent* component);

    TCallback onFreed_;
    std::unordered_map<const TComponent*, std::unique_ptr<TLink>> links_;
};
