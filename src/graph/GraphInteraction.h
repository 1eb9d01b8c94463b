#pragma once

#include "graph/GraphDrag.h"
#include "graph/GraphEvents.h"
#include "graph/GraphInteractionAsks.h"
#include "graph/GraphLinkDrawing.h"
#include "graph/GraphTypes.h"
#include "kernel/ComponentRef.h"

#include <QPoint>
#include <QRect>
#include <QSize>

class QEvent;
class TComponent;
class TComponentMonitor;
class TGEComponents;
class TGEModel;
class TGESelection;
class TGEViewState;
class TkvGECustomObj;

// Buttons the graph reacts to; the middle button does nothing.
enum TGEMouseButton { gembLeft, gembRight, gembMiddle };

// Virtual key codes of the keys the graph handles.
enum TGEKey : int {
    gekInsert = 0x2D,
    gekDelete = 0x2E,
    gekLeft = 0x25,
    gekUp = 0x26,
    gekRight = 0x27,
    gekDown = 0x28,
    gekC = 0x43,
    gekV = 0x56,
    gekX = 0x58,
    gekNumPlus = 0x6B,
    gekNumMinus = 0x6D,
};

// Turns the pointer, wheel and key input the host forwards into edits of one graph: focus that
// follows the pointer, selection by click and by rubber band, dragging, panning, drawing links
// through knees, inserting nodes and the editing keys. Positions are surface points; it holds no
// widget. It works on the graph's model, view state, selection and components, and asks the
// graph for the rest through the slots of Asks, which the graph fills.
class TGEInteraction {
public:
    // `graph` is the graph as an item of its own selection.
    TGEInteraction(TComponent& graph, TGEModel& model, TGEViewState& view, TGESelection& selection,
                   TGEComponents& components);
    TGEInteraction(const TGEInteraction&) = delete;
    TGEInteraction& operator=(const TGEInteraction&) = delete;

    // --- Entry points
    void HandleMouseDown(TGEMouseButton button, TGEShiftState shift, int x, int y);
    // `source` is the embedded component the move comes from (its point already converted to
    // the surface), none for a move on the surface itself.
    void HandleMouseMove(TComponent* source, TGEShiftState shift, int x, int y);
    void HandleMouseUp(TGEMouseButton button, TGEShiftState shift, int x, int y);
    // A handled key is set to 0.
    void HandleKeyDown(int& key, TGEShiftState shift);
    // `direction` > 0 for the wheel turned down; answers whether the wheel was used (the pointer
    // lies on the surface of the given size).
    bool HandleWheel(int direction, TGEShiftState shift, const QPoint& pointer, const QSize& surface);
    void HandleDoubleClick();
    // Input to a designed component; true when it is a design message, which never reaches the
    // component.
    bool HandleComponentMessage(TComponent* component, QEvent* event);

    // --- Resizing a component by a handle of its selector
    // A press on handle `index`: the component is hidden and being resized; the rubber band
    // starts from its rectangle on the surface (the answer) with the handle as its moving
    // corner, and the surface takes the pointer.
    QRect StartComponentResize(TComponentMonitor& monitor, int index);
    // The resize ends with the band's rectangle on the surface (its size counted between the
    // corners): the component takes it (in its parent's coordinates) and shows again.
    void EndComponentResize(const QRect& surfaceRect);
    // The monitor of the component being resized; none.
    TComponentMonitor* ResizedComponent() const;

    // --- Selection
    // With Shift a selected item leaves the selection and nothing else happens; otherwise the
    // item joins the selection (alone without Shift or Ctrl) and OnChange code 1 tells the host.
    void SelectFocused(TComponent* item, TGEShiftState shift);
    // The selection becomes the graph alone.
    void SelectGraph();
    // Every entry loses its selected bit, from the last to the first; the selection empties.
    void ClearSelection();
    // The band's rectangle (surface points) selects the objects whose scaled centre lies in it.
    void EndRubberBand(int x, int y);

    // What the interaction asks of its graph; the graph fills the slots.
    TGEInteractionAsks Asks;

    // --- The link being drawn (see TGELinkDrawing)
    TkvGECustomObj* LinkSource() const { return linkDrawing_.Source(); }
    TkvGECustomObj* LinkTarget() const { return linkDrawing_.Target(); }
    const QPoint& RubberLinkEnd() const { return linkDrawing_.RubberEnd(); }
    QPoint LinkStart() const { return linkDrawing_.Start(); }

private:
    // The hit test at a surface point.
    TGEHit HitAt(int x, int y) const;
    // The focused item loses the focus; false when nothing had it.
    bool DropFocus();
    void LeftDown(TGEShiftState shift, int x, int y);
    void LeftMove(TComponent* source, TGEShiftState shift, int x, int y);
    void LeftUp(TGEShiftState shift, int x, int y);
    void Hover(TComponent* source, TGEShiftState shift, int x, int y);
    void RightDown(int x, int y);
    void RightMove(int x, int y);
    void RightUp(TGEShiftState shift, int x, int y);
    void EndPanning();
    bool DeleteKey(TGEShiftState shift);

    void Repaint() const { Asks.repaint(); }
    // OnChange code 1 with the selection.
    void SelectionChanged() const;

    TComponent& graph_;
    TGEModel& model_;
    TGEViewState& view_;
    TGESelection& selection_;
    TGEComponents& components_;
    TComponentRef<TComponent> resized_;
    TGEDrag drag_;
    TGELinkDrawing linkDrawing_;
};
