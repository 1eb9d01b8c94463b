/*
 * Implements the graph's z-order moves, id allocation and searches over object lists. The Find
 * functions scan a list from the start and answer the first matching index, or -1.
 * FindObjectByName tries graph objects before the component container.
 */
#include "graph/Graph.h"
#include "graph/GEDataModule.h"
#include "graph/GraphLink.h"
#include "graph/GraphNode.h"

#include <vector>

void TkvCustomGE::BringToFront(TkvGECustomObj* object) { model_.Move(object, model_.Count() - 1); }

void TkvCustomGE::SendToBack(TkvGECustomObj* object) { model_.Move(object, 0); }

qint32 TkvCustomGE::NextFreeId(const TObjectList& list) {
    // Ids above Count + 1 cannot hide the smallest free one, so a mark per candidate is enough.
    const int count = list.Count();
    // For example, with 3 objects holding ids 1, 2 and 7, the marks cover 0..4. Ids 1 and 2 are
    // marked, 7 is ignored, and the answer is 3.
    std::vector<bool> taken(static_cast<size_t>(count) + 2, false);
    for (const TkvGECustomObj* object : list)
        if (object->Id() > 0 && object->Id() <= count + 1) taken[static_cast<size_t>(object->Id())] = true;
    qint32 id = 1;
    while (taken[static_cast<size_t>(id)]) ++id;
    return id;
}

int TkvCustomGE::FindObjectById(const TObjectList& list, qint32 id) {
    for (int i = 0; i < list.Count(); ++i)
        if (list[i]->Id() == id) return i;
    return -1;
}

int TkvCustomGE::FindNodalById(const TObjectList& list, qint32 id) {
    for (int i = 0; i < list.Count(); ++i)
        if (list[i]->Id() == id && dynamic_cast<const TkvGECustomNodal*>(list[i])) return i;
    return -1;
}

int TkvCustomGE::FindByImageName(const TObjectList& list, const QString& imageName) {
    for (int i = 0; i < list.Count(); ++i)
        if (list[i]->ImageName() == imageName) return i;
    return -1;
}

TComponent* TkvCustomGE::FindObjectByName(const QString& name) const {
    // An empty name finds nothing, not even an unnamed object.
    if (name.isEmpty()) return nullptr;
    if (TkvGECustomObj* object = model_.ObjectNamed(name)) return object;
    return components_->Container()->FindComponent(name);
}

QString TkvCustomGE::UniqueName(const TComponent* object) const { return components_->UniqueName(object); }
