// The right button: drawing links through knees, the rubber link, panning and the popup menu.

#include "graph/GraphInteraction.h"

#include "graph/Graph.h"
#include "graph/GraphLink.h"

void TGEInteraction::RightDown(int x, int y) {
    TGEViewState& view = graph_.ViewState();
    const TGEHit hit = HitAt(x, y);
    if (hit.object && !view.InState(gesLinkDrawing) && !hit.object->Background()) {
        linkSource_ = hit.object;
        linkTarget_ = nullptr;
        view.SetState(view.State() | gesLinkDrawing);
        linkStart_ = hit.object->GetPosition();
        rubberLinkEnd_ = {x, y};
        graph_.Selection().AddStateBits(hit.object, geosFocused | geosLinkSource);
    }
    if (!view.InState(gesLinkDrawing)) view.SetState(view.State() | gesMenuPending);
}

void TGEInteraction::RightMove(int x, int y) {
    TGEViewState& view = graph_.ViewState();
    if (view.InState(gesMenuPending)) {
        view.SetState(view.State() & ~quint32(gesMenuPending));
        return;
    }
    if (view.InState(gesLinkDrawing)) {
        const TGEHit hit = HitAt(x, y);
        if (hit.object != linkTarget_) {
            ForgetLinkTarget();
            linkTarget_ = hit.object;
            // The source loses the focus to the candidate but stays marked as the source.
            if (hit.object && hit.object != linkSource_)
                graph_.Selection().AddStateBits(hit.object, geosFocused | geosLinkTarget);
        }
        DrawRubberLink(x, y);
    } else if (view.HasJobMode(gejmScrollable)) {
        if (!view.InState(gesPanning)) view.SetState(view.State() | gesPanning);
        view.SetWinX(view.WinX() - (x - view.MouseX()));
        view.SetWinY(view.WinY() - (y - view.MouseY()));
        graph_.Repaint();
    }
}

void TGEInteraction::RightUp(TGEShiftState shift, int x, int y) {
    TGEViewState& view = graph_.ViewState();
    if (view.InState(gesMenuPending)) {
        view.SetState(view.State() & ~quint32(gesMenuPending));
        graph_.PopupMenu(x, y);
    }
    if (view.InState(gesLinkDrawing) && linkSource_) {
        const TGEHit hit = HitAt(x, y);
        TGELinkCoords& knees = *view.DrawingKnees();
        if (!hit.object) {
            QPoint knee = view.SurfaceToAbsolute(x, y);
            if (view.HasJobMode(gejmAdjustObjInsrtnToGrid)) view.SnapPoint(knee.rx(), knee.ry());
            knees.Append(knee);
            // With Ctrl the link stays open for the next knee.
            if (!(shift & gessCtrl)) EndLinkDrawing();
        } else if (hit.object != linkSource_ || knees.Count() > 0) {
            MakeLink(hit.object);
        } else {
            // Released where it started: no link, and nothing left to draw from.
            EndLinkDrawing();
        }
        if (view.InState(gesLinkDrawing))
            DrawRubberLink(x, y);
        else
            graph_.Repaint();
    }
    if (view.InState(gesPanning)) EndPanning();
}

void TGEInteraction::MakeLink(TkvGECustomObj* target) {
    TGEViewState& view = graph_.ViewState();
    TkvGECustomObj* source = linkSource_;
    const int index = graph_.AddLink(source->Id(), target->Id(), nullptr, -1);
    if (index >= 0) static_cast<TkvGELink*>(graph_.ObjectByIndex(index))->SetCoords(view.DrawingKnees());
    EndLinkDrawing();
    TGESelection& selection = graph_.Selection();
    selection.AddStateBits(target, geosFocused);
    selection.UpdateLinkMarks(source);
    selection.UpdateLinkMarks(target);
    // The link was added while the link was drawn, which holds OnModified back.
    if (index >= 0) view.SetModified();
}

void TGEInteraction::EndPanning() {
    TGEViewState& view = graph_.ViewState();
    components_.RepositionComponents();
    view.SetState(view.State() & ~quint32(gesPanning));
    view.SetModified();
    components_.RefreshSelectors();
}

void TGEInteraction::ForgetLinkTarget() {
    if (linkTarget_ && linkTarget_ != linkSource_) graph_.Selection().RemoveStateBits(linkTarget_, geosFocused | geosLinkTarget);
    linkTarget_ = nullptr;
}

void TGEInteraction::EndLinkDrawing() {
    TGEViewState& view = graph_.ViewState();
    if (view.InState(gesLinkDrawing)) view.SetState(view.State() & ~quint32(gesLinkDrawing));
    ForgetLinkTarget();
    if (linkSource_) graph_.Selection().SetStateBits(linkSource_, 0);
    linkSource_ = nullptr;
}

void TGEInteraction::DrawRubberLink(int x, int y) {
    rubberLinkEnd_ = {x, y};
    graph_.Repaint();
}
