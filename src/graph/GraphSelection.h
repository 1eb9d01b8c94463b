#pragma once

#include "graph/GraphTypes.h"

#include <QHash>

#include <functional>
#include <map>

class TComponent;
class TGEModel;
class TkvGECustomObj;

// The focused item and the selection of one graph, with the state bits that mirror them on
// the objects and on the ends of their links.
class TGESelection {
public:
    explicit TGESelection(const TGEModel& model) : model_(model) {}
    TGESelection(const TGESelection&) = delete;
    TGESelection& operator=(const TGESelection&) = delete;

    // A graph object or an embedded component; none when nothing has the focus.
    TComponent* Focused() const { return focused_; }
    // Objects, embedded components, or the graph itself, in the order they were selected.
    const TGEItemList& Items() const;
    bool Contains(const TComponent* item) const { return serials_.contains(item); }
    // Adds an item to the selection; a graph object also gets its selected bit.
    void Add(TComponent* item);
    void Remove(TComponent* item);
    // Takes an item that leaves the graph out of the focus and the selection; its state bits
    // stay as they are.
    void Forget(const TComponent* item);
    // Empties the selection and the focus, state bits untouched.
    void Clear();
    // Every item leaves the selection with its selected bit, in selection order.
    void DeselectAll();

    // State bits of an object with the side effects of focus and selection: gaining the focus
    // takes it from the previously focused object, losing it leaves no focused object (and a
    // link forgets its focused knee); a node's links are re-marked.
    void AddStateBits(TkvGECustomObj* object, quint8 bits);
    void RemoveStateBits(TkvGECustomObj* object, quint8 bits);
    void SetStateBits(TkvGECustomObj* object, quint8 bits);
    // Mirrors a node's focus and selection into the end marks of its links.
    void UpdateLinkMarks(const TkvGECustomObj* node);

    // Focus of an item that is no graph object (an embedded component, whose bits its graph
    // keeps): it takes the focus from the focused item, or gives it up.
    void FocusItem(TComponent* item);
    void UnfocusItem(const TComponent* item);
    // Told when such an item loses the focus to another item.
    std::function<void(TComponent*)> OnItemFocusLost;
    // Told when such an item joins or leaves the selection.
    std::function<void(TComponent*, bool selected)> OnItemSelection;
    // Told after the selection changed.
    std::function<void()> OnChanged;

private:
    void Drop(const TComponent* item);
    // Takes the focus from the focused item, whatever it is.
    void TakeFocus();
    void Changed() const;
    void ApplyStateBits(TkvGECustomObj* object, quint8 bits);

    const TGEModel& model_;
    TComponent* focused_ = nullptr;
    // Selection order by serial, so that an item leaves without shifting the others.
    std::map<quint64, TComponent*> order_;
    QHash<const TComponent*, quint64> serials_;
    quint64 nextSerial_ = 0;
    mutable TGEItemList items_;
    mutable bool itemsStale_ = false;
};
