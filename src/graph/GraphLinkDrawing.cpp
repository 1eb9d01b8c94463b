/*
 * Runs right-button link drawing as a small state machine on the view's gesLinkDrawing bit. Begin
 * sets the bit and marks the source, Track moves the candidate-target marks as the pointer passes
 * over objects, and Drop places a knee on the empty surface, makes the link or stops. MakeLink
 * asks the graph to add the link and hands it the drawing knees, and End clears the bit and every
 * mark this class set.
 */
#include "graph/GraphLinkDrawing.h"

#include "graph/GraphInteractionAsks.h"
#include "graph/GraphLink.h"
#include "graph/GraphModel.h"
#include "graph/GraphSelection.h"
#include "graph/GraphViewState.h"

TGELinkDrawing::TGELinkDrawing(TGEModel& model, TGEViewState& view, TGESelection& selection,
                               const TGEInteractionAsks& asks)
    : model_(model), view_(view), selection_(selection), asks_(asks) {}

bool TGELinkDrawing::Drawing() const { return view_.InState(gesLinkDrawing); }

void TGELinkDrawing::Begin(TkvGECustomObj* source, int x, int y) {
    source_ = source;
    target_ = nullptr;
    // The bit is OR-ed in so the view's other state bits stay as they are.
    view_.SetState(view_.State() | gesLinkDrawing);
    start_ = source->GetPosition();
    rubberEnd_ = {x, y};
    selection_.AddStateBits(source, geosFocused | geosLinkSource);
}

void TGELinkDrawing::Track(TkvGECustomObj* over, int x, int y) {
    // Marks change only when the candidate changes, so further moves over the same object just
    // move the rubber end.
    if (over != target_) {
        ForgetTarget();
        target_ = over;
        // The source loses the focus to the candidate but stays marked as the source.
        if (over && over != source_) selection_.AddStateBits(over, geosFocused | geosLinkTarget);
    }
    Follow(x, y);
}

void TGELinkDrawing::Drop(TkvGECustomObj* over, TGEShiftState shift, int x, int y) {
    // A drop while nothing is being drawn, or with no source, does nothing.
    if (!Drawing() || !source_) return;
    TGELinkCoords& knees = *view_.DrawingKnees();
    if (!over) {
        QPoint knee = view_.SurfaceToAbsolute(x, y);
        if (view_.HasJobMode(gejmAdjustObjInsrtnToGrid)) view_.SnapPoint(knee.rx(), knee.ry());
        knees.Append(knee);
        // With Ctrl the link stays open for the next knee.
        if (!(shift & gessCtrl)) End();
    } else if (over != source_ || knees.Count() > 0) {
        MakeLink(over);
    } else {
        // Released where it started: no link, and nothing left to draw from.
        End();
    }
    // After a Ctrl knee the rubber link keeps following the pointer; otherwise one repaint removes
    // it.
    if (Drawing())
        Follow(x, y);
    else
        asks_.repaint();
}

void TGELinkDrawing::Follow(int x, int y) {
    rubberEnd_ = {x, y};
    asks_.repaint();
}

void TGELinkDrawing::MakeLink(TkvGECustomObj* target) {
    TkvGECustomObj* source = source_;
    // A negative index means no link was added, so the drawing knees are not handed over and are
    // dropped by End.
    const int index = asks_.addLink(source->Id(), target->Id());
    if (index >= 0) static_cast<TkvGELink*>(model_.At(index))->SetCoords(view_.DrawingKnees());
    // End comes after SetCoords because clearing the drawing bit empties the drawing knees.
    End();
    selection_.AddStateBits(target, geosFocused);
    selection_.UpdateLinkMarks(source);
    selection_.UpdateLinkMarks(target);
    // The link was added while the link was drawn, which holds OnModified back.
    if (index >= 0) view_.SetModified();
}

void TGELinkDrawing::ForgetTarget() {
    // The source never gets the target bits, so it keeps its marks here.
    if (target_ && target_ != source_) selection_.RemoveStateBits(target_, geosFocused | geosLinkTarget);
    target_ = nullptr;
}

void TGELinkDrawing::End() {
    if (Drawing()) view_.SetState(view_.State() & ~quint32(gesLinkDrawing));
    ForgetTarget();
    // Clears all of the source's state bits, including the focus and source marks set in Begin.
    if (source_) selection_.SetStateBits(source_, 0);
    source_ = nullptr;
}
