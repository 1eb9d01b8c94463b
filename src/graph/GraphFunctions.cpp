// The editor functions the host offers as commands on the shown graph.

#include "graph/Graph.h"
#include "graph/GEDataModule.h"
#include "graph/GraphFonts.h"
#include "graph/GraphLink.h"
#include "graph/GraphNode.h"
#include "graph/GraphObject.h"
#include "graph/HitTest.h"
#include "graph/ImageList.h"

TkvGECustomObj* TkvCustomGE::NodeUnderPointer() const {
    const QPoint scaled(view_.WinX() + view_.MouseX(), view_.WinY() + view_.MouseY());
    TkvGECustomObj* object = ObjectAt(*this, scaled).object;
    return dynamic_cast<TkvGECustomNode*>(object) ? object : nullptr;
}

bool TkvCustomGE::InvertLinksOfNodeUnderPointer() {
    TkvGECustomObj* node = NodeUnderPointer();
    if (!node) return false;
    InvertNodeLinks(node);
    Repaint();
    return true;
}

int TkvCustomGE::DeleteFocusedNodeLinks() {
    auto* node = dynamic_cast<TkvGECustomNodal*>(selection_.Focused());
    if (!node) return 0;
    int index = IndexOfObject(node);
    const int deleted = DeleteLinksOf(node, index);
    Repaint();
    return deleted;
}

bool TkvCustomGE::DeleteFocusedLinkKnee() {
    auto* link = dynamic_cast<TkvGELink*>(selection_.Focused());
    if (!link) {
        const TGEItemList& items = selection_.Items();
        if (items.size() == 1) link = dynamic_cast<TkvGELink*>(items.front());
    }
    if (!link || link->FocusedKnee() < 0) return false;
    link->DeleteFocusedKnee();
    Repaint();
    return true;
}

TkvGECustomObj* TkvCustomGE::ShowObjectNamed(const QString& name, const QSize& surface) {
    auto* object = dynamic_cast<TkvGECustomObj*>(FindObjectByName(name));
    if (!object) return nullptr;
    DeselectAll();
    selection_.Add(object);
    selection_.AddStateBits(object, geosFocused);
    const QPoint centre = view_.ToScaled(object->GetPosition());
    view_.SetWinX(centre.x() - surface.width() / 2);
    view_.SetWinY(centre.y() - surface.height() / 2);
    SelectionDone();
    return object;
}

void TkvCustomGE::DeselectAll() {
    // A copy: deselecting changes the list.
    const TGEItemList selected = selection_.Items();
    for (TComponent* item : selected) selection_.Remove(item);
}

void TkvCustomGE::SelectObjects(bool links) {
    for (TkvGECustomObj* object : Objects())
        if (object->IsLink() == links) selection_.Add(object);
}

void TkvCustomGE::SelectionDone() {
    Change(gecSelectionChanged);
    Repaint();
}

void TkvCustomGE::SelectAllNodes(bool keep) {
    if (!keep) DeselectAll();
    SelectObjects(false);
    SelectionDone();
}

void TkvCustomGE::SelectAllLinks(bool keep) {
    if (!keep) DeselectAll();
    SelectObjects(true);
    SelectionDone();
}

void TkvCustomGE::SelectAllDrawnObjects() {
    DeselectAll();
    SelectObjects(false);
    SelectObjects(true);
    SelectionDone();
}

void TkvCustomGE::SelectAll() {
    DeselectAll();
    for (TkvGECustomObj* object : Objects()) selection_.Add(object);
    const TkvGEDataModule* container = components_->Container();
    for (int i = 0; i < container->ComponentCount(); ++i) selection_.Add(container->Components(i));
    SelectionDone();
}

void TkvCustomGE::SetImagesNamesByIndexes() {
    if (!imagesPack_ && !imagesPackL_) return;
    for (TkvGECustomObj* object : Objects()) {
        const TkvImageList* pack = object->ImagePack();
        const int index = object->ImageIndex();
        if (!pack || index < 0 || index >= pack->Count()) continue;
        // Names may repeat in a pack: the index stays, not the first image of that name.
        object->SetImageName(pack->ImageAt(index)->Name());
        object->SetImageIndex(index);
    }
}

int TkvCustomGE::ChangeObjectsFontSize(int oldSize, int newSize) {
    int changed = 0;
    for (TkvGECustomObj* object : Objects()) {
        TGEObjCaptionFont* font = object->CaptionFont();
        if (!font || font->Size() != oldSize) continue;
        font->SetSize(newSize);
        ++changed;
    }
    if (changed) view_.SetModified();
    Repaint();
    return changed;
}
