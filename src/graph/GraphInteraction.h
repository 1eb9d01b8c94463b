#pragma once

#include "graph/GraphEvents.h"
#include "graph/HitTest.h"
#include "kernel/ComponentRef.h"

#include <QPoint>
#include <QRect>
#include <QSize>

#include <vector>

class QEvent;
class TComponent;
class TComponentMonitor;
class TControl;
class TGEComponents;
class TkvCustomGE;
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
// widget and asks the host for what only the host can do through the graph's slots.
class TGEInteraction {
public:
    explicit TGEInteraction(TkvCustomGE& graph);
    TGEInteraction(const TGEInteraction&) = delete;
    TGEInteraction& operator=(const TGEInteraction&) = delete;

    // --- Entry points (GraphMouse.cpp, GraphKeys.cpp)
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

    // --- Resizing a component by a handle of its selector (GraphMouse.cpp)
    // A press on handle `index`: the component is hidden and being resized; the rubber band
    // starts from its rectangle on the surface (the answer) with the handle as its moving
    // corner, and the surface takes the pointer.
    QRect StartComponentResize(TComponentMonitor& monitor, int index);
    // The resize ends with the band's rectangle on the surface (its size counted between the
    // corners): the component takes it (in its parent's coordinates) and shows again.
    void EndComponentResize(const QRect& surfaceRect);
    // The monitor of the component being resized; none.
    TComponentMonitor* ResizedComponent() const;

    // --- Selection (GraphMouse.cpp)
    // With Shift a selected item leaves the selection and nothing else happens; otherwise the
    // item joins the selection (alone without Shift or Ctrl) and OnChange code 1 tells the host.
    void SelectFocused(TComponent* item, TGEShiftState shift);
    // The selection becomes the graph alone.
    void SelectGraph();
    // Every entry loses its selected bit, from the last to the first; the selection empties.
    void ClearSelection();
    // The band's rectangle (surface points) selects the objects whose scaled centre lies in it.
    void EndRubberBand(int x, int y);

    // --- Dragging (GraphDrag.cpp)
    bool Dragging() const;
    // Starts dragging the focused object when the pointer is on it; `source` is the embedded
    // component the move comes from, none for the surface.
    void BeginDrag(TComponent* source, TGEShiftState shift, int x, int y);
    void DragMove(int x, int y, bool ctrl);
    void EndDrag(int x, int y);
    // Every selected object and component moves by the delta.
    void MoveSelection(int dx, int dy);
    // Every selected node with an image grows by the delta in pixels at its own scale; every
    // selected component by the delta in its width and height.
    void ResizeSelection(int dx, int dy);

    // --- Link drawing (GraphLinkDrawing.cpp)
    TkvGECustomObj* LinkSource() const { return linkSource_; }
    TkvGECustomObj* LinkTarget() const { return linkTarget_; }
    // The rubber link runs from the source's centre through the drawing knees to this surface
    // point while a link is drawn.
    const QPoint& RubberLinkEnd() const { return rubberLinkEnd_; }
    QPoint LinkStart() const { return linkStart_; }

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
    void DrawRubberLink(int x, int y);
    // Adds the link from the source to the target through the drawing knees and ends drawing.
    void MakeLink(TkvGECustomObj* target);
    // The candidate target loses its marks and is forgotten.
    void ForgetLinkTarget();
    // Clears the link-drawing bit (which empties the drawing knees); the source and the
    // candidate target lose their marks.
    void EndLinkDrawing();
    bool DeleteKey(TGEShiftState shift);
    // A component's place on the surface: its stored one while it is dragged.
    QPoint ComponentSurfacePos(const TComponentMonitor& monitor) const;
    // The control a selected item stands in: a component's parent; the surface for objects.
    const TControl* ContainerOf(const TComponent* item) const;
    void MoveDraggedComponents(const QPoint& delta);
    void SnapComponent(TComponentMonitor& monitor);
    std::vector<TComponentMonitor*> SelectedComponents() const;
    void DropComponents(int x, int y);

    TkvCustomGE& graph_;
    TGEComponents& components_;
    TComponentRef<TComponent> resized_;
    TComponentRef<TkvGECustomObj> linkSource_;
    TComponentRef<TkvGECustomObj> linkTarget_;
    // Absolute position of the source when the link drawing began.
    QPoint linkStart_;
    QPoint rubberLinkEnd_;
    // Scaled units from the pointer (plus the window origin) to the dragged point.
    QPoint dragOffset_;
    // 0 graph objects, 1 components, 2 both.
    int dragKind_ = 0;
    bool endingDrag_ = false;
};
