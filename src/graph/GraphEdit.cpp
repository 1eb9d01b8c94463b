/*
 * Adds, removes and inverts the objects of a TkvCustomGE. Nodes and links enter through
 * InsertObject, which names them if needed, inserts them into the model, marks the view modified
 * and sends gecObjectAdded. Removal goes through RemoveNode and RemoveLink, which send
 * gecObjectDeleting while the object is still listed, then drop it from the selection and the
 * model and delete it; a node's links are removed before the node. The public deletions mark the
 * view modified and send gecObjectsDeleted once the removal is done. DeleteObject also deletes
 * components of the graph and hands its errors to OnMessage when that handler is set.
 */
#include "graph/Graph.h"
#include "graph/GraphLink.h"
#include "graph/GraphNode.h"
#include "kernel/Exceptions.h"

#include <QScopeGuard>

#include <memory>

namespace {

// An explicit id is taken as it is; a negative one asks for the smallest free id.
void GiveId(TkvCustomGE& graph, TkvGECustomObj* object, qint32 id) {
    // Only a negative id goes through NextFreeId; zero or a positive id is set as given, without
    // looking at the graph.
    if (id >= 0) {
        object->SetId(id);
        return;
    }
    const qint32 free = graph.NextFreeId();
    // When NextFreeId answers zero or less, the object keeps the id it already had.
    if (free > 0) object->SetId(free);
}

// Objects that do not cast to TkvGELink throw EComponentError naming them.
TkvGELink* RequireLink(TkvGECustomObj* object) {
    auto* link = dynamic_cast<TkvGELink*>(object);
    if (!link) throw EComponentError(QStringLiteral("Object %1 is not a link").arg(object->Name()));
    return link;
}

// A second list entry would make two graphs free the object.
void RequireNoGraph(const TkvGECustomObj* object) {
    if (object && object->Graph())
        throw EComponentError(QStringLiteral("Object %1 already belongs to a graph").arg(object->Name()));
}

}  // namespace

int TkvCustomGE::InsertObject(TkvGECustomObj* object) {
    // An empty name is replaced by UniqueName before the model sees the object.
    if (object->Name().isEmpty()) object->SetName(UniqueName(object));
    const int index = model_.Insert(object);
    // A negative index means the model refused the object: nothing is marked modified or
    // announced, and the caller still owns the object.
    if (index < 0) return -1;
    view_.SetModified();
    Change(gecObjectAdded);
    return index;
}

void TkvCustomGE::Detach(TkvGECustomObj* object) {
    selection_.Forget(object);
    model_.Remove(object);
}

int TkvCustomGE::AddNode(int x, int y, TkvGECustomNode* node, qint32 id) {
    // Throws before anything is made if the given node already has a graph.
    RequireNoGraph(node);
    std::unique_ptr<TkvGENode> made;
    bool captionFromName = false;
    if (!node) {
        // A made node is placed at the absolute point under the surface point, snapped to the grid
        // only when that job mode is on.
        const QPoint at = view_.SurfaceToAbsolute(x, y);
        int ax = at.x();
        int ay = at.y();
        if (view_.HasJobMode(gejmAdjustObjInsrtnToGrid)) view_.SnapPoint(ax, ay);
        made = std::make_unique<TkvGENode>(this, ax, ay);
        TPersistent* templ = nullptr;
        if (OnGetTemplate) OnGetTemplate(this, made.get(), templ);
        if (templ) {
            // After Assign, the image index is cleared to -1 and the node is put back at the
            // computed point.
            made->Assign(templ);
            made->SetImageIndex_OS(-1);
            made->SetPosition(ax, ay);
        } else {
            // Only a node made here without a template gets its caption from its name, once the
            // name is given below.
            captionFromName = true;
        }
        node = made.get();
    }
    GiveId(*this, node, id);
    if (node->Name().isEmpty()) node->SetName(UniqueName(node));
    if (captionFromName) node->SetCaption(node->Name());
    // The node is released before InsertObject so the unique_ptr does not free a node the model
    // holds; on refusal only a node made here is deleted, since owned is null for a caller's node.
    TkvGENode* owned = made.release();
    const int index = InsertObject(node);
    if (index < 0) delete owned;
    return index;
}

int TkvCustomGE::AddLink(qint32 outId, qint32 inId, TkvGELink* link, qint32 id) {
    TkvGECustomObj* out = model_.ObjectWithId(outId);
    // -2 means no object has the out id and -3 the in id; both are checked before the link
    // argument is looked at.
    if (!out) return -2;
    TkvGECustomObj* in = model_.ObjectWithId(inId);
    if (!in) return -3;
    RequireNoGraph(link);
    std::unique_ptr<TkvGELink> made;
    if (!link) {
        made = std::make_unique<TkvGELink>(this);
        TPersistent* templ = nullptr;
        if (OnGetTemplate) OnGetTemplate(this, made.get(), templ);
        if (templ) made->Assign(templ);
        link = made.get();
    }
    // Ends are set before the id and the insert, so the link is complete when gecObjectAdded is
    // sent.
    link->SetEnds(out, in);
    GiveId(*this, link, id);
    TkvGELink* owned = made.release();
    if (InsertObject(link) < 0) {
        delete owned;
        return -1;
    }
    // A second gecObjectAdded follows the one InsertObject sent, this one naming the link.
    Change(gecObjectAdded, link);
    // The index is looked up again after both notices instead of using InsertObject's answer.
    return IndexOfObject(link);
}

void TkvCustomGE::DeleteObject(TComponent* object) {
    try {
        if (auto* graphObject = dynamic_cast<TkvGECustomObj*>(object)) {
            if (!model_.Contains(graphObject))
                throw EComponentError(QStringLiteral("Object %1 does not belong to the graph").arg(object->Name()));
            // Any TkvGECustomNodal takes the node path; every other graph object must be a link,
            // or RequireLink throws.
            if (dynamic_cast<TkvGECustomNodal*>(graphObject))
                RemoveNode(graphObject);
            else
                RemoveLink(RequireLink(graphObject));
            view_.SetModified();
            Change(gecObjectsDeleted);
        } else if (components_->Contains(object)) {
            components_->DeleteComponent(object);
        } else {
            throw EComponentError(QStringLiteral("Component %1 does not belong to the graph")
                                      .arg(object ? object->Name() : QStringLiteral("nil")));
        }
    } catch (const Exception& e) {
        // Any Exception raised above, from the checks or from the removals, is rethrown when
        // OnMessage is unset and otherwise passed to it as its message.
        if (!OnMessage) throw;
        OnMessage(this, {e.Message()});
    }
}

void TkvCustomGE::DeleteNode(int index) {
    // Unlike DeleteObject, errors here reach the caller and are not passed to OnMessage.
    RemoveNode(model_.At(index));
    view_.SetModified();
    Change(gecObjectsDeleted);
}

void TkvCustomGE::DeleteLink(int index) {
    RemoveLink(RequireLink(model_.At(index)));
    view_.SetModified();
    Change(gecObjectsDeleted);
}

// The links go first, so every announced link still has both ends.
void TkvCustomGE::RemoveNode(TkvGECustomObj* node) {
    RemoveLinksOf(node);
    Change(gecObjectDeleting, node);
    // Focus and selection bits are cleared before the node leaves the selection and the model.
    selection_.RemoveStateBits(node, geosFocused | geosSelected);
    selection_.Remove(node);
    Detach(node);
    // The node is freed here; any pointer to it is dangling afterwards.
    delete node;
}

void TkvCustomGE::RemoveLink(TkvGELink* link) {
    Change(gecObjectDeleting, link);
    // Only the focus bit is cleared, and only when this link holds the focus.
    if (selection_.Focused() == link) selection_.RemoveStateBits(link, geosFocused);
    selection_.Remove(link);
    Detach(link);
    delete link;
}

int TkvCustomGE::RemoveLinksOf(const TkvGECustomObj* object) {
    // Handlers of the deletion notices may change the list, so each link is looked up again.
    int count = 0;
    for (TkvGELink* link : model_.LinksAtInListOrder(object)) {
        if (!model_.Contains(link)) continue;
        RemoveLink(link);
        ++count;
    }
    // The view is marked modified only when at least one link went.
    if (count > 0) view_.SetModified();
    return count;
}

int TkvCustomGE::DeleteLinksOf(const TkvGECustomObj* object, int& objectIndex) {
    const int count = RemoveLinksOf(object);
    // The object's index is read after its links are gone, as removing them can change it.
    objectIndex = IndexOfObject(object);
    return count;
}

void TkvCustomGE::DeleteList(const TGEItemList& list) {
    {
        view_.SetState(view_.State() | gesDeleting);
        // The guard clears gesDeleting even when a deletion throws.
        const auto endDeleting = qScopeGuard([this] { view_.SetState(view_.State() & ~quint32(gesDeleting)); });
        // Items are compared by address only: a link may already be gone with its node.
        for (TComponent* item : list)
            if (model_.Contains(item) || components_->Contains(item)) DeleteObject(item);
    }
    // One more gecObjectsDeleted follows the whole list, after those each DeleteObject sent.
    Change(gecObjectsDeleted);
}

void TkvCustomGE::InvertAllLinks() {
    // Every link is inverted, and the view is marked modified even when the graph has no links.
    for (TkvGECustomObj* o : Objects())
        if (auto* link = dynamic_cast<TkvGELink*>(o)) link->Invert();
    view_.SetModified();
}

void TkvCustomGE::InvertNodeLinks(TkvGECustomObj* node) {
    // Anything that is not a TkvGECustomNode returns without inverting or marking the view
    // modified.
    if (!dynamic_cast<TkvGECustomNode*>(node)) return;
    for (TkvGECustomObj* o : Objects()) {
        auto* link = dynamic_cast<TkvGELink*>(o);
        if (!link) continue;
        if (link->IsAttachedTo(node)) link->Invert();
        // Each link, attached to the node or not, has its state bits set to 0.
        selection_.SetStateBits(link, 0);
    }
    view_.SetModified();
}
