/*
 * Keeps one graph's selection as a map from serial to item plus a hash from item to serial, so an
 * item can leave without shifting the others. Items flattens that map into a list only when the
 * list is stale. Graph objects carry their selection and focus as state bits, and every bit change
 * goes through ApplyStateBits, which keeps focused_ in step and re-marks a node's links. Other
 * components hear of these changes through OnItemSelection and OnItemFocusLost. Each call that
 * changes the membership ends in Changed, which calls OnChanged.
 */
#include "graph/GraphSelection.h"

#include "graph/GraphLink.h"
#include "graph/GraphModel.h"
#include "graph/GraphNode.h"

namespace {

// Writes the bits straight through SetStateFlags and not through ApplyStateBits, so marking a
// link's ends never moves the focus. For example, flags 0x09 with flag 0x08 turned off give 0x01.
void SetFlag(TkvGECustomObj* object, quint8 flag, bool on) {
    const quint8 flags = object->StateFlags();
    object->SetStateFlags(on ? (flags | flag) : (flags & ~flag));
}

}  // namespace

// order_ is sorted by serial, so the rebuilt list is in selection order. Any call that changes
// order_ sets itemsStale_.
const TGEItemList& TGESelection::Items() const {
    if (itemsStale_) {
        items_.clear();
        items_.reserve(order_.size());
        for (const auto& [serial, item] : order_) items_.push_back(item);
        itemsStale_ = false;
    }
    return items_;
}

void TGESelection::Add(TComponent* item) {
    if (!item || Contains(item)) return;
    // Serials only grow and are never reused, so a newly added item always sorts last.
    serials_.insert(item, nextSerial_);
    order_.emplace(nextSerial_++, item);
    itemsStale_ = true;
    if (auto* object = dynamic_cast<TkvGECustomObj*>(item))
        AddStateBits(object, geosSelected);
    else if (OnItemSelection)
        OnItemSelection(item, true);
    Changed();
}

void TGESelection::Remove(TComponent* item) {
    if (!Contains(item)) return;
    // The item leaves the containers before its bit is cleared or the callback runs, so both
    // already see it as unselected.
    Drop(item);
    if (auto* object = dynamic_cast<TkvGECustomObj*>(item))
        RemoveStateBits(object, geosSelected);
    else if (OnItemSelection)
        OnItemSelection(item, false);
    Changed();
}

void TGESelection::Forget(const TComponent* item) {
    // The focus is dropped even when the item is not selected, and no bits or callbacks are
    // touched.
    if (focused_ == item) focused_ = nullptr;
    if (!serials_.contains(item)) return;
    Drop(item);
    Changed();
}

void TGESelection::Clear() {
    focused_ = nullptr;
    order_.clear();
    serials_.clear();
    itemsStale_ = true;
    Changed();
}

void TGESelection::DeselectAll() {
    // A copy: deselecting changes the list.
    const TGEItemList selected = Items();
    for (TComponent* item : selected) Remove(item);
}

void TGESelection::Changed() const {
    if (OnChanged) OnChanged();
}

void TGESelection::TakeFocus() {
    TComponent* previous = focused_;
    if (!previous) return;
    // focused_ is cleared first, so the item has already lost the focus when RemoveStateBits or
    // the callback runs. ApplyStateBits then finds focused_ no longer pointing at the object and
    // leaves it alone.
    focused_ = nullptr;
    if (auto* object = dynamic_cast<TkvGECustomObj*>(previous))
        RemoveStateBits(object, geosFocused);
    else if (OnItemFocusLost)
        OnItemFocusLost(previous);
}

void TGESelection::FocusItem(TComponent* item) {
    // No state bits are set on the item; only focused_ records its focus.
    if (focused_ == item) return;
    TakeFocus();
    focused_ = item;
}

void TGESelection::UnfocusItem(const TComponent* item) {
    if (focused_ == item) focused_ = nullptr;
}

void TGESelection::Drop(const TComponent* item) {
    const auto serial = serials_.constFind(item);
    if (serial == serials_.cend()) return;
    order_.erase(serial.value());
    serials_.erase(serial);
    itemsStale_ = true;
}

void TGESelection::AddStateBits(TkvGECustomObj* object, quint8 bits) {
    ApplyStateBits(object, object->StateFlags() | bits);
}

void TGESelection::RemoveStateBits(TkvGECustomObj* object, quint8 bits) {
    ApplyStateBits(object, object->StateFlags() & ~bits);
}

void TGESelection::SetStateBits(TkvGECustomObj* object, quint8 bits) { ApplyStateBits(object, bits); }

void TGESelection::ApplyStateBits(TkvGECustomObj* object, quint8 bits) {
    const quint8 old = object->StateFlags();
    object->SetStateFlags(bits);
    const bool hadFocus = (old & geosFocused) != 0;
    const bool hasFocus = (bits & geosFocused) != 0;
    // Gaining the focus takes it from any other holder through TakeFocus, which clears that
    // holder's geosFocused bit.
    if (hasFocus && !hadFocus) {
        if (focused_ != object) TakeFocus();
        focused_ = object;
    } else if (hadFocus && !hasFocus) {
        if (focused_ == object) focused_ = nullptr;
        if (auto* link = dynamic_cast<TkvGELink*>(object)) link->SetFocusedKnee(-1);
    }
    // The XOR keeps only the bits that changed. For example, old 0x01 and new 0x03 give 0x02, so a
    // node's links are re-marked.
    if (((old ^ bits) & (geosFocused | geosSelected)) && dynamic_cast<TkvGECustomNode*>(object))
        UpdateLinkMarks(object);
}

void TGESelection::UpdateLinkMarks(const TkvGECustomObj* node) {
    const bool focused = node->HasStateFlag(geosFocused);
    const bool selected = node->HasStateFlag(geosSelected);
    for (TkvGELink* link : model_.LinksAt(node)) {
        if (link->OutObj() == node) {
            SetFlag(link, geosOutEndFocused, focused);
            SetFlag(link, geosOutEndSelected, selected);
        } else if (link->InpObj() == node) {
            SetFlag(link, geosInEndFocused, focused);
            SetFlag(link, geosInEndSelected, selected);
        }
    }
}
