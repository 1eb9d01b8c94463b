// Keys, the wheel and the double click of a graph.

#include "graph/GraphInteraction.h"

#include "graph/Graph.h"
#include "graph/GraphLink.h"
#include "graph/GraphNode.h"

#include <QRect>

namespace {

// The step of the Ctrl and Shift arrow keys.
QPoint ArrowStep(int key) {
    // One unit in surface directions, y growing downward; any other key gives (0, 0).
    switch (key) {
        case gekRight: return {1, 0};
        case gekLeft: return {-1, 0};
        case gekUp: return {0, -1};
        case gekDown: return {0, 1};
        default: return {};
    }
}

}  // namespace

// Nothing happens while the graph is hidden. Only handled keys are zeroed so the host can pass the
// rest on; Ctrl+arrows move the selection but leave the key as is, while Shift+arrows resize and
// zero it.
void TGEInteraction::HandleKeyDown(int& key, TGEShiftState shift) {
    if (!graph_.Visible()) return;
    const bool editing = graph_.ViewState().InState(gesInPlaceEditing);
    const bool ctrl = (shift & gessCtrl) != 0;
    const bool withShift = (shift & gessShift) != 0;
    bool handled = false;
    switch (key) {
        case gekDelete:
            // During in-place editing Delete is not handled here and the key stays as it was.
            handled = !editing && DeleteKey(shift);
            break;
        case gekNumPlus:
        case gekNumMinus:
            // Plus and minus zoom even while editing, with Ctrl passed as the step's second
            // argument.
            graph_.ZoomStep(key == gekNumPlus ? 1 : -1, ctrl);
            handled = true;
            break;
        case gekC:
        case gekV:
        case gekX:
        case gekInsert:
            if (editing) break;
            // Ctrl+C and Ctrl+Insert copy, Ctrl+X cuts with or without Shift, Ctrl+V or
            // Shift+Insert pastes; Ctrl+Shift+C and Ctrl+Shift+Insert match nothing and stay
            // unhandled.
            if ((key == gekC || key == gekInsert) && ctrl && !withShift) {
                graph_.CopyToClipboard();
                handled = true;
            } else if (key == gekX && ctrl) {
                graph_.CutToClipboard();
                handled = true;
            } else if ((key == gekV && ctrl) || (key == gekInsert && withShift && !ctrl)) {
                // The host pastes first what the graph cannot (a file name on the clipboard).
                if (!graph_.Change(gecPasteRequest)) graph_.PasteFromClipboard();
                handled = true;
            }
            break;
        case gekRight:
        case gekLeft:
        case gekUp:
        case gekDown: {
            const QPoint step = ArrowStep(key);
            if (ctrl) {
                MoveSelection(step.x(), step.y());
                graph_.Repaint();
            } else if (withShift) {
                ResizeSelection(step.x(), step.y());
                graph_.Repaint();
                handled = true;
            }
            break;
        }
        default: break;
    }
    if (handled) key = 0;
}

// Shift on a focused link deletes only its focused knee. Otherwise Ctrl deletes the focused
// object, then the selection is deleted; false tells the caller that nothing went.
bool TGEInteraction::DeleteKey(TGEShiftState shift) {
    TGESelection& selection = graph_.Selection();
    if (auto* link = dynamic_cast<TkvGELink*>(selection.Focused()); link && (shift & gessShift)) {
        link->DeleteFocusedKnee();
        graph_.Repaint();
        return true;
    }
    bool deleted = false;
    // The focused object goes only with Ctrl: the focus follows the pointer.
    if ((shift & gessCtrl) && selection.Focused()) {
        graph_.DeleteObject(selection.Focused());
        deleted = true;
    }
    const TGEItemList items = selection.Items();
    // A selection holding only the graph itself is skipped, so Delete never removes the graph.
    if (!items.empty() && !(items.size() == 1 && items.front() == &graph_)) {
        graph_.DeleteList(items);
        deleted = true;
    }
    if (!deleted) return false;
    graph_.FocusSurface();
    graph_.Repaint();
    return true;
}

bool TGEInteraction::HandleWheel(int direction, TGEShiftState shift, const QPoint& pointer, const QSize& surface) {
    // A zero direction or a pointer outside the surface rectangle leaves the wheel to the host.
    if (!graph_.Visible() || !QRect(QPoint(0, 0), surface).contains(pointer) || direction == 0) return false;
    graph_.ZoomStep(direction > 0 ? 1 : -1, (shift & gessCtrl) != 0);
    return true;
}

void TGEInteraction::HandleDoubleClick() {
    const TGEViewState& view = graph_.ViewState();
    if (view.InState(gesInPlaceEditing)) return;
    const TGEHit hit = HitAt(view.MouseX(), view.MouseY());
    // A double click on an object's body does nothing; on its caption or on empty space it may add
    // a node at the last mouse point.
    if (hit.object && !hit.onCaption) return;
    TPersistent* templ = nullptr;
    if (graph_.OnGetTemplate) graph_.OnGetTemplate(&graph_, nullptr, templ);
    // No template or a node template adds a node; any other template adds nothing, but the graph
    // still repaints.
    if (!templ || dynamic_cast<TkvGECustomNode*>(templ)) graph_.AddNode(view.MouseX(), view.MouseY(), nullptr, -1);
    graph_.Repaint();
}
