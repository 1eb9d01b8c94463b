#pragma once

#include "graph/InterchangeGraph.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Reads a DOT text through Graphviz's own parser: the first graph of the text, its nodes with
// their attributes (labels with their escapes resolved, HTML-like labels flattened to their
// text), the subgraphs and clusters that hold them, positions from "pos" (points, y upwards),
// and its edges in file order with their routes. Strings are UTF-8, or Latin-1 when the graph's
// charset says so or a string is not UTF-8. A text that does not parse raises EGraphvizError
// with the parser's line.
TInterchangeGraph ParseDot(QByteArrayView text);
// The same over a file of at most kMaxInterchangeFileBytes.
TInterchangeGraph ReadDotFile(const QString& fileName);

// Writes the graph as DOT through Graphviz's own writer (UTF-8): positions as "pos", routes as
// straight spline pieces through their points.
QByteArray WriteDot(const TInterchangeGraph& graph);
