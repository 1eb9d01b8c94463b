/*
 * Builds the polyline a link is drawn along in surface units, which are scaled coordinates minus
 * the window origin. LinkSurfacePath takes the scaled centres of the link's two ends and hands
 * them, with the knees, to KneePath. KneePath places a split point on one segment and divides the
 * path there into an out part and an in part.
 */
#include "graph/LinkGeometry.h"

#include "graph/GraphCoords.h"
#include "graph/GraphLink.h"
#include "graph/GraphViewState.h"

bool LinkSurfacePath(const TkvGELink& link, const TGEViewState& view, TGELinkPath& path) {
    if (!link.OutObj() || !link.InpObj()) return false;
    const QPoint origin(view.WinX(), view.WinY());
    const double sx = view.ScaleByX();
    const double sy = view.ScaleByY();
    KneePath(link.OutObj()->GetCentre(sx, sy) - origin, *link.Coords(), link.InpObj()->GetCentre(sx, sy) - origin,
             link.ArrowPosPercent(), view, path);
    return true;
}

void KneePath(const QPoint& out, const TGELinkCoords& knees, const QPoint& in, int percent, const TGEViewState& view,
              TGELinkPath& path) {
    const QPoint origin(view.WinX(), view.WinY());
    path.outPart.clear();
    path.inPart.clear();
    path.outPart.push_back(out);
    // With gelcpInp the split lies on the last segment, from the last knee to the in end;
    // otherwise it lies on the first segment, from the out end to the first knee. For knees K1 and
    // K2, the two cases are out, K1, K2, split | split, in and out, split | split, K1, K2, in.
    const bool inPriority = view.LinkCenterPriority() == gelcpInp;
    if (knees.Count() == 0) {
        path.splitStart = out;
        path.splitEnd = in;
    } else if (inPriority) {
        // Knees are stored in absolute units, so each is scaled and then shifted by the window
        // origin.
        for (int i = 0; i < knees.Count(); ++i) path.outPart.push_back(view.ToScaled(knees.Point(i)) - origin);
        path.splitStart = path.outPart.back();
        path.splitEnd = in;
    } else {
        path.splitStart = out;
        path.splitEnd = view.ToScaled(knees.Point(0)) - origin;
    }
    path.splitPoint = SplitPoint(path.splitStart, path.splitEnd, percent);
    path.outPart.push_back(path.splitPoint);
    path.inPart.push_back(path.splitPoint);
    path.inPart.push_back(path.splitEnd);
    if (knees.Count() > 0 && !inPriority) {
        for (int i = 1; i < knees.Count(); ++i) path.inPart.push_back(view.ToScaled(knees.Point(i)) - origin);
        path.inPart.push_back(in);
    }
}
