#pragma once

#include "graph/GraphTypes.h"

#include <QPoint>
#include <QRect>

class TGEViewState;
class TkvCustomGE;
class TkvGECustomObj;
class TkvGELink;


// The object under a point in scaled units (a surface point plus the window origin). The nearest
// ordinary node or link wins; a node only when the point lies in its hit rectangle. Without one,
// a caption under the point, else the nearest background node that holds the point.
TGEHit ObjectAt(const TkvCustomGE& graph, const QPoint& scaled);

// The rectangle a node is picked in, in scaled units: its image at the graph's scales (or
// nothing) grown by FrameDX and FrameDY, edges included.
QRect NodeHitRect(const TkvGECustomObj& node, const TGEViewState& view);

// Whether the point is on the link: on its centre or on one of its knees, each grown by FrameDX
// and FrameDY. `reference` takes the matched place, `knee` the knee's index (-1 on the centre).
bool LinkHit(const TkvGELink& link, const TGEViewState& view, const QPoint& scaled, QPoint& reference, int& knee);
