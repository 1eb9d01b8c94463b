#pragma once

#include "kernel/Component.h"
#include "kernel/ComponentRef.h"

#include <vector>

// The graph objects and components the last paste read from the clipboard; a copy empties it.
// A host gives one list to all its graphs, which then share it.
class TGEClipboardList {
public:
    void Clear() { items_.clear(); }
    void Assign(const std::vector<TComponent*>& items) { items_.assign(items.begin(), items.end()); }
    // The items still there, in the order they were read.
    std::vector<TComponent*> Items() const {
        std::vector<TComponent*> items;
        for (TComponent* item : items_)
            if (item) items.push_back(item);
        return items;
    }

private:
    std::vector<TComponentRef<TComponent>> items_;
};
