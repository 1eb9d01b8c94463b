#include "graph/Graph.h"
#include "graph/GraphLink.h"
#include "graph/GraphNode.h"

#include <algorithm>

namespace {

void SetFlag(TkvGECustomObj* object, quint8 flag, bool on) {
    const quint8 flags = object->StateFlags();
    object->SetStateFlags(on ? (flags | flag) : (flags & ~flag));
}

}  // namespace

bool TkvCustomGE::IsSelected(const TComponent* item) const {
    return std::find(selection_.begin(), selection_.end(), item) != selection_.end();
}

void TkvCustomGE::AddToSelection(TComponent* item) {
    if (!item || IsSelected(item)) return;
    selection_.push_back(item);
    if (auto* object = dynamic_cast<TkvGECustomObj*>(item)) AddStateBits(object, geosSelected);
}

void TkvCustomGE::RemoveFromSelection(TComponent* item) {
    if (!IsSelected(item)) return;
    selection_.erase(std::remove(selection_.begin(), selection_.end(), item), selection_.end());
    if (auto* object = dynamic_cast<TkvGECustomObj*>(item)) RemoveStateBits(object, geosSelected);
}

void TkvCustomGE::AddStateBits(TkvGECustomObj* object, quint8 bits) {
    ApplyStateBits(object, object->StateFlags() | bits);
}

void TkvCustomGE::RemoveStateBits(TkvGECustomObj* object, quint8 bits) {
    ApplyStateBits(object, object->StateFlags() & ~bits);
}

void TkvCustomGE::SetStateBits(TkvGECustomObj* object, quint8 bits) { ApplyStateBits(object, bits); }

void TkvCustomGE::ApplyStateBits(TkvGECustomObj* object, quint8 bits) {
    const quint8 old = object->StateFlags();
    object->SetStateFlags(bits);
    const bool hadFocus = (old & geosFocused) != 0;
    const bool hasFocus = (bits & geosFocused) != 0;
    if (hasFocus && !hadFocus) {
        if (focused_ && focused_ != object) {
            if (auto* previous = dynamic_cast<TkvGECustomObj*>(focused_))
                RemoveStateBits(previous, geosFocused);
            focused_ = nullptr;
        }
        focused_ = object;
    } else if (hadFocus && !hasFocus) {
        if (focused_ == object) focused_ = nullptr;
        if (auto* link = dynamic_cast<TkvGELink*>(object)) link->SetFocusedKnee(-1);
    }
    if (((old ^ bits) & (geosFocused | geosSelected)) && dynamic_cast<TkvGECustomNode*>(object))
        UpdateLinkMarks(object);
}

void TkvCustomGE::UpdateLinkMarks(const TkvGECustomObj* node) {
    const bool focused = node->HasStateFlag(geosFocused);
    const bool selected = node->HasStateFlag(geosSelected);
    for (TkvGECustomObj* o : objects_) {
        auto* link = dynamic_cast<TkvGELink*>(o);
        if (!link) continue;
        if (link->OutObj() == node) {
            SetFlag(link, geosOutEndFocused, focused);
            SetFlag(link, geosOutEndSelected, selected);
        } else if (link->InpObj() == node) {
            SetFlag(link, geosInEndFocused, focused);
            SetFlag(link, geosInEndSelected, selected);
        }
    }
}
