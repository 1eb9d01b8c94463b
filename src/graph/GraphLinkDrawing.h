#pragma once

#include "graph/GraphEvents.h"
#include "kernel/ComponentRef.h"

#include <QPoint>

class TGEModel;
class TGESelection;
class TGEViewState;
class TkvGECustomObj;
struct TGEInteractionAsks;

// Drawing a link with the right button: from a source object through knees placed on the empty
// surface to a target object, with the rubber link following the pointer. It works on the
// graph's parts and asks the graph through its interaction's slots.
class TGELinkDrawing {
public:
    TGELinkDrawing(TGEModel& model, TGEViewState& view, TGESelection& selection, const TGEInteractionAsks& asks);
    TGELinkDrawing(const TGELinkDrawing&) = delete;
    TGELinkDrawing& operator=(const TGELinkDrawing&) = delete;

    // True while a link is drawn.
    bool Drawing() const;
    // Starts drawing from the object at the surface point (x, y).
    void Begin(TkvGECustomObj* source, int x, int y);
    // The pointer moved to (x, y) over the object (none for the empty surface), the candidate target.
    void Track(TkvGECustomObj* over, int x, int y);
    // The button came up at (x, y) over the object: on the empty surface a knee is placed (the
    // drawing goes on with Ctrl), on an object the link is made.
    void Drop(TkvGECustomObj* over, TGEShiftState shift, int x, int y);
    // The rubber link follows the pointer.
    void Follow(int x, int y);
    // Clears the link-drawing bit (which empties the drawing knees); the source and the
    // candidate target lose their marks.
    void End();

    TkvGECustomObj* Source() const { return source_; }
    TkvGECustomObj* Target() const { return target_; }
    // The rubber link runs from the source's centre through the drawing knees to this surface
    // point while a link is drawn.
    const QPoint& RubberEnd() const { return rubberEnd_; }
    QPoint Start() const { return start_; }

private:
    // Adds the link from the source to the target through the drawing knees and ends drawing.
    void MakeLink(TkvGECustomObj* target);
    // The candidate target loses its marks and is forgotten.
    void ForgetTarget();

    TGEModel& model_;
    TGEViewState& view_;
    TGESelection& selection_;
    const TGEInteractionAsks& asks_;
    TComponentRef<TkvGECustomObj> source_;
    TComponentRef<TkvGECustomObj> target_;
    // Absolute position of the source when the drawing began.
    QPoint start_;
    QPoint rubberEnd_;
};
