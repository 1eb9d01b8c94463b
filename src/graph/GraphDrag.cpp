// Dragging the focused object, the selected objects with it, and moving or resizing the
// selection by keys.

#include "graph/GraphInteraction.h"

#include "graph/Graph.h"
#include "graph/GraphLink.h"
#include "graph/GraphNode.h"
#include "graph/Picture.h"

#include <QScopeGuard>

namespace {

// The graph objects among the selection, in selection order.
std::vector<TkvGECustomObj*> SelectedObjects(const TGESelection& selection) {
    std::vector<TkvGECustomObj*> objects;
    for (TComponent* item : selection.Items())
        if (auto* object = dynamic_cast<TkvGECustomObj*>(item)) objects.push_back(object);
    return objects;
}

}  // namespace

bool TGEInteraction::Dragging() const { return graph_.ViewState().InState(gesDragging); }

void TGEInteraction::BeginDrag(TComponent*, TGEShiftState shift, int x, int y) {
    if (Dragging()) return;
    TGESelection& selection = graph_.Selection();
    TGEViewState& view = graph_.ViewState();
    auto* focused = dynamic_cast<TkvGECustomObj*>(selection.Focused());
    if (!focused) return;
    const TGEHit hit = HitAt(x, y);
    if (hit.object != focused || hit.onCaption) return;
    const QPoint pointer(x + view.WinX(), y + view.WinY());
    if (auto* link = dynamic_cast<TkvGELink*>(focused)) {
        dragOffset_ = {0, 0};
        if (link->FocusedKnee() >= 0) {
            dragOffset_ = view.ToScaled(link->Coords()->Point(link->FocusedKnee())) - pointer;
        } else if (shift & gessCtrl) {
            // A Ctrl-drag bends a straight link at its reference point.
            link->InsertKnee(0, link->GetPosition());
            link->SetFocusedKnee(0);
        }
    } else {
        dragOffset_ = focused->GetCentre(view.ScaleByX(), view.ScaleByY()) - pointer;
        graph_.BringToFront(focused);
    }
    view.SetState(view.State() | gesDragging);
    dragKind_ = 0;
    selection.AddStateBits(focused, geosDragged);
    if (selection.Contains(focused))
        for (TkvGECustomObj* object : SelectedObjects(selection)) selection.AddStateBits(object, geosDragged);
}

void TGEInteraction::DragMove(int x, int y, bool ctrl) {
    TGESelection& selection = graph_.Selection();
    const TGEViewState& view = graph_.ViewState();
    auto* focused = dynamic_cast<TkvGECustomObj*>(selection.Focused());
    if (!focused) return;
    const QPoint target = view.FromScaled(QPoint(x + view.WinX(), y + view.WinY()) + dragOffset_);
    auto* link = dynamic_cast<TkvGELink*>(focused);
    if (link && link->FocusedKnee() < 0) return;
    const QPoint current = link ? link->Coords()->Point(link->FocusedKnee()) : focused->GetPosition();
    const QPoint delta = target - current;
    if (delta.isNull()) return;
    if (link)
        link->MoveKneeBy(delta.x(), delta.y());
    else
        focused->MoveBy(delta.x(), delta.y());
    bool othersSelected = false;
    for (TkvGECustomObj* object : SelectedObjects(selection)) {
        if (object == focused) continue;
        othersSelected = true;
        if (object->HasStateFlag(geosDragged)) object->MoveBy(delta.x(), delta.y());
    }
    // A node dragged alone with Ctrl takes the bends of its links along.
    if (ctrl && !link && !othersSelected)
        for (TkvGELink* attached : graph_.Model().LinksAt(focused)) attached->MoveBy(delta.x(), delta.y());
    graph_.Repaint();
}

void TGEInteraction::EndDrag(int, int) {
    if (endingDrag_) return;
    endingDrag_ = true;
    TGEViewState& view = graph_.ViewState();
    const auto done = qScopeGuard([this, &view] {
        view.SetState(view.State() & ~quint32(gesDragging));
        endingDrag_ = false;
    });
    TGESelection& selection = graph_.Selection();
    auto* focused = dynamic_cast<TkvGECustomObj*>(selection.Focused());
    if (!Dragging() || !focused) return;
    selection.RemoveStateBits(focused, geosDragged);
    const std::vector<TkvGECustomObj*> selected = SelectedObjects(selection);
    for (TkvGECustomObj* object : selected) selection.RemoveStateBits(object, geosDragged);
    if (view.HasJobMode(gejmAdjustObjInsrtnToGrid)) {
        focused->SnapToGrid();
        for (TkvGECustomObj* object : selected) object->SnapToGrid();
    }
    graph_.Repaint();
    view.SetModified();
}

void TGEInteraction::MoveSelection(int dx, int dy) {
    const std::vector<TkvGECustomObj*> selected = SelectedObjects(graph_.Selection());
    if ((dx == 0 && dy == 0) || selected.empty()) return;
    for (TkvGECustomObj* object : selected) object->MoveBy(dx, dy);
    graph_.ViewState().SetModified();
}

void TGEInteraction::ResizeSelection(int dx, int dy) {
    bool resized = false;
    for (TkvGECustomObj* object : SelectedObjects(graph_.Selection())) {
        auto* node = dynamic_cast<TkvGECustomNodal*>(object);
        const TPicture* image = node ? node->GetObjectImage() : nullptr;
        if (!image || image->Width() <= 0 || image->Height() <= 0) continue;
        // One pixel more or less at the node's own scale.
        node->SetScaleByX((image->Width() * node->ScaleByX() + dx) / image->Width());
        node->SetScaleByY((image->Height() * node->ScaleByY() + dy) / image->Height());
        resized = true;
    }
    if (resized) graph_.ViewState().SetModified();
}
