/*
 * Implements the host's editor commands on one graph. Each command reads the graph's view state,
 * selection or object list, changes them through the graph's own operations, and ends with a
 * repaint. The select commands share two helpers: SelectObjects filters the object list by IsLink,
 * and SelectionDone reports gecSelectionChanged before repainting, so the host hears of a new
 * selection once per command. The pointer commands rebuild the scaled pointer position from the
 * window origin plus the last mouse position kept in the view state.
 */
#include "graph/GraphFunctions.h"

#include "graph/GEDataModule.h"
#include "graph/Graph.h"
#include "graph/GraphFonts.h"
#include "graph/GraphLink.h"
#include "graph/GraphNode.h"
#include "graph/GraphObject.h"
#include "graph/HitTest.h"
#include "graph/ImageList.h"

#include <QSize>

namespace {

// Selects every link, or every node, in list order.
void SelectObjects(TkvCustomGE& graph, bool links) {
    // Objects are added in list order; whatever the selection already holds stays.
    for (TkvGECustomObj* object : graph.Objects())
        if (object->IsLink() == links) graph.Selection().Add(object);
}

// Tells the host of the new selection and repaints.
void SelectionDone(TkvCustomGE& graph) {
    // The change is reported before the repaint.
    graph.Change(gecSelectionChanged);
    graph.Repaint();
}

}  // namespace

TkvGECustomObj* NodeUnderPointer(const TkvCustomGE& graph) {
    const TGEViewState& view = graph.ViewState();
    // The stored mouse position is in surface pixels, and adding the window origin gives the
    // scaled position that ObjectAt tests. For example, WinX 100 with MouseX 20 tests x 120.
    const QPoint scaled(view.WinX() + view.MouseX(), view.WinY() + view.MouseY());
    TkvGECustomObj* object = ObjectAt(graph, scaled).object;
    // A hit on a link or any other non-node answers nullptr, just like a miss.
    return dynamic_cast<TkvGECustomNode*>(object) ? object : nullptr;
}

bool InvertLinksOfNodeUnderPointer(TkvCustomGE& graph) {
    TkvGECustomObj* node = NodeUnderPointer(graph);
    if (!node) return false;
    graph.InvertNodeLinks(node);
    graph.Repaint();
    return true;
}

int DeleteFocusedNodeLinks(TkvCustomGE& graph) {
    // Only a nodal object with the focus counts. A focused link or component answers 0 and nothing
    // is repainted.
    auto* node = dynamic_cast<TkvGECustomNodal*>(graph.Selection().Focused());
    if (!node) return 0;
    int index = graph.IndexOfObject(node);
    const int deleted = graph.DeleteLinksOf(node, index);
    graph.Repaint();
    return deleted;
}

bool DeleteFocusedLinkKnee(TkvCustomGE& graph) {
    const TGESelection& selection = graph.Selection();
    auto* link = dynamic_cast<TkvGELink*>(selection.Focused());
    if (!link) {
        const TGEItemList& items = selection.Items();
        // Without a focused link, a selection of exactly one link stands in for it. With two or
        // more selected items, no link is chosen.
        if (items.size() == 1) link = dynamic_cast<TkvGELink*>(items.front());
    }
    // A FocusedKnee below 0 leaves the link untouched and answers false without a repaint.
    if (!link || link->FocusedKnee() < 0) return false;
    link->DeleteFocusedKnee();
    graph.Repaint();
    return true;
}

TkvGECustomObj* ShowObjectNamed(TkvCustomGE& graph, const QString& name, const QSize& surface) {
    // FindObjectByName also returns components of the container. The cast turns a match that is
    // not a graph object into nullptr.
    auto* object = dynamic_cast<TkvGECustomObj*>(graph.FindObjectByName(name));
    if (!object) return nullptr;
    TGESelection& selection = graph.Selection();
    selection.DeselectAll();
    selection.Add(object);
    selection.AddStateBits(object, geosFocused);
    TGEViewState& view = graph.ViewState();
    const QPoint centre = view.ToScaled(object->GetPosition());
    // The object is centred on the surface. For example, with the object at scaled 500,300 and a
    // 400x200 surface, the window origin becomes 300,200.
    view.SetWinX(centre.x() - surface.width() / 2);
    view.SetWinY(centre.y() - surface.height() / 2);
    SelectionDone(graph);
    return object;
}

void SelectAllNodes(TkvCustomGE& graph, bool keep) {
    if (!keep) graph.Selection().DeselectAll();
    SelectObjects(graph, false);
    SelectionDone(graph);
}

void SelectAllLinks(TkvCustomGE& graph, bool keep) {
    if (!keep) graph.Selection().DeselectAll();
    SelectObjects(graph, true);
    SelectionDone(graph);
}

void SelectAllDrawnObjects(TkvCustomGE& graph) {
    graph.Selection().DeselectAll();
    SelectObjects(graph, false);
    SelectObjects(graph, true);
    SelectionDone(graph);
}

void SelectAll(TkvCustomGE& graph) {
    TGESelection& selection = graph.Selection();
    selection.DeselectAll();
    for (TkvGECustomObj* object : graph.Objects()) selection.Add(object);
    const TkvGEDataModule* container = graph.Components().Container();
    // Objects come first, then every component of the components container in container order.
    for (int i = 0; i < container->ComponentCount(); ++i) selection.Add(container->Components(i));
    SelectionDone(graph);
}

void SetImagesNamesByIndexes(TkvCustomGE& graph) {
    if (!graph.ImagesPack() && !graph.ImagesPackL()) return;
    for (TkvGECustomObj* object : graph.Objects()) {
        const TkvImageList* pack = object->ImagePack();
        const int index = object->ImageIndex();
        // Objects without a pack, or with an index outside 0..Count-1, keep their name and index
        // as they were.
        if (!pack || index < 0 || index >= pack->Count()) continue;
        // Names may repeat in a pack: the index stays, not the first image of that name.
        object->SetImageName(pack->ImageAt(index)->Name());
        object->SetImageIndex(index);
    }
}

int ChangeObjectsFontSize(TkvCustomGE& graph, int oldSize, int newSize) {
    int changed = 0;
    for (TkvGECustomObj* object : graph.Objects()) {
        TGEObjCaptionFont* font = object->CaptionFont();
        // Objects without a caption font are skipped. Because only an exact size match changes,
        // passing equal sizes counts the matches without altering them.
        if (!font || font->Size() != oldSize) continue;
        font->SetSize(newSize);
        ++changed;
    }
    // The graph is marked modified only when a font changed, but it repaints either way.
    if (changed) graph.ViewState().SetModified();
    graph.Repaint();
    return changed;
}
