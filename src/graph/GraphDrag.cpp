/*
 * Drags the selected graph objects and components with the pointer, and moves or resizes the
 * selection by fixed steps. Begin records the pointer offset, sets gesDragging, drops items
 * outside the focused item's container from the selection, marks items geosDragged and picks
 * dragKind_: 0 for objects, 1 for components, 2 for both. Move shifts the marked items by the
 * pointer's delta. During the drag a component changes only its stored X and Y. End places the
 * components in a control, clears the bits, snaps to the grid when that job mode is on, and marks
 * the view modified.
 */
#include "graph/GraphDrag.h"

#include "controls/Control.h"
#include "graph/GraphComponents.h"
#include "graph/GraphInteractionAsks.h"
#include "graph/GraphLink.h"
#include "graph/GraphModel.h"
#include "graph/GraphNode.h"
#include "graph/GraphSelection.h"
#include "graph/GraphViewState.h"
#include "graph/Picture.h"

#include <QScopeGuard>

namespace {

// The graph objects among the selection_, in selection order.
std::vector<TkvGECustomObj*> SelectedObjects(const TGESelection& selection_) {
    std::vector<TkvGECustomObj*> objects;
    for (TComponent* item : selection_.Items())
        if (auto* object = dynamic_cast<TkvGECustomObj*>(item)) objects.push_back(object);
    return objects;
}

}  // namespace

TGEDrag::TGEDrag(TComponent& graph, TGEModel& model, TGEViewState& view_, TGESelection& selection_,
                 TGEComponents& components, const TGEInteractionAsks& asks)
    : graph_(graph), model_(model), view_(view_), selection_(selection_), components_(components), asks_(asks) {}

bool TGEDrag::Dragging() const { return view_.InState(gesDragging); }

void TGEDrag::Begin(TComponent* source, TGEShiftState shift, int x, int y) {
    // A second press during a drag is ignored, so the offset and the kind from the first press
    // stay.
    if (Dragging()) return;
    TComponent* focusedItem = selection_.Focused();
    TComponentMonitor* focusedMonitor = components_.MonitorOf(focusedItem);
    auto* focused = dynamic_cast<TkvGECustomObj*>(focusedItem);
    if (focusedMonitor) {
        // A component is dragged only by a move on itself; the surface takes the pointer.
        if (source != focusedItem || !focusedMonitor->Control()) return;
        // For a component, the offset is the press point minus the component's top-left corner on
        // the surface.
        dragOffset_ = QPoint(x, y) - ComponentSurfacePos(*focusedMonitor);
        // The grab sends every mouse event to the surface until End releases it.
        if (TControl* surface = components_.Surface()) surface->Widget()->grabMouse();
    } else {
        if (!focused) return;
        // Adding the window origin turns surface coordinates into scaled ones. A press on a
        // caption or on another object starts no drag.
        const TGEHit hit = asks_.hitTest(QPoint(x + view_.WinX(), y + view_.WinY()));
        if (hit.object != focused || hit.onCaption) return;
        const QPoint pointer(x + view_.WinX(), y + view_.WinY());
        if (auto* link = dynamic_cast<TkvGELink*>(focused)) {
            dragOffset_ = {0, 0};
            if (link->FocusedKnee() >= 0) {
                // Offset from the pointer to the focused knee, in scaled units. Move adds it back,
                // so the knee keeps its distance from the pointer. Example: knee (100,50), pointer
                // (95,48) gives (5,2).
                dragOffset_ = view_.ToScaled(link->Coords()->Point(link->FocusedKnee())) - pointer;
            } else if (shift & gessCtrl) {
                // A Ctrl-drag bends a straight link at its reference point.
                link->InsertKnee(0, link->GetPosition());
                // The new knee becomes the focused one, so Move bends it. Without Ctrl and with no
                // focused knee, Move returns early and the link stays still.
                link->SetFocusedKnee(0);
            }
        } else {
            dragOffset_ = focused->GetCentre(view_.ScaleByX(), view_.ScaleByY()) - pointer;
            // The dragged object moves to the last place in the model's list.
            model_.Move(focused, model_.Count() - 1);
        }
    }
    view_.SetState(view_.State() | gesDragging);
    // Only what lies in the focused item's container is dragged along.
    const TControl* home = ContainerOf(focusedItem);
    for (TComponent* item : TGEItemList(selection_.Items()))
        if (item != &graph_ && ContainerOf(item) != home) selection_.Remove(item);
    // 1 when the focused item is a component, else 0. The loop below turns it into 2 when a
    // selected item is of the other kind, for example a node selected alongside a focused
    // component.
    dragKind_ = focusedMonitor ? 1 : 0;
    if (focused)
        selection_.AddStateBits(focused, geosDragged);
    else
        components_.AddComponentStateBits(*focusedMonitor, geosDragged);
    // Mixing is checked only when the focused item is itself selected. Otherwise only the focused
    // item carries the dragged bit.
    if (selection_.Contains(focusedItem)) {
        for (TComponent* item : selection_.Items()) {
            const bool component = components_.MonitorOf(item) != nullptr;
            if (component != (dragKind_ == 1) && item != &graph_) dragKind_ = 2;
        }
        for (TComponent* item : selection_.Items()) {
            // Kind 0 marks only objects, kind 1 only components, and kind 2 marks both.
            if (auto* object = dynamic_cast<TkvGECustomObj*>(item); object && dragKind_ != 1)
                selection_.AddStateBits(object, geosDragged);
            else if (TComponentMonitor* monitor = components_.MonitorOf(item); monitor && dragKind_ != 0)
                components_.AddComponentStateBits(*monitor, geosDragged);
        }
    }
    asks_.repaint();
}

QPoint TGEDrag::ComponentSurfacePos(const TComponentMonitor& monitor) const {
    // During a drag the control has not moved, so the stored position (scaled, minus the window
    // origin) is where the component is.
    if (monitor.HasState(geosDragged)) return {monitor.X - view_.WinX(), monitor.Y - view_.WinY()};
    const TControl* control = monitor.Control();
    const TControl* surface = components_.Surface();
    QPoint at = control->Widget()->pos();
    // A nested control's position is relative to its parent widget, so it is mapped into surface
    // coordinates.
    if (surface && control->Parent() && control->Parent() != surface)
        at = control->Widget()->parentWidget()->mapTo(surface->Widget(), at);
    return at;
}

const TControl* TGEDrag::ContainerOf(const TComponent* item) const {
    // A control's container is its parent control. Graph objects and components that are not
    // controls count as lying on the surface.
    if (const TComponentMonitor* monitor = components_.MonitorOf(item); monitor && monitor->Control())
        return monitor->Control()->Parent();
    return components_.Surface();
}

// A component on the surface snaps its stored position to the grid and stands there.
void TGEDrag::SnapComponent(TComponentMonitor& monitor) {
    TControl* control = monitor.Control();
    // Only controls directly on the surface snap; nested ones keep their place.
    if (!control || control->Parent() != components_.Surface()) return;
    view_.SnapPoint(monitor.X, monitor.Y);
    components_.RepositionComponents();
}

void TGEDrag::MoveDraggedComponents(const QPoint& delta) {
    for (const auto& monitor : components_.Monitors()) {
        if (!monitor->HasState(geosDragged)) continue;
        // Only the stored position changes here; DropComponents moves the controls.
        monitor->X += delta.x();
        monitor->Y += delta.y();
    }
}

void TGEDrag::Move(int x, int y, bool ctrl) {
    if (components_.MonitorOf(selection_.Focused())) {
        // A dragged component follows the pointer; selected objects dragged with it as well.
        const QPoint delta(x - view_.MouseX(), y - view_.MouseY());
        if (delta.isNull()) return;
        MoveDraggedComponents(delta);
        if (dragKind_ == 2)
            for (TkvGECustomObj* object : SelectedObjects(selection_))
                if (object->HasStateFlag(geosDragged)) object->MoveBy(delta.x(), delta.y());
        asks_.repaint();
        return;
    }
    auto* focused = dynamic_cast<TkvGECustomObj*>(selection_.Focused());
    if (!focused) return;
    // The pointer plus the press offset, converted back into absolute units, is where the focused
    // point should be.
    const QPoint target = view_.FromScaled(QPoint(x + view_.WinX(), y + view_.WinY()) + dragOffset_);
    auto* link = dynamic_cast<TkvGELink*>(focused);
    // A link without a focused knee does not follow the pointer.
    if (link && link->FocusedKnee() < 0) return;
    const QPoint current = link ? link->Coords()->Point(link->FocusedKnee()) : focused->GetPosition();
    const QPoint delta = target - current;
    if (delta.isNull()) return;
    if (link)
        link->MoveKneeBy(delta.x(), delta.y());
    else
        focused->MoveBy(delta.x(), delta.y());
    // This counts any other selected object, dragged or not, so a selected neighbour stops the
    // Ctrl move of links below.
    bool othersSelected = false;
    for (TkvGECustomObj* object : SelectedObjects(selection_)) {
        if (object == focused) continue;
        othersSelected = true;
        if (object->HasStateFlag(geosDragged)) object->MoveBy(delta.x(), delta.y());
    }
    // A node dragged alone with Ctrl takes the bends of its links along.
    if (ctrl && !link && !othersSelected)
        for (TkvGELink* attached : model_.LinksAt(focused)) attached->MoveBy(delta.x(), delta.y());
    // In a mixed drag, dragged components shift by the same delta as the objects.
    if (dragKind_ == 2) MoveDraggedComponents(delta);
    asks_.repaint();
}

void TGEDrag::End(int x, int y) {
    // A nested call during End returns at once. The guard clears gesDragging and the flag on every
    // exit, the early return below included.
    if (endingDrag_) return;
    endingDrag_ = true;
    const auto done = qScopeGuard([this] {
        view_.SetState(view_.State() & ~quint32(gesDragging));
        endingDrag_ = false;
    });
    TControl* surface = components_.Surface();
    // The grab is released even when no drag is under way.
    if (surface) surface->Widget()->releaseMouse();
    TComponent* focusedItem = selection_.Focused();
    if (!Dragging() || !focusedItem) return;
    // Components are placed before the object bits are cleared. DropComponents clears the
    // components' own bits.
    if (dragKind_ != 0) DropComponents(x, y);
    auto* focused = dynamic_cast<TkvGECustomObj*>(focusedItem);
    // The focused object is cleared apart from the rest, because it may not be in the selection.
    if (focused) selection_.RemoveStateBits(focused, geosDragged);
    const std::vector<TkvGECustomObj*> selected = SelectedObjects(selection_);
    for (TkvGECustomObj* object : selected) selection_.RemoveStateBits(object, geosDragged);
    if (view_.HasJobMode(gejmAdjustObjInsrtnToGrid)) {
        if (focused) focused->SnapToGrid();
        // The focused component snaps only when it sits directly on the surface.
        if (TComponentMonitor* monitor = components_.MonitorOf(focusedItem)) SnapComponent(*monitor);
        for (TkvGECustomObj* object : selected) object->SnapToGrid();
    }
    asks_.repaint();
    view_.SetModified();
}

// The dragged components go into the deepest control under the pointer, or onto the surface when
// there is none or, with the container check on, it cannot hold controls.
void TGEDrag::DropComponents(int x, int y) {
    TControl* surface = components_.Surface();
    TControl* target = surface;
    if (surface) {
        // The walk goes up from the deepest widget at the point to the first widget that is a
        // TControl, skipping plain widgets inside controls.
        for (QWidget* widget = surface->Widget()->childAt(x, y); widget && widget != surface->Widget();
             widget = widget->parentWidget()) {
            auto* control = dynamic_cast<TControl*>(widget);
            if (!control) continue;
            target = control;
            break;
        }
        if (target != surface && view_.HasJobMode(gejmCheckContainerOnObjIns) && !target->CanHoldControls()) {
            // The host hears about the refused target with code -4, and the drop falls back to the
            // surface.
            asks_.message({QVariant::fromValue<TComponent*>(target), -4});
            target = surface;
        }
    }
    std::vector<TComponentMonitor*> dragged;
    for (const auto& monitor : components_.Monitors())
        if (monitor->HasState(geosDragged)) dragged.push_back(monitor.get());
    for (TComponentMonitor* monitor : dragged) {
        TControl* control = monitor->Control();
        // A control is never placed into itself. Without a surface no control moves, but the bits
        // are still cleared.
        if (control && target && control != target) {
            // The stored position minus the window origin is the surface position; for example,
            // X=300 and WinX=100 give 200. For a control target it is then mapped into that
            // control's coordinates.
            QPoint at(monitor->X - view_.WinX(), monitor->Y - view_.WinY());
            if (target != surface) at = target->Widget()->mapFrom(surface->Widget(), at);
            control->SetParent(target);
            control->SetBounds(at.x(), at.y(), control->Width(), control->Height());
        }
        components_.RemoveComponentStateBits(*monitor, geosDragged);
    }
}

void TGEDrag::MoveSelection(int dx, int dy) {
    const std::vector<TkvGECustomObj*> selected = SelectedObjects(selection_);
    const std::vector<TComponentMonitor*> components = SelectedComponents();
    // A zero step or an empty selection changes nothing and does not mark the view modified.
    if ((dx == 0 && dy == 0) || (selected.empty() && components.empty())) return;
    for (TkvGECustomObj* object : selected) object->MoveBy(dx, dy);
    for (TComponentMonitor* monitor : components) {
        TControl* control = monitor->Control();
        if (!control) continue;
        // The control and its stored position move together, so a later RepositionComponents keeps
        // the new place.
        control->SetBounds(control->Left() + dx, control->Top() + dy, control->Width(), control->Height());
        monitor->X += dx;
        monitor->Y += dy;
        monitor->RefreshSelector();
    }
    view_.SetModified();
}

std::vector<TComponentMonitor*> TGEDrag::SelectedComponents() const {
    std::vector<TComponentMonitor*> monitors;
    for (TComponent* item : selection_.Items())
        if (TComponentMonitor* monitor = components_.MonitorOf(item)) monitors.push_back(monitor);
    return monitors;
}

void TGEDrag::ResizeSelection(int dx, int dy) {
    bool resized = false;
    for (TkvGECustomObj* object : SelectedObjects(selection_)) {
        auto* node = dynamic_cast<TkvGECustomNodal*>(object);
        const TPicture* image = node ? node->GetObjectImage() : nullptr;
        // Links, nodes without an image, and images with no width or height are skipped, which
        // also keeps the division below from dividing by zero.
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
    // The view is marked modified only when some item was resized.
    if (resized) view_.SetModified();
}
