#pragma once

#include <QPoint>

#include <vector>

class TGELinkCoords;
class TGEViewState;
class TkvGELink;

// A link's path on the surface: the polyline before the split point in the out-part colour, the
// one after it in the in-part colour, and the split segment that carries the arrow.
struct TGELinkPath {
    std::vector<QPoint> outPart;
    std::vector<QPoint> inPart;
    QPoint splitStart;
    QPoint splitEnd;
    QPoint splitPoint;
};

// The path from the centre of the out end through the knees to the centre of the in end; a
// link with a missing end has none (false).
bool LinkSurfacePath(const TkvGELink& link, const TGEViewState& view, TGELinkPath& path);
// The same path from the surface point `out` through the knees (absolute units) to the surface
// point `in`, split `percent` of the way along the segment that carries the centre.
void KneePath(const QPoint& out, const TGELinkCoords& knees, const QPoint& in, int percent, const TGEViewState& view,
              TGELinkPath& path);
