/*
 * Turns pointer, key, wheel and component design messages into focus, selection, drag, link
 * drawing, rubber band, panning and component resizing. TGEInteraction holds the graph, model,
 * view state, selection and components, and owns a drag helper and a link-drawing helper that
 * share them. It reaches its host through the Asks callbacks for hit testing, zooming, the
 * clipboard and menus. The down, move and up handlers dispatch by button to left and right
 * helpers. The view-state bits gesMenuPending, gesPanning and gesComponentResizing, together with
 * resized_, carry state between these calls.
 */
#include "graph/GraphInteraction.h"

#include "controls/Control.h"
#include "graph/GraphComponents.h"
#include "graph/GraphInput.h"
#include "graph/GraphLink.h"
#include "graph/GraphModel.h"
#include "graph/GraphNode.h"
#include "graph/GraphSelection.h"
#include "graph/GraphViewState.h"
#include "graph/RubberBand.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QRect>
#include <QScopeGuard>

namespace {

// One pointer move at a time for all graphs: a move handler that lets events run must not see
// the next move.
bool moveRunning = false;

// The step of the Ctrl and Shift arrow keys.
QPoint ArrowStep(int key) {
    switch (key) {
        case gekRight: return {1, 0};
        case gekLeft: return {-1, 0};
        case gekUp: return {0, -1};
        case gekDown: return {0, 1};
        default: return {};
    }
}

}  // namespace

// The drag and link-drawing helpers get the same model, view state and selection and are handed
// Asks, so they reach the host through the same callbacks.
TGEInteraction::TGEInteraction(TComponent& graph, TGEModel& model, TGEViewState& view_, TGESelection& selection_,
                               TGEComponents& components)
    : graph_(graph),
      model_(model),
      view_(view_),
      selection_(selection_),
      components_(components),
      drag_(graph, model, view_, selection_, components, Asks),
      linkDrawing_(model, view_, selection_, Asks) {}

void TGEInteraction::SelectionChanged() const { Asks.change(gecSelectionChanged, &selection_.Items()); }

TGEHit TGEInteraction::HitAt(int x, int y) const {
    // x and y are surface pixels; adding the window origin gives the scaled position the hit test
    // takes.
    return Asks.hitTest(QPoint(x + view_.WinX(), y + view_.WinY()));
}

bool TGEInteraction::DropFocus() {
    // Answers false only when nothing has the focus. A graph object loses geosFocused through the
    // selection, a monitored component through its monitor, and any other item is simply
    // unfocused.
    TComponent* focused = selection_.Focused();
    if (!focused) return false;
    if (auto* object = dynamic_cast<TkvGECustomObj*>(focused))
        selection_.RemoveStateBits(object, geosFocused);
    else if (TComponentMonitor* monitor = components_.MonitorOf(focused))
        components_.RemoveComponentStateBits(*monitor, geosFocused);
    else
        selection_.UnfocusItem(focused);
    return true;
}

void TGEInteraction::HandleMouseDown(TGEMouseButton button, TGEShiftState shift, int x, int y) {
    // The surface takes the keyboard focus even for a hidden graph, which then ignores the press.
    Asks.focusSurface();
    if (!Asks.visible()) return;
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
    bool handled = false;
    // The host may claim the press first; when it sets handled, the graph does nothing more.
    // objectMouseDown takes y before x.
    Asks.objectMouseDown(handled, hit.onCaption, hit.object, y, x, shift);
    if (handled) return;
    if (hit.object) return;  // a drag may start with the next move
    // On empty space the focus goes, and a rubber band starts at the press point with zero size
    // and no constraint.
    if (DropFocus()) Repaint();
    if (TkvRubberBand* band = Asks.rubberBand()) {
        band->SetConstraint(rbcNone);
        band->Begin(x, y, 0, 0);
    }
}

void TGEInteraction::HandleMouseMove(TComponent* source, TGEShiftState shift, int x, int y) {
    // A move arriving while another is being handled is dropped, not queued. The guard clears the
    // flag on every exit from this function.
    if (moveRunning || !Asks.visible()) return;
    moveRunning = true;
    const auto done = qScopeGuard([] { moveRunning = false; });
    // A held right button wins over a held left one; with neither held, the move is a hover.
    if (shift & gessRight)
        RightMove(x, y);
    else if (shift & gessLeft)
        LeftMove(source, shift, x, y);
    else
        Hover(source, shift, x, y);
    // The stored position is updated only after the handlers ran, so they still see the previous
    // position in MouseX and MouseY.
    if (x == view_.MouseX() && y == view_.MouseY()) return;
    view_.PointerMoved(x, y);
    Asks.pointerMoved();
}

void TGEInteraction::Hover(TComponent* source, TGEShiftState, int x, int y) {
    // A drag still running with no button held ends here at the current point.
    if (drag_.Dragging()) {
        drag_.End(x, y);
        return;
    }
    if (linkDrawing_.Drawing()) linkDrawing_.Follow(x, y);
    TComponent* focused = selection_.Focused();
    if (source) {
        // A component takes the focus as the pointer comes onto it.
        TComponentMonitor* monitor = components_.MonitorOf(source);
        // Nothing changes when the component already has the focus or has no monitor.
        if (source == focused || !monitor) return;
        DropFocus();
        components_.AddComponentStateBits(*monitor, geosFocused);
        Repaint();
        return;
    }
    const TGEHit hit = HitAt(x, y);
    if (!hit.object) {
        if (focused && DropFocus()) Repaint();
        return;
    }
    auto* link = dynamic_cast<TkvGELink*>(hit.object);
    if (hit.object == focused) {
        // Moving along the focused link from its centre to a knee focuses that knee, so that
        // the knee can be dragged without leaving the link first.
        if (link && hit.knee >= 0 && link->FocusedKnee() != hit.knee) {
            link->SetFocusedKnee(hit.knee);
            Repaint();
        }
        return;
    }
    // Links take the focus only in the gejmEnableLinks job mode; otherwise the current focus
    // stays.
    if (link && !view_.HasJobMode(gejmEnableLinks)) return;
    DropFocus();
    selection_.AddStateBits(hit.object, geosFocused);
    if (link && hit.knee >= 0) link->SetFocusedKnee(hit.knee);
    Repaint();
}

void TGEInteraction::LeftMove(TComponent* source, TGEShiftState shift, int x, int y) {
    TkvRubberBand* band = Asks.rubberBand();
    if (band && band->Active()) {
        band->Stretch(x, y);
        return;
    }
    // A move that did not change the position, or one with nothing focused, does nothing. Ctrl
    // held during a move is passed on to the drag.
    if ((x == view_.MouseX() && y == view_.MouseY()) || !selection_.Focused()) return;
    if (drag_.Dragging())
        drag_.Move(x, y, (shift & gessCtrl) != 0);
    else
        drag_.Begin(source, shift, x, y);
}

void TGEInteraction::HandleMouseUp(TGEMouseButton button, TGEShiftState shift, int x, int y) {
    if (!Asks.visible()) return;
    if (button == gembLeft)
        LeftUp(shift, x, y);
    else if (button == gembRight)
        RightUp(shift, x, y);
}

void TGEInteraction::LeftUp(TGEShiftState shift, int x, int y) {
    TkvRubberBand* band = Asks.rubberBand();
    // The branches are tried in order: component resize, rubber band, drag, release over the
    // focused item, and release over nothing, which selects the graph itself. For a resize, the
    // band's rectangle less one pixel in width and height becomes the control's bounds.
    if (ResizedComponent() && band && band->Active()) {
        band->End(x, y);
        const QRect edges = band->Rect();
        EndComponentResize(QRect(edges.topLeft(), edges.size() - QSize(1, 1)));
    } else if (band && band->Active())
        EndRubberBand(x, y);
    else if (drag_.Dragging())
        drag_.End(x, y);
    else if (TComponent* focused = selection_.Focused())
        SelectFocused(focused, shift);
    else
        SelectGraph();
    // Any link drawing is ended on every left release, whichever branch ran.
    linkDrawing_.End();
}

void TGEInteraction::SelectFocused(TComponent* item, TGEShiftState shift) {
    // Shift toggles: a selected item is removed, and an unselected one is added to the selection.
    // Ctrl adds, and no modifier replaces the selection.
    if (shift & gessShift) {
        if (selection_.Contains(item)) {
            selection_.Remove(item);
            Repaint();
            return;
        }
    } else if (!(shift & gessCtrl)) {
        ClearSelection();
    }
    // The graph is selected only alone.
    selection_.Remove(&graph_);
    selection_.Add(item);
    SelectionChanged();
    Repaint();
}

void TGEInteraction::SelectGraph() {
    ClearSelection();
    // The graph stands in the selection whenever nothing else is selected.
    selection_.Add(&graph_);
    SelectionChanged();
    Asks.focusSurface();
    Repaint();
}

void TGEInteraction::ClearSelection() {
    const TGEItemList items = selection_.Items();
    // Items are taken from a copy because Remove changes the selection as it goes; they are
    // removed from last to first.
    for (auto item = items.rbegin(); item != items.rend(); ++item) selection_.Remove(*item);
}

void TGEInteraction::EndRubberBand(int x, int y) {
    TkvRubberBand* band = Asks.rubberBand();
    band->End(x, y);
    ClearSelection();
    // The band is in surface pixels; shifting it by the window origin makes it comparable with
    // scaled object centres.
    const QRect area = band->Rect().translated(view_.WinX(), view_.WinY());
    for (TkvGECustomObj* object : model_.Objects())
        if (area.contains(object->GetCentre(view_.ScaleByX(), view_.ScaleByY()))) selection_.Add(object);
    // Components standing on the surface join by their centres as well.
    for (const auto& monitor : components_.Monitors()) {
        const TControl* control = monitor->Control();
        // Only controls whose parent is the surface itself can join.
        if (!control || !components_.Surface() || control->Parent() != components_.Surface()) continue;
        const QPoint centre(control->Left() + control->Width() / 2 + view_.WinX(),
                            control->Top() + control->Height() / 2 + view_.WinY());
        if (area.contains(view_.ToScaled(centre))) selection_.Add(monitor->Component());
    }
    // An empty band selects the graph, which reports the change and repaints on its own.
    if (selection_.Items().empty()) {
        SelectGraph();
        return;
    }
    SelectionChanged();
    Repaint();
}

// ---- keys, the wheel and the double click

void TGEInteraction::HandleKeyDown(int& key, TGEShiftState shift) {
    if (!Asks.visible()) return;
    // In-place editing blocks Delete and the clipboard keys, but not zooming or the arrow keys.
    const bool editing = view_.InState(gesInPlaceEditing);
    const bool ctrl = (shift & gessCtrl) != 0;
    const bool withShift = (shift & gessShift) != 0;
    bool handled = false;
    switch (key) {
        case gekDelete:
            handled = !editing && DeleteKey(shift);
            break;
        case gekNumPlus:
        case gekNumMinus:
            Asks.zoom(key == gekNumPlus ? 1 : -1, ctrl);
            handled = true;
            break;
        case gekC:
        case gekV:
        case gekX:
        case gekInsert:
            if (editing) break;
            // Ctrl+C and Ctrl+Insert copy (not with Shift), Ctrl+X cuts, and Ctrl+V or
            // Shift+Insert pastes.
            if ((key == gekC || key == gekInsert) && ctrl && !withShift) {
                Asks.copy();
                handled = true;
            } else if (key == gekX && ctrl) {
                Asks.cut();
                handled = true;
            } else if ((key == gekV && ctrl) || (key == gekInsert && withShift && !ctrl)) {
                // The host pastes first what the graph cannot (a file name on the clipboard).
                if (!Asks.change(gecPasteRequest, nullptr)) Asks.paste();
                handled = true;
            }
            break;
        case gekRight:
        case gekLeft:
        case gekUp:
        case gekDown: {
            const QPoint step = ArrowStep(key);
            // Ctrl+arrow moves the selection one step and Shift+arrow resizes it. Only the resize
            // marks the key handled, so a Ctrl+arrow key still reaches the caller.
            if (ctrl) {
                drag_.MoveSelection(step.x(), step.y());
                Repaint();
            } else if (withShift) {
                drag_.ResizeSelection(step.x(), step.y());
                Repaint();
                handled = true;
            }
            break;
        }
        default: break;
    }
    // A key the graph used becomes 0, so the caller does not act on it again.
    if (handled) key = 0;
}

bool TGEInteraction::DeleteKey(TGEShiftState shift) {
    // Shift+Delete on a focused link removes only its focused knee.
    if (auto* link = dynamic_cast<TkvGELink*>(selection_.Focused()); link && (shift & gessShift)) {
        link->DeleteFocusedKnee();
        Repaint();
        return true;
    }
    bool deleted = false;
    // The focused object goes only with Ctrl: the focus follows the pointer.
    if ((shift & gessCtrl) && selection_.Focused()) {
        Asks.deleteItem(selection_.Focused());
        deleted = true;
    }
    const TGEItemList items = selection_.Items();
    // The selection goes to the host for deletion unless it holds only the graph itself.
    if (!items.empty() && !(items.size() == 1 && items.front() == &graph_)) {
        Asks.deleteList(items);
        deleted = true;
    }
    if (!deleted) return false;
    Asks.focusSurface();
    Repaint();
    return true;
}

bool TGEInteraction::HandleWheel(int direction, TGEShiftState shift, const QPoint& pointer, const QSize& surface) {
    // The wheel is left unhandled outside the surface or with no direction. Any positive direction
    // is one zoom step in, and any negative one is a step out.
    if (!Asks.visible() || !QRect(QPoint(0, 0), surface).contains(pointer) || direction == 0) return false;
    Asks.zoom(direction > 0 ? 1 : -1, (shift & gessCtrl) != 0);
    return true;
}

void TGEInteraction::HandleDoubleClick() {
    if (view_.InState(gesInPlaceEditing)) return;
    const TGEHit hit = HitAt(view_.MouseX(), view_.MouseY());
    // A double click on an object's body does nothing. On a caption or empty space, it adds a node
    // at the last pointer position when there is no template or the template is a node.
    if (hit.object && !hit.onCaption) return;
    TPersistent* templ = Asks.objectTemplate();
    if (!templ || dynamic_cast<TkvGECustomNode*>(templ)) Asks.addNode(view_.MouseX(), view_.MouseY());
    Repaint();
}

// ---- the right button: drawing links, panning and the popup menu

void TGEInteraction::RightDown(int x, int y) {
    const TGEHit hit = HitAt(x, y);
    // A right press on an object that is not background starts a link from it; otherwise the popup
    // menu becomes pending.
    if (hit.object && !linkDrawing_.Drawing() && !hit.object->Background()) linkDrawing_.Begin(hit.object, x, y);
    if (!linkDrawing_.Drawing()) view_.SetState(view_.State() | gesMenuPending);
}

void TGEInteraction::RightMove(int x, int y) {
    // The first right-button move only cancels the pending menu, so dragging never opens it;
    // drawing or panning starts with the next move.
    if (view_.InState(gesMenuPending)) {
        view_.SetState(view_.State() & ~quint32(gesMenuPending));
        return;
    }
    if (linkDrawing_.Drawing()) {
        linkDrawing_.Track(HitAt(x, y).object, x, y);
    } else if (view_.HasJobMode(gejmScrollable)) {
        if (!view_.InState(gesPanning)) view_.SetState(view_.State() | gesPanning);
        // The window moves against the pointer: a pointer step of +10 in x lowers WinX by 10.
        // MouseX still holds the previous position at this point.
        view_.SetWinX(view_.WinX() - (x - view_.MouseX()));
        view_.SetWinY(view_.WinY() - (y - view_.MouseY()));
        Repaint();
    }
}

void TGEInteraction::RightUp(TGEShiftState shift, int x, int y) {
    // A right release with no move in between opens the popup menu at the release point.
    if (view_.InState(gesMenuPending)) {
        view_.SetState(view_.State() & ~quint32(gesMenuPending));
        Asks.popupMenu(x, y);
    }
    if (linkDrawing_.Drawing() && linkDrawing_.Source()) linkDrawing_.Drop(HitAt(x, y).object, shift, x, y);
    if (view_.InState(gesPanning)) EndPanning();
}

void TGEInteraction::EndPanning() {
    // Components are repositioned for the new window origin, the panning bit is cleared, and the
    // view is marked modified.
    components_.RepositionComponents();
    view_.SetState(view_.State() & ~quint32(gesPanning));
    view_.SetModified();
    components_.RefreshSelectors();
}

// ---- resizing a component by a handle, and the design-time messages of components

QRect TGEInteraction::StartComponentResize(TComponentMonitor& monitor, int index) {
    TControl* control = monitor.Control();
    TControl* surface = components_.Surface();
    if (!control) return {};
    // resized_ holds the component until EndComponentResize. ResizedComponent looks up its monitor
    // again each time, so a component that has lost its monitor no longer counts as resized.
    resized_ = monitor.Component();
    view_.SetState(view_.State() | gesComponentResizing);
    QPoint at = control->Widget()->pos();
    // A control inside another container has its position mapped into surface coordinates.
    if (surface && control->Parent() && control->Parent() != surface)
        at = control->Widget()->parentWidget()->mapTo(surface->Widget(), at);
    const QRect rect(at, control->Widget()->size());
    control->SetVisible(false);
    if (TkvRubberBand* band = Asks.rubberBand()) {
        // The pressed handle is the moving corner: middle handles move along one axis only.
        const int w = rect.width();
        const int h = rect.height();
        const bool left = index == 0 || index == 6 || index == 7;
        // The handles run clockwise from top-left: 0, 1 and 2 along the top, 3 on the right, 4 at
        // bottom-right, 5 at the bottom, 6 at bottom-left and 7 on the left.
        const bool top = index <= 2;
        band->SetConstraint(index == 1 || index == 5 ? rbcVerti : index == 3 || index == 7 ? rbcHoriz : rbcNone);
        // The band is anchored at the corner opposite the handle, with a signed size pointing back
        // to it. For example, handle 0 on a 40x20 rectangle at 10,10 begins at 50,30 with size
        // -40,-20.
        band->Begin(left ? rect.x() + w : rect.x(), top ? rect.y() + h : rect.y(), left ? -w : w, top ? -h : h);
    }
    // The surface grabs the mouse until EndComponentResize releases it.
    if (surface) surface->Widget()->grabMouse();
    return rect;
}

void TGEInteraction::EndComponentResize(const QRect& surfaceRect) {
    TComponentMonitor* monitor = ResizedComponent();
    resized_ = nullptr;
    TControl* surface = components_.Surface();
    if (surface) surface->Widget()->releaseMouse();
    view_.SetState(view_.State() & ~quint32(gesComponentResizing));
    if (!monitor || !monitor->Control()) return;
    TControl* control = monitor->Control();
    // normalized() turns a band dragged past its anchor into a rectangle with positive size.
    const QRect band = surfaceRect.normalized();
    QPoint at = band.topLeft();
    if (surface && control->Parent() && control->Parent() != surface)
        at = control->Widget()->parentWidget()->mapFrom(surface->Widget(), at);
    control->SetBounds(at.x(), at.y(), band.width(), band.height());
    control->SetVisible(true);
    monitor->RefreshSelector();
    view_.SetModified();
}

TComponentMonitor* TGEInteraction::ResizedComponent() const {
    return resized_ ? components_.MonitorOf(resized_) : nullptr;
}

bool TGEInteraction::HandleComponentMessage(TComponent* component, QEvent* event) {
    // Outside design mode the answer is false and the graph leaves the event to the component.
    if (!view_.HasJobMode(gejmDesignMode)) return false;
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
        // A key without a graph code is not taken; a known key is taken only when HandleKeyDown
        // cleared it.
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
        // Only a left release is passed on, but every release is taken.
        if (mouse->button() == Qt::LeftButton) {
            const QPoint at = surfacePoint(mouse);
            HandleMouseUp(gembLeft, ShiftOf(mouse->modifiers(), mouse->buttons()), at.x(), at.y());
        }
        return true;
    }
    // Presses, double clicks, wheel and context-menu events are taken without action, so the
    // component itself does not react to them in design mode.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        return true;
    default: return false;
    }
}
