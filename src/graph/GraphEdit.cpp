#include "graph/Graph.h"
#include "graph/GraphLink.h"
#include "graph/GraphNode.h"
#include "kernel/Exceptions.h"

#include <algorithm>
#include <memory>

namespace {

// An explicit id is taken as it is; a negative one asks for the smallest free id.
void GiveId(TkvCustomGE& graph, TkvGECustomObj* object, qint32 id) {
    if (id >= 0) {
        object->SetId(id);
        return;
    }
    const qint32 free = graph.NextFreeId();
    if (free > 0) object->SetId(free);
}

// A second list entry would make two graphs free the object.
void RequireNoGraph(const TkvGECustomObj* object) {
    if (object && object->Graph())
        throw EComponentError(QStringLiteral("Object %1 already belongs to a graph").arg(object->Name()));
}

}  // namespace

int TkvCustomGE::InsertObject(TkvGECustomObj* object) {
    if (object->Name().isEmpty()) object->SetName(UniqueName(object));
    const int index = objects_.Add(object);
    if (index < 0) return -1;
    object->graph_ = this;
    object->SetHostGraph(nullptr);
    if (const auto* nodal = dynamic_cast<const TkvGECustomNodal*>(object)) {
        object->countedAs_ = TkvGECustomObj::TCountedAs::Node;
        ++nodesCount_;
        WidenBounds(nodal->AbsX(), nodal->AbsY());
    } else if (dynamic_cast<const TkvGELink*>(object)) {
        object->countedAs_ = TkvGECustomObj::TCountedAs::Link;
        ++linksCount_;
    }
    SetModified();
    Change(gecObjectAdded);
    return index;
}

void TkvCustomGE::Detach(TkvGECustomObj* object) {
    if (focused_ == object) focused_ = nullptr;
    selection_.erase(std::remove(selection_.begin(), selection_.end(), object), selection_.end());
    if (objects_.Remove(object) >= 0) {
        // The dynamic type is not known here (an object may be leaving from its destructor),
        // so the counters are told by the kind recorded at insertion.
        if (object->countedAs_ == TkvGECustomObj::TCountedAs::Node) --nodesCount_;
        if (object->countedAs_ == TkvGECustomObj::TCountedAs::Link) --linksCount_;
    }
    object->graph_ = nullptr;
    object->countedAs_ = TkvGECustomObj::TCountedAs::None;
}

int TkvCustomGE::AddNode(int x, int y, TkvGECustomNode* node, qint32 id) {
    RequireNoGraph(node);
    std::unique_ptr<TkvGENode> made;
    bool captionFromName = false;
    if (!node) {
        const QPoint at = SurfaceToAbsolute(x, y);
        int ax = at.x();
        int ay = at.y();
        if (HasJobMode(gejmAdjustObjInsrtnToGrid)) SnapPoint(ax, ay);
        made = std::make_unique<TkvGENode>(this, ax, ay);
        TPersistent* templ = nullptr;
        if (OnGetTemplate) OnGetTemplate(this, made.get(), templ);
        if (templ) {
            made->Assign(templ);
            made->SetImageIndex_OS(-1);
            made->SetPosition(ax, ay);
        } else {
            captionFromName = true;
        }
        node = made.get();
    }
    GiveId(*this, node, id);
    if (node->Name().isEmpty()) node->SetName(UniqueName(node));
    if (captionFromName) node->SetCaption(node->Name());
    TkvGENode* owned = made.release();
    const int index = InsertObject(node);
    if (index < 0) delete owned;
    return index;
}

int TkvCustomGE::AddLink(qint32 outId, qint32 inId, TkvGELink* link, qint32 id) {
    const int outIndex = FindObjectById(objects_, outId);
    if (outIndex < 0) return -2;
    const int inIndex = FindObjectById(objects_, inId);
    if (inIndex < 0) return -3;
    RequireNoGraph(link);
    std::unique_ptr<TkvGELink> made;
    if (!link) {
        made = std::make_unique<TkvGELink>(this);
        TPersistent* templ = nullptr;
        if (OnGetTemplate) OnGetTemplate(this, made.get(), templ);
        if (templ) made->Assign(templ);
        link = made.get();
    }
    link->SetEnds(objects_[outIndex], objects_[inIndex]);
    GiveId(*this, link, id);
    TkvGELink* owned = made.release();
    const int index = InsertObject(link);
    if (index < 0) {
        delete owned;
        return -1;
    }
    Change(gecObjectAdded, link);
    return IndexOfObject(link);
}

void TkvCustomGE::DeleteObject(TComponent* object, int index) {
    try {
        auto* graphObject = dynamic_cast<TkvGECustomObj*>(object);
        if (graphObject) {
            if (index < 0 || index >= objects_.Count() || objects_[index] != graphObject)
                index = IndexOfObject(graphObject);
            if (index < 0)
                throw EComponentError(QStringLiteral("Object %1 does not belong to the graph").arg(object->Name()));
            if (dynamic_cast<TkvGECustomNodal*>(graphObject))
                DeleteNode(index);
            else
                DeleteLink(index);
        } else if (IsEmbeddedComponent(object)) {
            DeleteComponent(object);
        } else {
            throw EComponentError(QStringLiteral("Component %1 does not belong to the graph")
                                      .arg(object ? object->Name() : QStringLiteral("nil")));
        }
    } catch (const Exception& e) {
        if (!OnMessage) throw;
        OnMessage(this, {e.Message()});
    }
}

void TkvCustomGE::DeleteNode(int index) {
    TkvGECustomObj* node = objects_.At(index);
    // The links go first, so every announced link still has both ends.
    DeleteLinksOf(node, index);
    Change(gecObjectDeleting, node);
    RemoveStateBits(node, geosFocused | geosSelected);
    RemoveFromSelection(node);
    Detach(node);
    delete node;
    SetModified();
    Change(gecObjectsDeleted);
}

void TkvCustomGE::RemoveLink(int index) {
    auto* link = dynamic_cast<TkvGELink*>(objects_.At(index));
    if (!link) throw EComponentError(QStringLiteral("Object at %1 is not a link").arg(index));
    Change(gecObjectDeleting, link);
    if (focused_ == link) RemoveStateBits(link, geosFocused);
    RemoveFromSelection(link);
    Detach(link);
    delete link;
}

void TkvCustomGE::DeleteLink(int index) {
    RemoveLink(index);
    SetModified();
    Change(gecObjectsDeleted);
}

int TkvCustomGE::DeleteLinksOf(const TkvGECustomObj* object, int& objectIndex) {
    std::vector<TkvGELink*> links;
    for (TkvGECustomObj* o : objects_)
        if (auto* link = dynamic_cast<TkvGELink*>(o); link && link->IsAttachedTo(object)) links.push_back(link);
    // Handlers of the deletion notices may change the list, so each link is looked up again.
    int count = 0;
    for (TkvGELink* link : links) {
        const int index = IndexOfObject(link);
        if (index < 0) continue;
        RemoveLink(index);
        ++count;
    }
    objectIndex = IndexOfObject(object);
    if (count > 0) SetModified();
    return count;
}

bool TkvCustomGE::IsEmbeddedComponent(const TComponent* component) const {
    for (int i = 0; i < container_->ComponentCount(); ++i)
        if (container_->Components(i) == component) return true;
    return false;
}

void TkvCustomGE::DeleteList(const TGEItemList& list) {
    SetState(state_ | gesDeleting);
    try {
        for (TComponent* item : list) {
            // Items are compared by address only: a link may already be gone with its node.
            const bool isObject = std::any_of(objects_.begin(), objects_.end(),
                                              [item](const TkvGECustomObj* o) { return o == item; });
            if (isObject || IsEmbeddedComponent(item)) DeleteObject(item);
        }
    } catch (...) {
        SetState(state_ & ~quint32(gesDeleting));
        throw;
    }
    SetState(state_ & ~quint32(gesDeleting));
    Change(gecObjectsDeleted);
}

void TkvCustomGE::DeleteComponent(TComponent* component) {
    if (focused_ == component) focused_ = nullptr;
    RemoveFromSelection(component);
    delete component;
    Change(gecObjectsDeleted);
    SetModified();
}

void TkvCustomGE::InvertAllLinks() {
    for (TkvGECustomObj* o : objects_)
        if (auto* link = dynamic_cast<TkvGELink*>(o)) link->Invert();
    SetModified();
}

void TkvCustomGE::InvertNodeLinks(TkvGECustomObj* node) {
    if (!dynamic_cast<TkvGECustomNode*>(node)) return;
    for (TkvGECustomObj* o : objects_) {
        auto* link = dynamic_cast<TkvGELink*>(o);
        if (!link) continue;
        if (link->IsAttachedTo(node)) link->Invert();
        SetStateBits(link, 0);
    }
    SetModified();
}
