// Dragging the focused object, the selected objects with it, and moving or resizing the
// selection by keys.

#include "graph/GraphInteraction.h"

#include "controls/Control.h"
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

void TGEInteraction::BeginDrag(TComponent* source, TGEShiftState shift, int x, int y) {
    if (Dragging()) return;
    TGESelection& selection = graph_.Selection();
    TGEViewState& view = graph_.ViewState();
    TComponent* focusedItem = selection.Focused();
    TComponentMonitor* focusedMonitor = components_.MonitorOf(focusedItem);
    auto* focused = dynamic_cast<TkvGECustomObj*>(focusedItem);
    if (focusedMonitor) {
        // A component is dragged only by a move on itself; the surface takes the pointer.
        if (source != focusedItem || !focusedMonitor->Control()) return;
        dragOffset_ = QPoint(x, y) - ComponentSurfacePos(*focusedMonitor);
        if (TControl* surface = components_.Surface()) surface->Widget()->grabMouse();
    } else {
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
    }
    view.SetState(view.State() | gesDragging);
    // Only what lies in the focused item's container is dragged along.
    const TControl* home = ContainerOf(focusedItem);
    for (TComponent* item : TGEItemList(selection.Items()))
        if (item != &graph_ && ContainerOf(item) != home) selection.Remove(item);
    dragKind_ = focusedMonitor ? 1 : 0;
    if (focused)
        selection.AddStateBits(focused, geosDragged);
    else
        components_.AddComponentStateBits(*focusedMonitor, geosDragged);
    if (selection.Contains(focusedItem)) {
        for (TComponent* item : selection.Items()) {
            const bool component = components_.MonitorOf(item) != nullptr;
            if (component != (dragKind_ == 1) && item != &graph_) dragKind_ = 2;
        }
        for (TComponent* item : selection.Items()) {
            if (auto* object = dynamic_cast<TkvGECustomObj*>(item); object && dragKind_ != 1)
                selection.AddStateBits(object, geosDragged);
            else if (TComponentMonitor* monitor = components_.MonitorOf(item); monitor && dragKind_ != 0)
                components_.AddComponentStateBits(*monitor, geosDragged);
        }
    }
    graph_.Repaint();
}

QPoint TGEInteraction::ComponentSurfacePos(const TComponentMonitor& monitor) const {
    const TGEViewState& view = graph_.ViewState();
    if (monitor.HasState(geosDragged)) return {monitor.X - view.WinX(), monitor.Y - view.WinY()};
    const TControl* control = monitor.Control();
    const TControl* surface = components_.Surface();
    QPoint at = control->Widget()->pos();
    if (surface && control->Parent() && control->Parent() != surface)
        at = control->Widget()->parentWidget()->mapTo(surface->Widget(), at);
    return at;
}

const TControl* TGEInteraction::ContainerOf(const TComponent* item) const {
    if (const TComponentMonitor* monitor = components_.MonitorOf(item); monitor && monitor->Control())
        return monitor->Control()->Parent();
    return components_.Surface();
}

// A component on the surface snaps its stored position to the grid and stands there.
void TGEInteraction::SnapComponent(TComponentMonitor& monitor) {
    TControl* control = monitor.Control();
    if (!control || control->Parent() != components_.Surface()) return;
    graph_.ViewState().SnapPoint(monitor.X, monitor.Y);
    components_.RepositionComponents();
}

void TGEInteraction::MoveDraggedComponents(const QPoint& delta) {
    for (const auto& monitor : components_.Monitors()) {
        if (!monitor->HasState(geosDragged)) continue;
        monitor->X += delta.x();
        monitor->Y += delta.y();
    }
}

void TGEInteraction::DragMove(int x, int y, bool ctrl) {
    TGESelection& selection = graph_.Selection();
    const TGEViewState& view = graph_.ViewState();
    if (components_.MonitorOf(selection.Focused())) {
        // A dragged component follows the pointer; selected objects dragged with it as well.
        const QPoint delta(x - view.MouseX(), y - view.MouseY());
        if (delta.isNull()) return;
        MoveDraggedComponents(delta);
        if (dragKind_ == 2)
            for (TkvGECustomObj* object : SelectedObjects(selection))
                if (object->HasStateFlag(geosDragged)) object->MoveBy(delta.x(), delta.y());
        graph_.Repaint();
        return;
    }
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
    if (dragKind_ == 2) MoveDraggedComponents(delta);
    graph_.Repaint();
}

void TGEInteraction::EndDrag(int x, int y) {
    if (endingDrag_) return;
    endingDrag_ = true;
    TGEViewState& view = graph_.ViewState();
    const auto done = qScopeGuard([this, &view] {
        view.SetState(view.State() & ~quint32(gesDragging));
        endingDrag_ = false;
    });
    TControl* surface = components_.Surface();
    if (surface) surface->Widget()->releaseMouse();
    TGESelection& selection = graph_.Selection();
    TComponent* focusedItem = selection.Focused();
    if (!Dragging() || !focusedItem) return;
    if (dragKind_ != 0) DropComponents(x, y);
    auto* focused = dynamic_cast<TkvGECustomObj*>(focusedItem);
    if (focused) selection.RemoveStateBits(focused, geosDragged);
    const std::vector<TkvGECustomObj*> selected = SelectedObjects(selection);
    for (TkvGECustomObj* object : selected) selection.RemoveStateBits(object, geosDragged);
    if (view.HasJobMode(gejmAdjustObjInsrtnToGrid)) {
        if (focused) focused->SnapToGrid();
        if (TComponentMonitor* monitor = components_.MonitorOf(focusedItem)) SnapComponent(*monitor);
        for (TkvGECustomObj* object : selected) object->SnapToGrid();
    }
    graph_.Repaint();
    view.SetModified();
}

// The dragged components go into the deepest control under the pointer, or onto the surface when
// there is none or, with the container check on, it cannot hold controls.
void TGEInteraction::DropComponents(int x, int y) {
    TControl* surface = components_.Surface();
    TControl* target = surface;
    if (surface) {
        for (QWidget* widget = surface->Widget()->childAt(x, y); widget && widget != surface->Widget();
             widget = widget->parentWidget()) {
            auto* control = dynamic_cast<TControl*>(widget);
            if (!control) continue;
            target = control;
            break;
        }
        if (target != surface && graph_.ViewState().HasJobMode(gejmCheckContainerOnObjIns) && !target->CanHoldControls()) {
            if (graph_.OnMessage) graph_.OnMessage(&graph_, {QVariant::fromValue<TComponent*>(target), -4});
            target = surface;
        }
    }
    const TGEViewState& view = graph_.ViewState();
    std::vector<TComponentMonitor*> dragged;
    for (const auto& monitor : components_.Monitors())
        if (monitor->HasState(geosDragged)) dragged.push_back(monitor.get());
    for (TComponentMonitor* monitor : dragged) {
        TControl* control = monitor->Control();
        if (control && target && control != target) {
            QPoint at(monitor->X - view.WinX(), monitor->Y - view.WinY());
            if (target != surface) at = target->Widget()->mapFrom(surface->Widget(), at);
            control->SetParent(target);
            control->SetBounds(at.x(), at.y(), control->Width(), control->Height());
        }
        components_.RemoveComponentStateBits(*monitor, geosDragged);
    }
}

void TGEInteraction::MoveSelection(int dx, int dy) {
    const std::vector<TkvGECustomObj*> selected = SelectedObjects(graph_.Selection());
    const std::vector<TComponentMonitor*> components = SelectedComponents();
    if ((dx == 0 && dy == 0) || (selected.empty() && components.empty())) return;
    for (TkvGECustomObj* object : selected) object->MoveBy(dx, dy);
    for (TComponentMonitor* monitor : components) {
        TControl* control = monitor->Control();
        if (!control) continue;
        control->SetBounds(control->Left() + dx, control->Top() + dy, control->Width(), control->Height());
        monitor->X += dx;
        monitor->Y += dy;
        monitor->RefreshSelector();
    }
    graph_.ViewState().SetModified();
}

std::vector<TComponentMonitor*> TGEInteraction::SelectedComponents() const {
    std::vector<TComponentMonitor*> monitors;
    for (TComponent* item : graph_.Selection().Items())
        if (TComponentMonitor* monitor = components_.MonitorOf(item)) monitors.push_back(monitor);
    return monitors;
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
    for (TComponentMonitor* monitor : SelectedComponents()) {
        TControl* control = monitor->Control();
        if (!control) continue;
        control->SetBounds(control->Left(), control->Top(), control->Width() + dx, control->Height() + dy);
        monitor->RefreshSelector();
        resized = true;
    }
    if (resized) graph_.ViewState().SetModified();
}
