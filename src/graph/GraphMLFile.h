#pragma once

#include "graph/InterchangeGraph.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Reads a GraphML document through libxml2's streaming parser (no document tree; no network,
// entity declarations refused): keys with their names and defaults, nodes with their data (a
// key's attr.name, else its id, names the attribute), the nodes of graphs nested in a node
// grouped under it, edges with their data. Positions come from the data "x" and "y" (graph
// units) or from a yFiles geometry, labels from "label" or a yFiles label, routes from "route"
// ("X:Y" points) or a yFiles path. Malformed XML raises EXmlError with its line; GraphML that
// does not make a graph raises EInterchangeError with its line.
TInterchangeGraph ParseGraphML(QByteArrayView bytes);
// The same over a file of at most kMaxInterchangeFileBytes, read piece by piece.
TInterchangeGraph ReadGraphMLFile(const QString& fileName);

// Writes the graph as GraphML (UTF-8): one key per attribute name, positions as "x" and "y",
// routes as "route".
QByteArray WriteGraphML(const TInterchangeGraph& graph);
