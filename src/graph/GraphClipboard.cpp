// Copy, cut and paste of graph objects through the "KV Designer components" clipboard format.

#include "graph/Graph.h"
#include "graph/GraphLink.h"
#include "graph/GraphNode.h"
#include "graph/GraphObject.h"
#include "kernel/ComponentClipboard.h"
#include "kernel/RTTIPrcssr.h"

#include <QScopeGuard>
#include <QSet>

#include <cmath>

int TkvCustomGE::CopyToClipboard() {
    std::vector<TComponent*> list;
    for (TComponent* item : selection_.Items())
        if (item != this) list.push_back(item);
    if (list.empty() && selection_.Focused()) list.push_back(selection_.Focused());
    if (list.empty()) return 0;
    CopyComponentsToClipboard(this, list);
    return static_cast<int>(list.size());
}

void TkvCustomGE::CutToClipboard() {
    if (view_.InState(gesInPlaceEditing)) return;
    CopyToClipboard();
    DeleteList(selection_.Items());
    Repaint();
}

bool TkvCustomGE::PasteFromClipboard() {
    // Read into the container, each name that the graph has already replaced by a fresh one.
    std::vector<TComponent*> read;
    QSet<TComponent*> before;
    for (int i = 0; i < container_->ComponentCount(); ++i) before.insert(container_->Components(i));
    TkvRTTIPrcssr processor;
    processor.OnReader_SetName = TMethod{nullptr, QString(), [this](const QVariantList& args) -> QVariant {
                                             auto* component = args.value(1).value<TComponent*>();
                                             const QString name = args.value(2).toString();
                                             const TComponent* existing = FindObjectByName(name);
                                             return existing && existing != component ? UniqueName(component) : name;
                                         }};
    try {
        PasteComponentsFromClipboard(container_.get(), read, processor);
    } catch (...) {
        // Nothing of a content that cannot be read stays behind.
        for (int i = container_->ComponentCount() - 1; i >= 0; --i)
            if (!before.contains(container_->Components(i))) delete container_->Components(i);
        throw;
    }
    // Graph objects leave the container for the object list. Components wait for their own
    // placement on the graph, which pasting does not offer yet: they are not kept.
    std::vector<TkvGECustomObj*> objects;
    for (TComponent* item : read) {
        container_->RemoveComponent(item);
        if (auto* object = dynamic_cast<TkvGECustomObj*>(item))
            objects.push_back(object);
        else
            delete item;
    }
    if (objects.empty()) return false;

    view_.SetState(view_.State() | gesPasting);
    const auto pasting = qScopeGuard([this] { view_.SetState(view_.State() & ~gesPasting); });
    DeselectAll();

    // A link's ends are looked up by their stored ids among the pasted objects, then in the graph.
    const auto end = [&](qint32 id) -> TkvGECustomObj* {
        for (TkvGECustomObj* object : objects)
            if (!object->IsLink() && object->Id() == id) return object;
        return model_.ObjectWithId(id);
    };
    std::vector<TkvGECustomObj*> nodes;
    std::vector<std::pair<TkvGELink*, std::pair<TkvGECustomObj*, TkvGECustomObj*>>> links;
    QPoint offset;
    bool placed = false;
    for (TkvGECustomObj* object : objects) {
        if (auto* link = dynamic_cast<TkvGELink*>(object)) {
            TkvGECustomObj* out = end(link->OutId());
            TkvGECustomObj* in = end(link->InpId());
            if (out && in)
                links.push_back({link, {out, in}});
            else
                delete link;
            continue;
        }
        nodes.push_back(object);
        if (!placed) {
            // The first node's centre goes to the pointer.
            const QPoint scaled = view_.ToScaled(object->GetPosition());
            offset = QPoint(static_cast<int>(std::lround((view_.WinX() + view_.MouseX() - scaled.x()) / view_.ScaleByX())),
                            static_cast<int>(std::lround((view_.WinY() + view_.MouseY() - scaled.y()) / view_.ScaleByY())));
            placed = true;
        }
    }
    // Nodes first, so that every link finds its ends in the list.
    std::vector<TkvGECustomObj*> taken;
    QSet<const TkvGECustomObj*> dropped;
    for (TkvGECustomObj* object : nodes) {
        auto* node = dynamic_cast<TkvGECustomNode*>(object);
        if (node && AddNode(0, 0, node, -1) >= 0) {
            taken.push_back(node);
        } else {
            dropped.insert(object);
            delete object;
        }
    }
    for (auto& [link, ends] : links) {
        const bool endsThere = !dropped.contains(ends.first) && !dropped.contains(ends.second);
        if (endsThere && AddLink(ends.first->Id(), ends.second->Id(), link, -1) >= 0)
            taken.push_back(link);
        else
            delete link;
    }
    const bool snap = view_.HasJobMode(gejmAdjustObjInsrtnToGrid);
    for (TkvGECustomObj* object : taken) {
        object->MoveBy(offset.x(), offset.y());
        if (snap) object->SnapToGrid();
        selection_.Add(object);
    }
    Repaint();
    return !taken.empty();
}
