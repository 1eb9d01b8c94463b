#pragma once

#include "graph/InterchangeGraph.h"
#include "kernel/Exceptions.h"

class TkvCustomGE;

// An interchange file whose content does not make a graph: an edge to a node it does not have,
// a node given twice.
VELMORA_DECLARE_EXCEPTION(EInterchangeError, Exception)

// Fills an empty graph: one node per interchange node (its key as id when that is a free
// positive number), then one link per edge. Labels become captions, tooltips hints, URLs (and
// hrefs) URLs, shapes and colours that a frame kind or colour of ours matches become those, the
// attributes AType, AValue and AProps the semantic texts; every other attribute, and the groups
// a node belongs to, are added to AProps as name="value" so that nothing is lost. When every
// node has a position the graph keeps them and the edges' routes as knees; otherwise it is
// arranged in layers.
void FillFromInterchange(const TInterchangeGraph& source, TkvCustomGE& graph);

// The graph as an interchange graph: nodes keyed by id with their captions, hints, URLs, frame
// kinds, shown frame colours, semantic texts and positions; links with their captions, hints,
// URLs, colours, semantic texts and knees.
TInterchangeGraph DescribeForInterchange(const TkvCustomGE& graph);
