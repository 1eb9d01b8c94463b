#pragma once

#include "graph/GraphEvents.h"

#include <QPoint>

#include <vector>

class TComponent;
class TComponentMonitor;
class TControl;
class TGEComponents;
class TGEModel;
class TGESelection;
class TGEViewState;
struct TGEInteractionAsks;

// Dragging the focused object, the selected objects with it, and the components among them;
// moving and resizing the selection by steps. Positions are surface points. It works on the
// graph's parts and asks the graph through its interaction's slots.
class TGEDrag {
public:
    // `graph` is the graph as an item of its own selection.
    TGEDrag(TComponent& graph, TGEModel& model, TGEViewState& view, TGESelection& selection, TGEComponents& components,
            const TGEInteractionAsks& asks);
    TGEDrag(const TGEDrag&) = delete;
    TGEDrag& operator=(const TGEDrag&) = delete;

    bool Dragging() const;
    // Starts dragging the focused object when the pointer is on it; `source` is the embedded
    // component the move comes from, none for the surface.
    void Begin(TComponent* source, TGEShiftState shift, int x, int y);
    void Move(int x, int y, bool ctrl);
    void End(int x, int y);
    // Every selected object and component moves by the delta.
    void MoveSelection(int dx, int dy);
    // Every selected node with an image grows by the delta in pixels at its own scale; every
    // selected component by the delta in its width and height.
    void ResizeSelection(int dx, int dy);

private:
    // A component's place on the surface: its stored one while it is dragged.
    QPoint ComponentSurfacePos(const TComponentMonitor& monitor) const;
    // The control a selected item stands in: a component's parent; the surface for objects.
    const TControl* ContainerOf(const TComponent* item) const;
    void MoveDraggedComponents(const QPoint& delta);
    void SnapComponent(TComponentMonitor& monitor);
    std::vector<TComponentMonitor*> SelectedComponents() const;
    void DropComponents(int x, int y);

    TComponent& graph_;
    TGEModel& model_;
    TGEViewState& view_;
    TGESelection& selection_;
    TGEComponents& components_;
    const TGEInteractionAsks& asks_;
    // Scaled units from the pointer (plus the window origin) to the dragged point.
    QPoint dragOffset_;
    // 0 graph objects, 1 components, 2 both.
    int dragKind_ = 0;
    bool endingDrag_ = false;
};
