// Pointer input of a graph: presses, moves and releases, focus that follows the pointer, and
// selection by click and by rubber band.

#include "graph/GraphInteraction.h"

#include "controls/Control.h"
#include "graph/Graph.h"
#include "graph/GraphInput.h"
#include "graph/GraphLink.h"
#include "graph/RubberBand.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopeGuard>

namespace {

// One pointer move at a time for all graphs: a move handler that lets events run must not see
// the next move.
bool moveRunning = false;

}  // namespace

TGEInteraction::TGEInteraction(TkvCustomGE& graph) : graph_(graph), components_(graph.Components()) {}

// The window point is shifted by the scroll offset WinX/WinY into graph coordinates before hit
// testing.
TGEHit TGEInteraction::HitAt(int x, int y) const {
    const TGEViewState& view = graph_.ViewState();
    return ObjectAt(graph_, QPoint(x + view.WinX(), y + view.WinY()));
}

// Focus is removed according to the item's kind: a graph object loses its state bit in the
// selection, a monitored component loses its component state bit, and anything else is unfocused
// directly. The result tells callers whether to repaint.
bool TGEInteraction::DropFocus() {
    TComponent* focused = graph_.Selection().Focused();
    if (!focused) return false;
    if (auto* object = dynamic_cast<TkvGECustomObj*>(focused))
        graph_.Selection().RemoveStateBits(object, geosFocused);
    else if (TComponentMonitor* monitor = components_.MonitorOf(focused))
        components_.RemoveComponentStateBits(*monitor, geosFocused);
    else
        graph_.Selection().UnfocusItem(focused);
    return true;
}

void TGEInteraction::HandleMouseDown(TGEMouseButton button, TGEShiftState shift, int x, int y) {
    // The surface takes keyboard focus even when the graph is hidden.
    graph_.FocusSurface();
    if (!graph_.Visible()) return;
    if (button == gembLeft) {
        if (shift & gessDouble)
            HandleDoubleClick();
        else
            LeftDown(shift, x, y);
    } else if (button == gembRight) {
        RightDown(x, y);
    }
}

void TGEInteraction::LeftDown(TGEShiftState shift, int x, int y) {
    const TGEHit hit = HitAt(x, y);
    // The handler may claim the press by setting handled, which skips the default handling.
    if (graph_.OnObjectMouseDown) {
        bool handled = false;
        graph_.OnObjectMouseDown(&graph_, handled, hit.onCaption, hit.object, y, x, shift);
        if (handled) return;
    }
    // A press on empty ground drops any focus and starts a zero-sized, unconstrained rubber band
    // at the press point.
    if (hit.object) return;  // a drag may start with the next move
    if (DropFocus()) graph_.Repaint();
    if (TkvRubberBand* band = graph_.RubberBand()) {
        band->SetConstraint(rbcNone);
        band->Begin(x, y, 0, 0);
    }
}

void TGEInteraction::HandleMouseMove(TComponent* source, TGEShiftState shift, int x, int y) {
    // The scope guard clears the flag on every return path.
    if (moveRunning || !graph_.Visible()) return;
    moveRunning = true;
    const auto done = qScopeGuard([] { moveRunning = false; });
    // The right button takes priority over the left; with no button down, the move is a hover.
    if (shift & gessRight)
        RightMove(x, y);
    else if (shift & gessLeft)
        LeftMove(source, shift, x, y);
    else
        Hover(source, shift, x, y);
    TGEViewState& view = graph_.ViewState();
    // Handlers run before the stored position is updated, so LeftMove compares against the
    // previous position. Notification fires only when the pointer really moved.
    if (x == view.MouseX() && y == view.MouseY()) return;
    view.PointerMoved(x, y);
    if (graph_.OnMouseMoveNotify) graph_.OnMouseMoveNotify(&graph_);
}

void TGEInteraction::Hover(TComponent* source, TGEShiftState, int x, int y) {
    // A drag still running when no button is down is ended at this point.
    if (Dragging()) {
        EndDrag(x, y);
        return;
    }
    if (graph_.ViewState().InState(gesLinkDrawing)) DrawRubberLink(x, y);
    TComponent* focused = graph_.Selection().Focused();
    if (source) {
        // A component takes the focus as the pointer comes onto it.
        TComponentMonitor* monitor = components_.MonitorOf(source);
        // The source is the component under the pointer. Nothing happens when it is already
        // focused or has no monitor.
        if (source == focused || !monitor) return;
        DropFocus();
        components_.AddComponentStateBits(*monitor, geosFocused);
        graph_.Repaint();
        return;
    }
    const TGEHit hit = HitAt(x, y);
    // When the pointer is over empty ground, the focus is dropped.
    if (!hit.object) {
        if (focused && DropFocus()) graph_.Repaint();
        return;
    }
    auto* link = dynamic_cast<TkvGELink*>(hit.object);
    if (hit.object == focused) {
        // Moving along the focused link from its centre to a knee focuses that knee, so that
        // the knee can be dragged without leaving the link first.
        if (link && hit.knee >= 0 && link->FocusedKnee() != hit.knee) {
            link->SetFocusedKnee(hit.knee);
            graph_.Repaint();
        }
        return;
    }
    // Links take the focus only while the link job mode is enabled.
    if (link && !graph_.ViewState().HasJobMode(gejmEnableLinks)) return;
    DropFocus();
    graph_.Selection().AddStateBits(hit.object, geosFocused);
    if (link && hit.knee >= 0) link->SetFocusedKnee(hit.knee);
    graph_.Repaint();
}

void TGEInteraction::LeftMove(TComponent* source, TGEShiftState shift, int x, int y) {
    TkvRubberBand* band = graph_.RubberBand();
    // An active band follows the pointer. Otherwise a drag needs real movement and a focused item:
    // the first such move starts the drag, and later moves continue it, with Ctrl passed along.
    if (band && band->Active()) {
        band->Stretch(x, y);
        return;
    }
    const TGEViewState& view = graph_.ViewState();
    if ((x == view.MouseX() && y == view.MouseY()) || !graph_.Selection().Focused()) return;
    if (Dragging())
        DragMove(x, y, (shift & gessCtrl) != 0);
    else
        BeginDrag(source, shift, x, y);
}

void TGEInteraction::HandleMouseUp(TGEMouseButton button, TGEShiftState shift, int x, int y) {
    if (!graph_.Visible()) return;
    if (button == gembLeft)
        LeftUp(shift, x, y);
    else if (button == gembRight)
        RightUp(shift, x, y);
}

void TGEInteraction::LeftUp(TGEShiftState shift, int x, int y) {
    TkvRubberBand* band = graph_.RubberBand();
    // A component resize band is checked first, then a rubber band, a drag, a click on the focused
    // item and finally a click on empty ground. Link drawing ends after every left release.
    if (ResizedComponent() && band && band->Active()) {
        band->End(x, y);
        const QRect edges = band->Rect();
        EndComponentResize(QRect(edges.topLeft(), edges.size() - QSize(1, 1)));
    } else if (band && band->Active())
        EndRubberBand(x, y);
    else if (Dragging())
        EndDrag(x, y);
    else if (TComponent* focused = graph_.Selection().Focused())
        SelectFocused(focused, shift);
    else
        SelectGraph();
    EndLinkDrawing();
}

void TGEInteraction::SelectFocused(TComponent* item, TGEShiftState shift) {
    TGESelection& selection = graph_.Selection();
    // Shift toggles: a selected item is removed and nothing else changes, while an unselected one
    // is added. Ctrl adds to the selection. Neither key replaces the selection.
    if (shift & gessShift) {
        if (selection.Contains(item)) {
            selection.Remove(item);
            graph_.Repaint();
            return;
        }
    } else if (!(shift & gessCtrl)) {
        ClearSelection();
    }
    // The graph is selected only alone.
    selection.Remove(&graph_);
    selection.Add(item);
    graph_.Change(gecSelectionChanged, nullptr, &selection.Items());
    graph_.Repaint();
}

// The selection is replaced by the graph itself, with notification and repaint.
void TGEInteraction::SelectGraph() {
    ClearSelection();
    TGESelection& selection = graph_.Selection();
    selection.Add(&graph_);
    graph_.Change(gecSelectionChanged, nullptr, &selection.Items());
    graph_.FocusSurface();
    graph_.Repaint();
}

void TGEInteraction::ClearSelection() {
    TGESelection& selection = graph_.Selection();
    // A copy is taken because Remove changes the selection while it is walked. Items are removed
    // from last to first.
    const TGEItemList items = selection.Items();
    for (auto item = items.rbegin(); item != items.rend(); ++item) selection.Remove(*item);
}

void TGEInteraction::EndRubberBand(int x, int y) {
    TkvRubberBand* band = graph_.RubberBand();
    band->End(x, y);
    ClearSelection();
    const TGEViewState& view = graph_.ViewState();
    // The band rectangle is moved by the scroll offset. Objects join when their centre, taken at
    // the current scale, lies inside it.
    const QRect area = band->Rect().translated(view.WinX(), view.WinY());
    TGESelection& selection = graph_.Selection();
    for (TkvGECustomObj* object : graph_.Objects())
        if (area.contains(object->GetCentre(view.ScaleByX(), view.ScaleByY()))) selection.Add(object);
    // Components standing on the surface join by their centres as well.
    for (const auto& monitor : components_.Monitors()) {
        const TControl* control = monitor->Control();
        // Only controls placed directly on the surface are considered. Their centre is shifted by
        // the scroll offset and scaled before the test.
        if (!control || !components_.Surface() || control->Parent() != components_.Surface()) continue;
        const QPoint centre(control->Left() + control->Width() / 2 + view.WinX(),
                            control->Top() + control->Height() / 2 + view.WinY());
        if (area.contains(view.ToScaled(centre))) selection.Add(monitor->Component());
    }
    // An empty result selects the graph, which sends its own notification.
    if (selection.Items().empty()) {
        SelectGraph();
        return;
    }
    graph_.Change(gecSelectionChanged, nullptr, &selection.Items());
    graph_.Repaint();
}

QRect TGEInteraction::StartComponentResize(TComponentMonitor& monitor, int index) {
    TControl* control = monitor.Control();
    TControl* surface = components_.Surface();
    if (!control) return {};
    resized_ = monitor.Component();
    TGEViewState& view = graph_.ViewState();
    view.SetState(view.State() | gesComponentResizing);
    QPoint at = control->Widget()->pos();
    // A control inside a nested parent has its position mapped into surface coordinates, so that
    // the rectangle matches the band.
    if (surface && control->Parent() && control->Parent() != surface)
        at = control->Widget()->parentWidget()->mapTo(surface->Widget(), at);
    const QRect rect(at, control->Widget()->size());
    // The control is hidden while the band stands in for it.
    control->SetVisible(false);
    if (TkvRubberBand* band = graph_.RubberBand()) {
        // The pressed handle is the moving corner: middle handles move along one axis only.
        const int w = rect.width();
        const int h = rect.height();
        // Handles 0, 6 and 7 lie on the left, 0 to 2 on the top, 1 and 5 in the middle of the top
        // and bottom edges, and 3 and 7 in the middle of the right and left edges. The band is
        // anchored at the opposite corner and given a negative extent toward the moving corner.
        // Example: handle 0 on (10, 20, 100×50) begins at (110, 70) with extent (-100, -50).
        const bool left = index == 0 || index == 6 || index == 7;
        const bool top = index <= 2;
        band->SetConstraint(index == 1 || index == 5 ? rbcVerti : index == 3 || index == 7 ? rbcHoriz : rbcNone);
        band->Begin(left ? rect.x() + w : rect.x(), top ? rect.y() + h : rect.y(), left ? -w : w, top ? -h : h);
    }
    // The mouse is grabbed so that the release reaches the surface even off the control.
    if (surface) surface->Widget()->grabMouse();
    return rect;
}

void TGEInteraction::EndComponentResize(const QRect& surfaceRect) {
    TComponentMonitor* monitor = ResizedComponent();
    // The resize state and the mouse grab are cleared before the checks, so they end even when the
    // component is gone.
    resized_ = nullptr;
    TControl* surface = components_.Surface();
    TGEViewState& view = graph_.ViewState();
    if (surface) surface->Widget()->releaseMouse();
    view.SetState(view.State() & ~quint32(gesComponentResizing));
    if (!monitor || !monitor->Control()) return;
    TControl* control = monitor->Control();
    // normalized, because dragging past the anchor leaves a negative size. The top-left is mapped
    // back into the parent's coordinates.
    const QRect band = surfaceRect.normalized();
    QPoint at = band.topLeft();
    if (surface && control->Parent() && control->Parent() != surface)
        at = control->Widget()->parentWidget()->mapFrom(surface->Widget(), at);
    control->SetBounds(at.x(), at.y(), band.width(), band.height());
    control->SetVisible(true);
    monitor->RefreshSelector();
    view.SetModified();
}

TComponentMonitor* TGEInteraction::ResizedComponent() const {
    // The monitor is looked up on each call, so null is returned once the component is no longer
    // monitored.
    return resized_ ? components_.MonitorOf(resized_) : nullptr;
}

bool TGEInteraction::HandleComponentMessage(TComponent* component, QEvent* event) {
    // Only in design mode does the graph take over component events; otherwise the component
    // handles them itself.
    if (!graph_.ViewState().HasJobMode(gejmDesignMode)) return false;
    const TControl* surface = components_.Surface();
    auto* control = dynamic_cast<TControl*>(component);
    // The graph takes its pointer positions on the surface.
    const auto surfacePoint = [&](const QMouseEvent* mouse) {
        const QPoint at = mouse->position().toPoint();
        return surface && control ? control->Widget()->mapTo(surface->Widget(), at) : at;
    };
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        int code = KeyCodeOf(*key);
        // Keys with no code are left to the component.
        if (code == 0) return false;
        HandleKeyDown(code, ShiftOf(key->modifiers(), {}));
        return code == 0;
    }
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = surfacePoint(mouse);
        HandleMouseMove(component, ShiftOf(mouse->modifiers(), mouse->buttons()), at.x(), at.y());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            const QPoint at = surfacePoint(mouse);
            HandleMouseUp(gembLeft, ShiftOf(mouse->modifiers(), mouse->buttons()), at.x(), at.y());
        }
        // Every release is swallowed, but only a left release reaches the graph.
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        // In design mode, presses, double clicks, the wheel and context menus are swallowed, so
        // the component does not act on them.
        return true;
    default: return false;
    }
}
