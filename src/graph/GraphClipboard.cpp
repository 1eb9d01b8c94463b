#include "graph/GraphClipboard.h"

#include "controls/Control.h"
#include "graph/GEDataModule.h"
#include "graph/GraphComponents.h"
#include "graph/GraphLink.h"
#include "graph/GraphModel.h"
#include "graph/GraphNode.h"
#include "graph/GraphObject.h"
#include "graph/GraphSelection.h"
#include "graph/GraphViewState.h"
#include "kernel/ComponentClipboard.h"
#include "kernel/RTTIPrcssr.h"

#include <QHash>
#include <QScopeGuard>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

// True when one of the control's parents is in the list: the parent writes it as its child.
bool HasListedParent(const TComponent* item, const std::vector<TComponent*>& list) {
    const auto* control = dynamic_cast<const TControl*>(item);
    for (TControl* parent = control ? control->Parent() : nullptr; parent; parent = parent->Parent())
        if (std::find(list.begin(), list.end(), parent) != list.end()) return true;
    return false;
}

}  // namespace

TGEClipboard::TGEClipboard(TComponent& graph, TGEModel& model, TGEViewState& view, TGESelection& selection,
                           TGEComponents& components)
    : graph_(graph), model_(model), view_(view), selection_(selection), components_(components) {}

int TGEClipboard::Copy() {
    list_->Clear();
    std::vector<TComponent*> selected;
    for (TComponent* item : selection_.Items())
        if (item != &graph_) selected.push_back(item);
    if (selected.empty() && selection_.Focused()) selected.push_back(selection_.Focused());
    // A component travels with its children: a selected child of a selected control is not
    // written a second time.
    std::vector<TComponent*> list;
    for (TComponent* item : selected)
        if (!HasListedParent(item, selected)) list.push_back(item);
    if (list.empty()) return 0;
    CopyComponentsToClipboard(&graph_, list);
    return static_cast<int>(list.size());
}

void TGEClipboard::Cut() {
    if (view_.InState(gesInPlaceEditing)) return;
    Copy();
    Asks.deleteList(selection_.Items());
    Asks.repaint();
}

bool TGEClipboard::Paste() {
    // Read into the container, each name that the graph has already replaced by a fresh one.
    TkvGEDataModule* container = components_.Container();
    std::vector<TComponent*> read;
    QSet<TComponent*> before;
    for (int i = 0; i < container->ComponentCount(); ++i) before.insert(container->Components(i));
    TkvRTTIPrcssr processor;
    processor.OnReader_SetName = TMethod{nullptr, QString(), [this](const QVariantList& args) -> QVariant {
                                             auto* component = args.value(1).value<TComponent*>();
                                             const QString name = args.value(2).toString();
                                             const TComponent* existing = Asks.findByName(name);
                                             return existing && existing != component ? components_.UniqueName(component)
                                                                                      : name;
                                         }};
    list_->Clear();
    try {
        PasteComponentsFromClipboard(container, read, processor);
    } catch (...) {
        // Nothing of a content that cannot be read stays behind.
        for (int i = container->ComponentCount() - 1; i >= 0; --i)
            if (!before.contains(container->Components(i))) delete container->Components(i);
        throw;
    }
    list_->Assign(read);
    // Graph objects leave the container for the object list; components stay in it.
    std::vector<TkvGECustomObj*> objects;
    std::vector<TComponent*> components;
    for (TComponent* item : read) {
        if (auto* object = dynamic_cast<TkvGECustomObj*>(item)) {
            container->RemoveComponent(item);
            objects.push_back(object);
        } else {
            components.push_back(item);
        }
    }
    if (read.empty()) return false;

    view_.SetState(view_.State() | gesPasting);
    const auto pasting = qScopeGuard([this] { view_.SetState(view_.State() & ~gesPasting); });
    selection_.DeselectAll();

    // The first pasted node, or else control, lands at the pointer. A control's position is
    // taken in absolute units, as a node's is.
    QPoint offset;
    const auto offsetTo = [this](QPoint position) {
        const QPoint scaled = view_.ToScaled(position);
        return QPoint(static_cast<int>(std::lround((view_.WinX() + view_.MouseX() - scaled.x()) / view_.ScaleByX())),
                      static_cast<int>(std::lround((view_.WinY() + view_.MouseY() - scaled.y()) / view_.ScaleByY())));
    };
    for (TComponent* item : read) {
        if (auto* object = dynamic_cast<TkvGECustomObj*>(item); object && !object->IsLink()) {
            offset = offsetTo(object->GetPosition());
            break;
        }
        if (auto* control = dynamic_cast<TControl*>(item)) {
            offset = offsetTo(QPoint(control->Left() + view_.WinX(), control->Top() + view_.WinY()));
            break;
        }
    }

    // A link's ends are looked up by their stored ids among the pasted objects (the first of an
    // id), then in the graph.
    QHash<qint32, TkvGECustomObj*> pastedById;
    for (TkvGECustomObj* object : objects)
        if (!object->IsLink() && !pastedById.contains(object->Id())) pastedById.insert(object->Id(), object);
    const auto end = [&](qint32 id) -> TkvGECustomObj* {
        TkvGECustomObj* pasted = pastedById.value(id);
        return pasted ? pasted : model_.ObjectWithId(id);
    };
    std::vector<TkvGECustomObj*> nodes;
    std::vector<std::pair<TkvGELink*, std::pair<TkvGECustomObj*, TkvGECustomObj*>>> links;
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
    }
    // Nodes first, so that every link finds its ends in the list.
    std::vector<TkvGECustomObj*> taken;
    QSet<const TkvGECustomObj*> dropped;
    for (TkvGECustomObj* object : nodes) {
        auto* node = dynamic_cast<TkvGECustomNode*>(object);
        if (node && Asks.addNode(node) >= 0) {
            taken.push_back(node);
        } else {
            dropped.insert(object);
            delete object;
        }
    }
    for (auto& [link, ends] : links) {
        const bool endsThere = !dropped.contains(ends.first) && !dropped.contains(ends.second);
        if (endsThere && Asks.addLink(ends.first->Id(), ends.second->Id(), link) >= 0)
            taken.push_back(link);
        else
            delete link;
    }
    for (TComponent* component : components) {
        auto* control = dynamic_cast<TControl*>(component);
        // The reader's temporary parent goes when the paste ends: a control waits out of sight
        // until it has its place.
        if (control) control->SetParent(container->ParkingPlace());
        const QPoint at = control ? QPoint(control->Left(), control->Top()) + offset : QPoint();
        components_.InsertComponent(at.x(), at.y(), false, component);
        components_.TakePastedChildren(component);
    }
    const bool snap = view_.HasJobMode(gejmAdjustObjInsrtnToGrid);
    for (TkvGECustomObj* object : taken) {
        object->MoveBy(offset.x(), offset.y());
        if (snap) object->SnapToGrid();
        selection_.Add(object);
    }
    for (TComponent* component : components) selection_.Add(component);
    Asks.repaint();
    return !taken.empty() || !components.empty();
}
